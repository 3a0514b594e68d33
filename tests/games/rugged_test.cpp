// The record table RUGGED.YAR: creation, ordering, damaged files, safe rewrite.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixture.h"
#include "games/rugged.h"
#include "platform/keys.h"

namespace vexlor::testing {
namespace {

// An empty slot: every record is 23 bytes, and a full table is 12 slots, or 276 bytes.
const std::string kBlank(23, ' ');

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode writes the bytes as given, with no newline translation, and truncates any earlier
// content.
void writeAll(const char* path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The i-th 23-byte record of a table; near the end of a short table the result is shorter than 23
// bytes.
std::string slot(const std::string& table, int i) { return table.substr(23 * i, 23); }

// Joins the records and pads them with blank slots up to 276 bytes, so four records give four
// filled slots and eight blank ones.
std::string tableOf(const std::vector<std::string>& records) {
    std::string table;
    for (const std::string& record : records) table += record;
    while (table.size() < 276) table += kBlank;
    return table;
}

class RuggedTest : public GamesTest {
protected:
    // Fixes the date written into new records, so each record this fixture creates ends in
    // "5MAR24".
    void SetUp() override {
        GamesTest::SetUp();
        setRecordDate(5, 3, 2024);
    }
    // Clears the fixed date so later tests do not inherit it.
    void TearDown() override {
        setRecordDate(0, 0, 0);
        GamesTest::TearDown();
    }
    // A finished one-contestant game of `turns` turns.
    static void soloGame(const char* who, float total, int turns) {
        pyMax = 1;
        pn = 0;
        round = static_cast<int16_t>(turns + 1);
        std::strcpy(name[0], who);
        name[1][0] = '\0';
        gmTot[0] = total;
    }
    // Ann and Bob with their totals at the start of `round`, contestant
    // `next` (0 or 1) to play.
    static void duoGame(int next, int atRound, float annTotal, float bobTotal) {
        pyMax = 2;
        pn = static_cast<int16_t>(next);
        round = static_cast<int16_t>(atRound);
        std::strcpy(name[0], "Ann");
        std::strcpy(name[1], "Bob");
        gmTot[0] = annTotal;
        gmTot[1] = bobTotal;
    }
};

// Round 7 with contestant 1 next means both have six turns: Bob 27/6 = 4.50, Ann 21/6 = 3.50. Each
// slot holds a 4-character average, 4-character turns, an 8-character name and a 7-character date.
TEST_F(RuggedTest, FirstQualifyingGameCreatesTheTableWithItsRecordsOnTop) {
    // Two contestants, contestant 1 next: both finished six turns.
    duoGame(0, 7, 21, 27);
    YarRcrd();
    const std::string table = readAll("RUGGED.YAR");
    ASSERT_EQ(table.size(), 276u);
    EXPECT_EQ(slot(table, 0), "4.50   6Bob      5MAR24");
    EXPECT_EQ(slot(table, 1), "3.50   6Ann      5MAR24");
    for (int i = 2; i < 12; ++i) EXPECT_EQ(slot(table, i), kBlank) << i;
    // The rewrite goes through RUGGED.NEW, and that file must be gone afterwards.
    EXPECT_FALSE(std::filesystem::exists("RUGGED.NEW"));
}

// Ann's 14 points over 7 turns gives 2.00, and Bob's 6 over 6 gives 1.00.
TEST_F(RuggedTest, TurnsFollowWhoIsNext) {
    // Contestant 2 next in round 7: contestant 1 has seven turns, contestant 2 six.
    duoGame(1, 7, 14, 6);
    YarRcrd();
    const std::string table = readAll("RUGGED.YAR");
    EXPECT_EQ(slot(table, 0), "2.00   7Ann      5MAR24");
    EXPECT_EQ(slot(table, 1), "1.00   6Bob      5MAR24");
}

// Ties on the average go to the larger turn count first, then to the name that sorts later: Cat
// above Cal, and Dan above Abe.
TEST_F(RuggedTest, EqualAveragesRankByTurnsThenName) {
    writeAll("RUGGED.YAR", tableOf({"5.00  12Zed      1JAN24", "3.00   8Cat      1JAN24",
                                    "3.00   6Dan      1JAN24", "1.00   6Eve      1JAN24"}));
    soloGame("Cal", 24, 8);   // 3.00 over 8 turns: above Dan, and "Cal" < "Cat"
    YarRcrd();
    soloGame("Abe", 18, 6);   // 3.00 over 6 turns: below Dan, as "Abe" < "Dan"
    YarRcrd();
    const std::string table = readAll("RUGGED.YAR");
    EXPECT_EQ(slot(table, 0), "5.00  12Zed      1JAN24");
    EXPECT_EQ(slot(table, 1), "3.00   8Cat      1JAN24");
    EXPECT_EQ(slot(table, 2), "3.00   8Cal      5MAR24");
    EXPECT_EQ(slot(table, 3), "3.00   6Dan      1JAN24");
    EXPECT_EQ(slot(table, 4), "3.00   6Abe      5MAR24");
    EXPECT_EQ(slot(table, 5), "1.00   6Eve      1JAN24");
    EXPECT_EQ(slot(table, 6), kBlank);
}

// Twelve equal records fill the table, so a new record must beat the last one to get in.
TEST_F(RuggedTest, FullTableDropsTheWorstAndIgnoresAWorseRecord) {
    std::vector<std::string> records;
    for (int i = 0; i < 12; ++i) records.push_back("4.00   6P" + std::to_string(10 + i) + "      1JAN24");
    const std::string before = tableOf(records);
    writeAll("RUGGED.YAR", before);
    soloGame("Low", 6, 6);   // 1.00: worse than all twelve
    YarRcrd();
    // A record that ranks below a full table leaves the file byte for byte as it was.
    EXPECT_EQ(readAll("RUGGED.YAR"), before);
    soloGame("Top", 36, 6);   // 6.00: best, pushes the last one out
    YarRcrd();
    const std::string after = readAll("RUGGED.YAR");
    ASSERT_EQ(after.size(), 276u);
    EXPECT_EQ(slot(after, 0), "6.00   6Top      5MAR24");
    // The new best record shifts the first eleven old records down one slot, and the twelfth is
    // dropped.
    EXPECT_EQ(after.substr(23), before.substr(0, 11 * 23));
}

struct DateCase {
    int day, month, year;
    const char* text;
};

// The day and the year modulo 100 are each right-aligned in two characters: 2005 prints as " 5"
// and 2107 as " 7".
TEST_F(RuggedTest, DateTextHasTwoYearDigitsInEveryCentury) {
    for (const DateCase& c : {DateCase{31, 12, 1999, "31DEC99"}, DateCase{1, 1, 2005, " 1JAN 5"},
                              DateCase{9, 7, 2024, " 9JUL24"}, DateCase{15, 6, 2107, "15JUN 7"}}) {
        // Each date starts from no table, so its record lands in slot 0.
        std::filesystem::remove("RUGGED.YAR");
        setRecordDate(c.day, c.month, c.year);
        soloGame("Ann", 6, 6);
        YarRcrd();
        EXPECT_EQ(slot(readAll("RUGGED.YAR"), 0), std::string("1.00   6Ann     ") + c.text);
    }
}

struct DamagedCase {
    const char* label;
    std::string bytes;
    std::vector<int> keptSlots;   // slots of the good table that must survive, in order
};

// Four ordered records over nine turns, averaging 5, 4, 3 and 2. A new 2.50 record belongs between
// Cy and Di.
const std::vector<std::string> kGood = {"5.00   9Ann      1JAN24", "4.00   9Bob      1JAN24",
                                        "3.00   9Cy       1JAN24", "2.00   9Di       1JAN24"};

class RuggedDamaged : public RuggedTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(RuggedDamaged, KeepsWhatIsReadableAndStaysInBounds) {
    const DamagedCase& c = GetParam();
    writeAll("RUGGED.YAR", c.bytes);
    soloGame("New", 15, 6);   // 2.50
    YarRcrd();
    const std::string table = readAll("RUGGED.YAR");
    ASSERT_EQ(table.size(), 276u);
    std::vector<std::string> expected;
    for (int kept : c.keptSlots) expected.push_back(kGood[kept]);
    std::vector<std::string> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(slot(table, i));
    std::vector<std::string> real;
    // Blank slots are dropped, so only the records and their order are compared, not where the
    // blanks fall.
    for (const std::string& row : rows)
        if (row != kBlank) real.push_back(row);
    // Kept records plus the new one, in order; everything else blank.
    std::vector<std::string> want = expected;
    const std::string fresh = "2.50   6New      5MAR24";
    // A table sorts in descending order of the whole 23-byte text, so the fresh record goes before
    // the first kept record that does not compare greater.
    auto at = want.begin();
    while (at != want.end() && *at > fresh) ++at;
    want.insert(at, fresh);
    EXPECT_EQ(real, want);

    // The table shows without reading past the file's end.
    writeAll("RUGGED.YAR", c.bytes);
    startKeys("ESC");
    const int pending = pendingScriptTokens();
    zF = 0;
    ShowRugged();
    // The scripted ESC is the only token ShowRugged may take.
    EXPECT_EQ(pendingScriptTokens(), pending - 1) << "the key closes the table";
    // A damaged file still opens and is shown, rather than being reported as missing.
    EXPECT_FALSE(tracedPrefix("message Cannot open"));
}

// Slot 1 gets non-text bytes and slot 3 gets a non-numeric average. Slots 0 and 2 stay readable.
std::string withGarbageSlot() {
    std::string table = tableOf(kGood);
    std::string garbage(23, '\0');
    for (int i = 0; i < 23; ++i) garbage[i] = static_cast<char>(0x80 + 7 * i);
    table.replace(23 * 1, 23, garbage);          // Bob's slot is not a record any more
    table.replace(23 * 3, 4, "x.yz");            // nor is Di's
    return table;
}

// "short" keeps two whole slots plus 10 bytes of a third, and the partial slot is lost. "long" has
// 500 trailing bytes that must be ignored. "binary" has nothing readable.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuggedDamaged,
    ::testing::Values(DamagedCase{"empty", "", {}},
                      DamagedCase{"short", tableOf(kGood).substr(0, 23 * 2 + 10), {0, 1}},
                      DamagedCase{"long", tableOf(kGood) + std::string(500, '#'), {0, 1, 2, 3}},
                      DamagedCase{"garbage", withGarbageSlot(), {0, 2}},
                      DamagedCase{"binary", std::string("\x01\xff\x00\x7f\x80\n\r", 7) + std::string(300, '\xee'), {}}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.label); });

TEST_F(RuggedTest, FailedRewriteKeepsTheOldTable) {
    const std::string before = tableOf(kGood);
    writeAll("RUGGED.YAR", before);
    // The new table's file fills up half-way through writing.
    std::filesystem::create_symlink("/dev/full", "RUGGED.NEW");
    soloGame("New", 36, 6);
    YarRcrd();
    // After the failed write, the old table must survive unchanged, the failure must be reported,
    // and the temporary link must be removed.
    EXPECT_EQ(readAll("RUGGED.YAR"), before);
    EXPECT_TRUE(traced("message Cannot open RUGGED.YAR file"));
    EXPECT_FALSE(std::filesystem::is_symlink("RUGGED.NEW"));
}

// A record file that is no plain file: shown as a missing one, and neither
// reader nor writer replaces it.
TEST_F(RuggedTest, ATableThatIsNoFileIsShownAsMissingAndLeftAlone) {
    // Both a directory and a link to a device stand where the table file belongs.
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a folder" : "a device");
        std::filesystem::remove_all("RUGGED.YAR");
        if (folder) std::filesystem::create_directory("RUGGED.YAR");
        else std::filesystem::create_symlink("/dev/null", "RUGGED.YAR");
        // For the directory case this uses symlink_status, so the check does not follow links. For
        // the device case the link must still point at /dev/null.
        const auto untouched = [folder] {
            return folder ? std::filesystem::is_directory(std::filesystem::symlink_status("RUGGED.YAR"))
                          : std::filesystem::is_symlink("RUGGED.YAR") &&
                                std::filesystem::read_symlink("RUGGED.YAR") == "/dev/null";
        };
        startKeys("");
        ShowRugged();
        EXPECT_TRUE(traced("message Cannot open RUGGED.YAR file! Need qualifying game."));
        EXPECT_TRUE(untouched());
        startKeys("");
        soloGame("New", 36, 6);
        YarRcrd();
        EXPECT_TRUE(traced("message Cannot open RUGGED.YAR file"));
        EXPECT_TRUE(untouched());
        EXPECT_FALSE(std::filesystem::exists("RUGGED.NEW"));
    }
}

// A table kept elsewhere behind a link is updated there, and the link stays
// a link; a link that points nowhere is reported and left as it is.
TEST_F(RuggedTest, ALinkedTableIsUpdatedThroughItsLink) {
    namespace fs = std::filesystem;
    // The real table lives in a subdirectory, and RUGGED.YAR is only a link to it.
    fs::create_directory("kept");
    writeAll("kept/RUGGED.YAR", tableOf(kGood));
    fs::create_symlink("kept/RUGGED.YAR", "RUGGED.YAR");
    soloGame("New", 15, 6);
    YarRcrd();
    ASSERT_TRUE(fs::is_symlink("RUGGED.YAR"));
    EXPECT_EQ(fs::read_symlink("RUGGED.YAR"), "kept/RUGGED.YAR");
    const std::string table = readAll("kept/RUGGED.YAR");
    ASSERT_EQ(table.size(), 276u);
    EXPECT_EQ(slot(table, 2), kGood[2]);
    // The 2.50 record lands in slot 3 of the linked file, between Cy and Di.
    EXPECT_EQ(slot(table, 3), "2.50   6New      5MAR24");
    EXPECT_EQ(slot(table, 4), kGood[3]);
    EXPECT_FALSE(fs::exists("RUGGED.NEW"));
    // No temporary file may be left beside either the link or its target.
    EXPECT_FALSE(fs::exists("kept/RUGGED.NEW"));

    fs::remove("RUGGED.YAR");
    // This link points into a directory that does not exist.
    fs::create_symlink("gone/RUGGED.YAR", "RUGGED.YAR");
    startKeys("");
    soloGame("New", 15, 6);
    YarRcrd();
    EXPECT_TRUE(traced("message Cannot open RUGGED.YAR file"));
    ASSERT_TRUE(fs::is_symlink("RUGGED.YAR"));
    EXPECT_EQ(fs::read_symlink("RUGGED.YAR"), "gone/RUGGED.YAR");
    // The writer must not create the missing directory in order to follow the link.
    EXPECT_FALSE(fs::exists("gone"));
    EXPECT_FALSE(fs::exists("RUGGED.NEW"));
}

// With no file at all, the display asks for a qualifying game.
TEST_F(RuggedTest, ShowingTheTableRefusals) {
    ShowRugged();
    EXPECT_TRUE(traced("message Cannot open RUGGED.YAR file! Need qualifying game."));
    writeAll("RUGGED.YAR", tableOf(kGood));
    // With zF at 5 the table is refused even though the file is readable.
    zF = 5;
    ShowRugged();
    EXPECT_TRUE(tracedPrefix("message I know no JosTrel masters "));
}

TEST_F(RuggedTest, ShowingTheTableReadsBothCodesOfAnExtendedKey) {
    writeAll("RUGGED.YAR", tableOf(kGood));
    // F1 arrives as an extended key, followed by Z.
    startKeys("F1 Z");
    zF = 0;
    ShowRugged();
    ASSERT_TRUE(keyWaiting());
    // Z is the next key left, so ShowRugged took both codes of F1 and nothing more.
    EXPECT_EQ(getch(), 'Z');
}

} // namespace
} // namespace vexlor::testing
