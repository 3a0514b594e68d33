// The state dump's format: board name, grid rows, placement list, letters of
// both piece sets, escaped bytes and the fields that follow.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/dump.h"
#include "core/state.h"
#include "shell/mainloop.h"

namespace vexlor {
namespace {

// Writes the dump into an anonymous temporary file, then rewinds it, because writing leaves the
// position at the end. It then reads the file back in 4096-byte chunks until fread returns 0.
std::string dumpText() {
    std::FILE* file = std::tmpfile();
    writeStateDump(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

class Dump : public ::testing::Test {
protected:
    // Each test starts from a 3 x 4 board of '.' cells, with a '-' stored just past the last
    // column of every row (at index cm). fF is 12 here, and the hexomino test changes it to 35.
    void SetUp() override {
        resetWholeGame();
        rm = 3;
        cm = 4;
        fF = 12;
        for (int r = 0; r < rm; ++r) {
            std::memset(find[r], '.', cm);
            find[r][cm] = '-';
        }
    }
    void TearDown() override { resetWholeGame(); }
};

TEST_F(Dump, PentominoBoardWithListAndEscapedBytes) {
    find[0][0] = 'A';
    find[1][2] = 'N';
    find[2][3] = 0x07;
    // Each list entry takes three bytes: a letter, a number and a position code. The dump prints
    // them as letter:number:row:column, so positionCode(2, 3) comes out as "2:3".
    progA[0] = 'A'; progA[1] = 1; progA[2] = positionCode(0, 0);
    progA[3] = 'N'; progA[4] = 3; progA[5] = positionCode(2, 3);
    progCt = 6;
    std::strcpy(nxManA, "uaaaawbbbbbb");
    Man = 'N';
    Rot = 3;
    // 70000 is above 65535, so the dump must print the whole stored value.
    got[0] = 7; got[3] = 70000;
    gmTot[0] = 4.5f;
    std::strcpy(name[0], "Ann");
    // Control bytes are printed as braced hex, so \x01 shows as {01} and the grid's 0x07 as {07}.
    std::strcpy(lastMessage, "Hi\x01 there");
    std::string text = dumpText();
    const char* expectedStart =
        "board: 3X4\n"
        "grid:\n"
        "A...\n"
        "..N.\n"
        "...{07}\n"
        "list: A:1:0:0 N:3:2:3\n"
        "nxManA: uaaaawbbbbbb\n"
        "Man: N\n"
        "Rot: 3\n";
    // Only the opening lines are compared exactly; the later fields are looked up one by one.
    EXPECT_EQ(text.substr(0, std::strlen(expectedStart)), expectedStart);
    for (const char* line : {"got: 7 0 0 70000\n", "bdColor: B\n", "glow: -1\n", "gmTot: 4.5 0\n",
                             "name: \"Ann\" \"\"\n", "message: Hi{01} there\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Every named variable follows the one before it.
    size_t previous = 0;
    for (const char* key : {"grid:", "list:", "nxManA:", "Man:", "Rot:", "Rf:", "Cf:", "repick:", "slideF:", "zF:",
                            "inAuto:", "showF:", "got:", "dotTot:", "moves:", "sSize:", "bdColor:", "overd:", "glow:",
                            "music:", "palUsed:", "hF:", "round:", "pn:", "gmTot:", "name:", "message:"}) {
        // Each key is searched with a newline in front, so it matches only at a line start.
        // Without it, "Man:" would also match inside "nxManA:".
        size_t found = text.find(std::string("\n") + key);
        ASSERT_NE(found, std::string::npos) << key;
        EXPECT_GT(found, previous) << key;
        previous = found;
    }
    EXPECT_EQ(text.back(), '\n');
}

// With fF at 35, list letters and Man print as two hex digits, as 0x86 gives "86". Man '.' still
// prints as '.', and a list with progCt 0 leaves nothing after "list:".
TEST_F(Dump, HexominoLettersAreTwoHexDigitsAndAnEmptyListHasNothing) {
    fF = 35;
    Man = '.';
    EXPECT_NE(dumpText().find("\nlist:\n"), std::string::npos);
    EXPECT_NE(dumpText().find("\nMan: .\n"), std::string::npos);
    progA[0] = 0x63; progA[1] = 2; progA[2] = positionCode(1, 1);
    progA[3] = 0x86; progA[4] = 4; progA[5] = positionCode(0, 2);
    progCt = 6;
    Man = 0x86;
    std::string text = dumpText();
    EXPECT_NE(text.find("\nlist: 63:2:1:1 86:4:0:2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nMan: 86\n"), std::string::npos);
}

// The sizes are printed as stored (40 and -3), yet the dump still reaches its last field. The
// unterminated nxManA prints exactly sizeof nxManA bytes.
TEST_F(Dump, DamagedSizesStayInsideTheGridAndTheList) {
    rm = 40;
    cm = -3;
    progCt = 32000;
    std::memset(nxManA, 'b', sizeof nxManA);  // no terminator
    std::string text = dumpText();
    EXPECT_NE(text.find("board: 40X-3\n"), std::string::npos);
    EXPECT_NE(text.find("nxManA: " + std::string(sizeof nxManA, 'b') + "\n"), std::string::npos);
    EXPECT_NE(text.find("message: "), std::string::npos);
}

} // namespace
} // namespace vexlor
