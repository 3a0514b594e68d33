// The help pages: their layout on the screen, paging, the remembered page
// and the screen rebuilt on leaving.
#include <algorithm>
#include <cstring>
#include <string>

#include "screen/messages.h"
#include "screen_fixture.h"
#include "shell/commands.h"

namespace vexlor::testing {
namespace {

using HelpTest = ScriptedScreenTest;

// One allowed vertical band of y positions for body text, inclusive at both ends; a page may have
// several bands.
struct BodyRange {
    int top, bottom;
};

// Pages 1 to 4 are checked line by line. Every line must fit a 640x480 screen at 8 pixels per
// character per size unit, and body lines must lie in one of their page's bands without crowding
// each other.
TEST_F(HelpTest, EveryPageFitsTheScreenAndItsBodyRanges) {
    // Body ranges of pages 2 to 4 (page 4 has two titles and three blocks).
    const std::vector<BodyRange> bodies[5] = {
        {}, {{24, 434}}, {{40, 438}}, {{30, 446}}, {{25, 145}, {160, 280}, {340, 430}}};
    const char* titles[5] = {nullptr, "QUICK VEXLOR HELP", "VEXLOR DETAILS", "ALMOST EVERYTHING ELSE", "YARVLINGS"};
    // Indexed by page number, so entry 0 is unused, as in bodies and titles.
    const int titleX[5] = {0, 170, 210, 150, 240};

    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const HelpLine* lines = nullptr;
        const int count = helpPageLines(page, &lines);
        ASSERT_GT(count, 3);
        EXPECT_STREQ(lines[0].text, titles[page]);
        EXPECT_EQ(lines[0].x, titleX[page]);
        EXPECT_EQ(lines[0].size, 2);
        EXPECT_EQ(lines[0].colour, 14);

        std::vector<int> bodyRows;
        for (int i = 0; i < count; ++i) {
            const HelpLine& line = lines[i];
            const int length = static_cast<int>(std::strlen(line.text));
            SCOPED_TRACE(line.text);
            EXPECT_LE(length, 80);
            // Right edge check, e.g. "QUICK VEXLOR HELP" has 17 characters at size 2 from x 170,
            // so it ends at 170 + 16 * 17 = 442, within 640.
            EXPECT_LE(line.x + 8 * line.size * length, 640);
            EXPECT_LE(line.y + 8 * line.size, 480);
            // Body lines are picked out as size 1 in colour 13. Titles, headings and the hint use
            // other colours and skip the band check.
            if (line.size == 1 && line.colour == 13) {
                const bool inRange = std::any_of(bodies[page].begin(), bodies[page].end(),
                    [&](BodyRange r) { return line.y >= r.top && line.y <= r.bottom; });
                EXPECT_TRUE(inRange) << "y " << line.y;
                // Only pages after the first hold their body lines to the left margin.
                if (page > 1) {
                    EXPECT_EQ(line.x, 0);
                }
                bodyRows.push_back(line.y);
            }
        }
        std::sort(bodyRows.begin(), bodyRows.end());
        // After sorting, neighbouring body rows must be at least 10 pixels apart. For example,
        // rows 24 and 34 pass, while 24 and 30 would overlap an 8-pixel character.
        for (size_t i = 1; i < bodyRows.size(); ++i) EXPECT_GE(bodyRows[i] - bodyRows[i - 1], 10) << "overlapping lines";
        // The last line of every page is the paging hint; page 1 has no UP in it.
        const HelpLine& hint = lines[count - 1];
        EXPECT_EQ(hint.colour, 14);
        if (page == 1) {
            EXPECT_STREQ(hint.text, "PAGE DOWN for more or ESC to exit Help");
            EXPECT_EQ(hint.x, 155); EXPECT_EQ(hint.y, 455);
        } else {
            EXPECT_STREQ(hint.text, "PAGE DOWN or UP for more or ESC to exit Help");
            EXPECT_EQ(hint.x, 130); EXPECT_EQ(hint.y, 470);
        }
    }
}

TEST_F(HelpTest, QuickPageTableHasItsArrowsAndHeadings) {
    const HelpLine* lines = nullptr;
    const int count = helpPageLines(1, &lines);
    ASSERT_EQ(count, 42);
    // Lines are found by their y rather than their index, so the checks below do not depend on the
    // order of the page-1 table.
    auto at = [&](int y) -> const HelpLine& {
        return *std::find_if(lines, lines + count, [&](const HelpLine& l) { return l.y == y; });
    };
    EXPECT_STREQ(at(54).text, "    Slide piece around board with \x1B \x18 \x19 \x1A");
    EXPECT_STREQ(at(194).text, "    Any Manual Mode key (like S D \x1B\x1A) exits Auto");
    EXPECT_STREQ(at(299).text, "    Scroll thru solutions with HOME \x1B \x18PG\x19 \x1A END");
    EXPECT_STREQ(at(434).text, "Q - QUIT Vexlor and exit to DOS");
    // These rows are page 1's headings, all drawn at x 152 in the title colour 14.
    for (int y : {24, 109, 174, 289, 344}) {
        EXPECT_EQ(at(y).x, 152);
        EXPECT_EQ(at(y).colour, 14);
    }
    EXPECT_STREQ(at(344).text, "NOT to MENTION");
    EXPECT_EQ(at(364).x, 120);
    const HelpLine* second = nullptr;
    const int secondCount = helpPageLines(4, &second);
    // Page 4's second size-2 title is located by its row, 315, which falls between two of that
    // page's body bands.
    auto jostrel = std::find_if(second, second + secondCount, [](const HelpLine& l) { return l.size == 2 && l.y == 315; });
    ASSERT_NE(jostrel, second + secondCount);
    EXPECT_STREQ(jostrel->text, "JOSTREL");
    EXPECT_EQ(jostrel->x, 250);
    // Page numbers outside 1..4 give a count of 0.
    EXPECT_EQ(helpPageLines(0, &second), 0);
    EXPECT_EQ(helpPageLines(5, &second), 0);
}

// Draws the expected top band of a page: its title at size 2, colour 14, at y 0 and the table's x.
// looksLike uses this as its reference image.
void titleOfPage(int page) {
    const HelpLine* lines = nullptr;
    helpPageLines(page, &lines);
    setviewport(0, 0, 639, 479, 0);
    settextstyle(0, 0, 2);
    setcolor(14);
    outtextxy(lines[0].x, 0, lines[0].text);
    // Puts text back to size 1 so later drawing is not scaled.
    settextstyle(0, 0, 1);
}

// Help with the keys of `script`, which end while help still shows a page.
void helpUntilTheKeysRunOut() {
    // RunEnded comes out of Help once the script has no keys left, so the last page Help reached
    // is still on screen.
    EXPECT_THROW(Help(), RunEnded);
}

// Each script starts from a fresh run. UP or PGUP on page 1, and further PGDN on page 4, leave the
// page where it is; DOWN pages forward like PGDN.
TEST_F(HelpTest, PagingStopsAtBothEnds) {
    struct PagingCase { const char* script; int page; };
    const PagingCase cases[] = {
        {"ESC", 1},
        {"UP PGUP ESC", 1},
        {"DOWN ESC", 2},
        {"PGDN PGDN DOWN PGDN PGDN ESC", 4},
        {"PGDN PGDN PGDN UP ESC", 3},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.script);
        freshRun();
        keys(c.script);
        Help();
        EXPECT_EQ(helpPage(), c.page);
    }
}

// There is no freshRun between the two calls, so the second visit opens on page 3. None of the
// listed keys moves it.
TEST_F(HelpTest, HelpReopensOnTheLastPageAndIgnoresOtherKeys) {
    keys("PGDN PGDN ESC");
    Help();
    keys("a 5 F2 ENTER HOME RIGHT SPACE");
    helpUntilTheKeysRunOut();
    EXPECT_EQ(helpPage(), 3);
    // Only rows 0..15 are compared, the height of a size-2 title (8 * 2).
    EXPECT_TRUE(looksLike(0, 0, 639, 15, [] { titleOfPage(3); }));
}

TEST_F(HelpTest, EachPageShowsItsTitle) {
    // Entry page-1 presses PGDN page-1 times, so each run stops on that page.
    const char* scripts[] = {"", "PGDN", "PGDN PGDN", "PGDN PGDN PGDN"};
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        freshRun();
        keys(scripts[page - 1]);
        helpUntilTheKeysRunOut();
        EXPECT_TRUE(looksLike(0, 0, 639, 15, [&] { titleOfPage(page); }));
    }
}

// Help is entered through helpCommand. On leaving, the message line is blank and rows 0..389 are
// all black, while the status line and rack areas hold drawn pixels.
TEST_F(HelpTest, LeavingRebuildsTheGameScreen) {
    emptyBoard(6, 10, 12, 57);
    noteMessageLine("Your mind ain't right Ace!");
    keys("PGDN ESC");
    helpCommand();
    EXPECT_STREQ(lastMessage, "");
    EXPECT_EQ(countColour(pixels(0, 0, 639, 389), 0), 640 * 390) << "page text cleared; the main loop redraws the board";
    // 640 * 10 is the pixel count of rows 415..424, so a positive difference means at least one
    // non-black pixel.
    EXPECT_GT(640 * 10 - countColour(pixels(0, 415, 639, 424), 0), 0) << "status line";
    EXPECT_GT(41 * 25 - countColour(pixels(2, 437, 42, 461), 0), 0) << "rack";
}

} // namespace
} // namespace vexlor::testing
