// The --make-library command and the --data-dir folder, through the vexlor
// program, and the data folder's seeding rules in-process.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/boards.h"
#include "libmaker_fixture.h"
#include "library/datafolder.h"

namespace vexlor::testing {
namespace {

namespace fs = std::filesystem;

// A holes picture, one text row per board row, with '+' for a hole and '.' for a square to fill;
// the leading '#' line is accepted, as the first test below shows. Its four holes match the count
// the 8X8 board needs, which the five.txt case below relies on.
const char kCentreHole8x8[] =
    "# a 2 x 2 hole in the middle\n"
    "........\n........\n........\n...++...\n...++...\n........\n........\n........\n";

// Copies the characters as they are, with no terminating zero, so writeFile stores exactly the
// text.
Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// One 38-byte file record: 12 pieces of 3 bytes each, then the two bytes asRecord adds, laid out
// for a board 8 columns wide.
Bytes centreHoleRecord() { return asRecord(entryBytes(centreHoleSolution8x8(), 8)); }

// The default 12 x 20 layout with the hole at (row, col) moved to (toRow,
// toCol); moved onto the corner hole (0, 0), the layout has one hole fewer.
std::string hexominoLayout(int row, int col, int toRow, int toCol) {
    // Starts from the 12 rows of the layout in kBoards[6]; each row is a string, so single squares
    // can be overwritten.
    std::vector<std::string> rows(kBoards[6].holeLayout, kBoards[6].holeLayout + 12);
    // The '.' is written before the '+', so a move onto a square that already holds a hole leaves
    // one hole where two were: the fewer.txt case expects 29 holes against 30.
    rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = '.';
    // A move to a side neighbour, as with (4, 8) to (4, 7) for parity.txt, keeps the hole count
    // but swaps a square of one checkerboard colour for one of the other.
    rows[static_cast<size_t>(toRow)][static_cast<size_t>(toCol)] = '+';
    std::string picture;
    // Each row ends in "\n", the same row form as the 8 x 8 pictures above.
    for (const std::string& line : rows) picture += line + "\n";
    return picture;
}

// The board name is given once as "8x8" and once as "8X8"; both runs must write the same bytes,
// and those bytes must match the library in VEXLOR_LIBRARY_DIR.
TEST_F(LibraryTest, MakerWritesTheSameFileEveryTime) {
    // The status line gives the solution count (504) and the count of classes written (252).
    ASSERT_EQ(runVexlor("--make-library 8x8 --out one.SOL"), 0) << stderrText();
    EXPECT_NE(stderrText().find("8X8: 504 solutions found, 252 classes written to one.SOL, "), std::string::npos)
        << stderrText();
    ASSERT_EQ(runVexlor("--make-library 8X8 --out two.SOL"), 0) << stderrText();
    const Bytes one = readFile("one.SOL");
    // 252 classes, one 38-byte record each.
    EXPECT_EQ(one.size(), 252u * 38);
    EXPECT_EQ(one, readFile("two.SOL"));
    EXPECT_EQ(one, readFile(shippedLibrary("8X8")));
    // The ".part" scratch file is gone once the run ends.
    EXPECT_FALSE(fs::exists("one.SOL.part"));
}

TEST_F(LibraryTest, MakerTakesADesignedLayoutFromAPictureOrASolutionFile) {
    writeFile("centre.txt", textBytes(kCentreHole8x8));
    // 65 classes for the centre-hole layout, against 252 for the default layout.
    ASSERT_EQ(runVexlor("--make-library 8X8 --holes centre.txt --out picture.SOL"), 0) << stderrText();
    const Bytes fromPicture = readFile("picture.SOL");
    ASSERT_EQ(fromPicture.size(), 65u * 38);

    // A solution file whose second record lies around the centre hole.
    Bytes mine = asRecord(entryBytes(firstSolution6x10(), 8));
    const Bytes centre = centreHoleRecord();
    mine.insert(mine.end(), centre.begin(), centre.end());
    writeFile("mine.SOL", mine);
    ASSERT_EQ(runVexlor("--make-library 8X8 --holes mine.SOL --record 1 --out record.SOL"), 0) << stderrText();
    EXPECT_EQ(readFile("record.SOL"), fromPicture);

    std::string error;
    // coverOf draws on the board that is currently set up, so the centre-hole board has to be set
    // up in-process before the written records are checked.
    ASSERT_TRUE(setUpLibraryBoard("8X8", "centre.txt", 0, &error)) << error;
    for (const SolutionRecord& record : recordsOf(fromPicture, 38)) {
        const std::vector<std::string> cover = coverOf(record);
        // Rows 3 and 4, columns 3 to 4, are the four holes in every record; row 0 must have none.
        EXPECT_EQ(cover[3].substr(3, 2), "++");
        EXPECT_EQ(cover[4].substr(3, 2), "++");
        EXPECT_EQ(std::count(cover[0].begin(), cover[0].end(), '+'), 0);
    }
}

TEST_F(LibraryTest, MakerWritesTheBoardsFileByDefaultAndReplacesOnlyWhenAsked) {
    // With no --out, the file takes the board's name (10X15.SOL) in the current folder; this board
    // has 2 classes.
    ASSERT_EQ(runVexlor("--make-library 10x15"), 0) << stderrText();
    const Bytes made = readFile("10X15.SOL");
    EXPECT_EQ(made.size(), 2u * 38);

    // A player's own file, not the maker's output: 36 'A' bytes plus the two bytes asRecord adds.
    const Bytes players = asRecord(Bytes(36, 'A'));
    writeFile("10X15.SOL", players);
    // Status 1 and the file left byte for byte as it was.
    EXPECT_EQ(runVexlor("--make-library 10X15"), 1);
    EXPECT_NE(stderrText().find("10X15.SOL exists and was left alone"), std::string::npos) << stderrText();
    EXPECT_EQ(readFile("10X15.SOL"), players);

    // --replace writes over it, and the bytes must equal the first run's.
    ASSERT_EQ(runVexlor("--make-library 10X15 --replace"), 0) << stderrText();
    EXPECT_EQ(readFile("10X15.SOL"), made);
}

// --out naming a link replaces the file it points to, through a scratch file
// beside that file; a link that points nowhere is refused before the search.
TEST_F(LibraryTest, MakerWritesThroughALinkAndRefusesADanglingOne) {
    // The link's target lives in another folder, so the test can check that the ".part" scratch
    // file was made beside the target and later removed.
    fs::create_directory("kept");
    writeFile("kept/10X15.SOL", asRecord(Bytes(36, 'A')));
    fs::create_symlink("kept/10X15.SOL", "10X15.SOL");
    ASSERT_EQ(runVexlor("--make-library 10x15 --replace"), 0) << stderrText();
    // The link itself stays a link and still names the same target; only the target's contents
    // change.
    ASSERT_TRUE(fs::is_symlink("10X15.SOL"));
    EXPECT_EQ(fs::read_symlink("10X15.SOL"), "kept/10X15.SOL");
    EXPECT_EQ(readFile("kept/10X15.SOL"), readFile(shippedLibrary("10X15")));
    EXPECT_FALSE(fs::exists("kept/10X15.SOL.part"));

    // The link's target folder "nowhere" does not exist.
    fs::create_symlink("nowhere/out.SOL", "dangling.SOL");
    EXPECT_EQ(runVexlor("--make-library 10x15 --out dangling.SOL --replace"), 1);
    EXPECT_NE(stderrText().find("dangling.SOL is a link to nowhere/out.SOL, which does not exist"), std::string::npos)
        << stderrText();
    // No "solutions found" line in the errors shows the run stopped before any search.
    EXPECT_EQ(stderrText().find("solutions found"), std::string::npos) << "no search for a file it cannot write";
    EXPECT_TRUE(fs::is_symlink("dangling.SOL"));
    // The refusal did not create the folder named in the link.
    EXPECT_FALSE(fs::exists("nowhere"));
}

TEST_F(LibraryTest, MakerRefusesWhatItCannotUse) {
    writeFile("centre.txt", textBytes(kCentreHole8x8));
    writeFile("five.txt", textBytes("+.......\n........\n........\n...++...\n...++...\n........\n........\n........\n"));
    writeFile("short.txt", textBytes("........\n"));
    writeFile("one.SOL", centreHoleRecord());
    Bytes damaged = centreHoleRecord();
    // Byte 2 is piece A's position byte, and 250 places A outside the 8 x 8 board.
    damaged[2] = 250;   // piece A hanging off the board
    writeFile("damaged.SOL", damaged);
    // 30 bytes is less than one 38-byte record, so the file holds 0 whole records.
    writeFile("cut.SOL", Bytes(damaged.begin(), damaged.begin() + 30));
    // The corner square walled in by two holes: a region no piece fills.
    writeFile("corner.txt", textBytes(".+......\n+.......\n........\n........\n...++...\n........\n........\n........\n"));
    writeFile("parity.txt", textBytes(hexominoLayout(4, 8, 4, 7)));
    writeFile("fewer.txt", textBytes(hexominoLayout(4, 8, 0, 0)));

    // Each case gives the words after "--make-library", the exit status expected, and a piece of
    // text the error output must contain. In this table, status 2 goes with bad arguments and
    // status 1 with input the maker cannot use.
    const struct {
        const char* arguments;
        int status;
        const char* says;
    } cases[] = {
        {"", 2, "no board named"},
        {"7X7", 2, "unknown board 7X7"},
        {"8X8 --record x", 2, "bad value x after --record (a whole number from 0 to 1073741824)"},
        {"8X8 --frobnicate", 2, "unexpected argument --frobnicate"},
        {"8X8 --holes missing.txt", 1, "cannot open missing.txt"},
        {"8X8 --holes .", 1, "holes file . is a folder, not a file"},
        {"8X8 --holes five.txt", 1, "5 holes, the board has 4"},
        {"8X8 --holes short.txt", 1, "1 board rows, the board has 8"},
        {"6X10 --holes centre.txt", 1, "this board has no holes to move"},
        {"8X8 --holes one.SOL --record 1", 1, "one.SOL holds 1 whole records, no record 1"},
        {"8X8 --holes damaged.SOL", 1, "record 0 of damaged.SOL is not a solution of the 8X8 board"},
        {"8X8 --holes cut.SOL", 1, "cut.SOL holds 0 whole records, no record 0"},
        {"8X8 --holes corner.txt", 1, "form a region of 1, no whole number of pieces"},
        {"12X20 --holes parity.txt", 1, "no solution: the checkerboard colours cannot balance"},
        {"12X20 --holes fewer.txt", 1, "29 holes, the board has 30"},
        {"12X20 --solutions many", 2, "bad value many after --solutions (a whole number from 1 to 100000)"},
        {"12X20 --solutions 0", 2, "bad value 0 after --solutions (a whole number from 1 to 100000)"},
        {"12X20 --seed 7x", 2, "bad value 7x after --seed (a whole number from 0 to 2147483647)"},
        {"6X10 --solutions 5", 2, "--solutions and --seed are for the hexomino board"},
    };
    // Each run also gets "--out out.SOL"; no failing case may leave that file behind. The "" case
    // still names no board, since "--out" comes after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(runVexlor(std::string("--make-library ") + c.arguments + " --out out.SOL"), c.status);
        EXPECT_NE(stderrText().find(c.says), std::string::npos) << stderrText();
        EXPECT_FALSE(fs::exists("out.SOL"));
    }
}

// In-process: a shipped folder of two libraries and a stray file.
class DataFolderTest : public LibraryTest {
protected:
    // The shipped files are written relative to the fixture's current folder, where open() also
    // expects them.
    void SetUp() override {
        LibraryTest::SetUp();
        fs::create_directory("shipped");
        writeFile("shipped/6X10.SOL", shipped6x10);
        writeFile("shipped/8X8.SOL", shipped8x8);
        writeFile("shipped/NOTES.TXT", textBytes("not a library"));
    }
    // Only copied and warnings are cleared, so error keeps its text from an earlier open.
    bool open(const std::string& folder) {
        copied.clear();
        warnings.clear();
        // The shipped folder is passed as a path under scratch_, not a relative one, because
        // openDataFolder changes the current folder and a later open would otherwise look in the
        // wrong place.
        return openDataFolder(folder, (scratch_ / "shipped").string(), &copied, &warnings, &error);
    }
    // This record is laid out for a board 10 columns wide, unlike the 8-wide centreHoleRecord.
    const Bytes shipped6x10 = asRecord(entryBytes(firstSolution6x10(), 10));
    const Bytes shipped8x8 = centreHoleRecord();
    std::vector<std::string> copied, warnings;
    std::string error;
};

// Two folder levels that do not exist yet must be created, seeded with the .SOL files in name
// order, and made the current folder.
TEST_F(DataFolderTest, ANewFolderIsMadeSeededAndEntered) {
    ASSERT_TRUE(open("home/share/vexlor")) << error;
    EXPECT_EQ(copied, (std::vector<std::string>{"6X10.SOL", "8X8.SOL"}));
    EXPECT_TRUE(warnings.empty());
    // Because the current folder is now the data folder, the plain names in readFile below are
    // read from inside it.
    EXPECT_EQ(fs::current_path(), fs::canonical(scratch_ / "home/share/vexlor"));
    EXPECT_EQ(readFile("6X10.SOL"), shipped6x10);
    EXPECT_EQ(readFile("8X8.SOL"), shipped8x8);
    // NOTES.TXT is not a .SOL file, so it is not copied.
    EXPECT_FALSE(fs::exists("NOTES.TXT"));
}

TEST_F(DataFolderTest, APlayersFilesAreNeverReplaced) {
    fs::create_directories("data");
    // Three records, so it cannot be mistaken for the one-record shipped file.
    const Bytes players = repeated(shipped6x10, 3);
    writeFile("data/6X10.SOL", players);
    // A file with another suffix does not count as the 8X8 library; 8X8.SOL is still copied in and
    // the .BAK file stays as it was.
    writeFile("data/8X8.BAK", shipped6x10);
    ASSERT_TRUE(open("data")) << error;
    EXPECT_EQ(copied, std::vector<std::string>{"8X8.SOL"});
    EXPECT_EQ(readFile("6X10.SOL"), players);
    EXPECT_EQ(readFile("8X8.BAK"), shipped6x10);

    // Next start: everything is there already.
    fs::current_path(scratch_.path());
    ASSERT_TRUE(open("data")) << error;
    EXPECT_TRUE(copied.empty());
    EXPECT_EQ(readFile("6X10.SOL"), players);
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsAnErrorAndMissingLibrariesAWarning) {
    writeFile("taken", textBytes("a file, not a folder"));
    // "taken" is a plain file, so no folder can be made there.
    EXPECT_FALSE(open("taken"));
    EXPECT_NE(error.find("cannot make the data folder taken"), std::string::npos) << error;
    // A failed open leaves the current folder where it was.
    EXPECT_EQ(fs::current_path(), fs::canonical(scratch_.path()));

    fs::remove_all("shipped");
    // With no shipped folder, open still makes and enters the folder; the missing libraries are
    // reported as a warning, not as an error.
    ASSERT_TRUE(open("empty")) << error;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no shipped libraries in"), std::string::npos);
    EXPECT_TRUE(copied.empty());
    EXPECT_EQ(fs::current_path(), fs::canonical(scratch_ / "empty"));
}

// The program started in a data folder: the shipped libraries and Jostrel
// books beside it are copied in, the player's own file stays, and the game runs there with its
// output files where they were named.
TEST_F(LibraryTest, DataDirOptionSeedsTheFolderAndPlaysInIt) {
    // Under the sanitizer build the shipped libraries are absent, so every seeding check below
    // would fail.
    if (kSanitized) GTEST_SKIP() << "the sanitizer build has no libraries beside its program";
    fs::create_directories("data/vexlor");
    const Bytes players = asRecord(entryBytes(firstSolution6x10(), 10));
    writeFile("data/vexlor/6X10.SOL", players);
    // A key script for the headless run to play through.
    writeFile("keys.txt", textBytes("SPACE F2 ESC\n"));
    ASSERT_EQ(runVexlor("--headless --data-dir data/vexlor --keys keys.txt --dump out.dump --trace out.trace"), 0)
        << stderrText();
    // out.dump and out.trace are read from the test's own folder, not from data/vexlor, so
    // relative output names resolve against the folder the program was started in.
    EXPECT_FALSE(readFile("out.dump").empty()) << "the dump goes where it was named";
    EXPECT_FALSE(readFile("out.trace").empty());
    EXPECT_EQ(readFile("data/vexlor/6X10.SOL"), players);
    // Every board but the player's own 6 x 10 is seeded from its shipped
    // library, if it has one; every board with its Jostrel book, if it has one.
    std::string added;
    // Builds the expected list of added files in kBoards order, each board's .SOL before its .JOS.
    // The final message check needs the names in exactly this order.
    for (const BoardSpec& board : kBoards) {
        SCOPED_TRACE(board.label);
        if (std::string(board.label) != "6X10") {
            const Bytes shipped = readFile(shippedLibrary(board.label));
            const std::string copy = std::string("data/vexlor/") + board.fileName;
            // An empty read of the shipped file counts as no shipped library for this board, and
            // then no copy may appear either.
            if (shipped.empty()) {
                EXPECT_FALSE(fs::exists(copy));
            } else {
                EXPECT_EQ(readFile(copy), shipped);
                added += std::string(" ") + board.fileName;
            }
        }
        const std::string book = std::string(board.label) + ".JOS";
        const Bytes shippedBook = readFile(std::string(VEXLOR_LIBRARY_DIR) + "/" + book);
        if (shippedBook.empty()) {
            EXPECT_FALSE(fs::exists("data/vexlor/" + book));
            continue;
        }
        EXPECT_EQ(readFile("data/vexlor/" + book), shippedBook);
        added += " " + book;
    }
    // Without these two checks the loop could pass with nothing seeded at all.
    EXPECT_NE(added.find(".SOL"), std::string::npos) << "no shipped library to seed from";
    EXPECT_NE(added.find(".JOS"), std::string::npos) << "no shipped book to seed from";
    // A single line must name every added file and end with the folder.
    EXPECT_NE(stderrText().find("vexlor:" + added + " added to data/vexlor\n"), std::string::npos) << stderrText();
}

// The window's default data folder, after the XDG base directory rules.
TEST(PlayerDataFolder, FollowsXdgDataHomeElseHome) {
    // A null entry means the variable is unset, which is not the same as an empty value.
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* home;
        const char* folder;
    } cases[] = {
        {"/x/data", "/h", "/x/data/vexlor"},
        {nullptr, "/h", "/h/.local/share/vexlor"},
        {"", "/h", "/h/.local/share/vexlor"},
        {"relative/data", "/h", "/h/.local/share/vexlor"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    // Keeps the caller's values so the environment can be put back after the cases run.
    auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    // A null value unsets the variable instead of setting it to an empty string.
    auto put = [](const char* name, const char* value) {
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    };
    const std::optional<std::string> dataHome = saved("XDG_DATA_HOME"), home = saved("HOME");
    // The cases show the rules: XDG_DATA_HOME is used only when it is a non-empty absolute path,
    // otherwise HOME plus .local/share. If HOME is unset or relative, the result is "".
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.dataHome);
        put("HOME", c.home);
        EXPECT_EQ(playerDataFolder(), c.folder) << (c.dataHome ? c.dataHome : "unset") << " " << (c.home ? c.home : "unset");
    }
    // Puts both variables back, including unsetting one that was unset to begin with.
    put("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

} // namespace
} // namespace vexlor::testing
