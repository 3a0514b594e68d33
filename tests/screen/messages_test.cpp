// The message line, nicknames, mode title and status line, and the
// solutions-mode bottom line.
#include <set>
#include <string>

#include "screen/messages.h"
#include "screen_fixture.h"

namespace vexlor::testing {
namespace {

// Every nickname carries its leading space, as Goof appends it. The RIG test expects exactly this
// set of 43.
const std::set<std::string> kNicknames = {
    " Babe", " Toots", " Mona", " Smiley", " Slick", " Slim", " Buddy", " Champ", " Curly",
    " Sonny", " Sport", " Ace", " Mac", " Bub", " Guy", " Dude", " Chief", " Junior", " Luke",
    " Butch", " Fella", " Boss", " Pal", " Max", " Miss", " Dorbo", " Vulq", " Doc", " Buster",
    " DaddyO", " Brains", " Mate", " Surely", " Sis", " Coach", " Cutie", " Boris", " Betty",
    " Skipper", " Bro", " Ma'am", " Qopt", " Whiz"};

// Each test starts from a fresh game state.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { freshRun(); }
};

// The nickname between `text` and `ending` in the last message, or "" when
// the message is not shaped that way.
std::string nicknameIn(const std::string& text, const std::string& ending) {
    // The copy lets compare and substr work on lastMessage.
    std::string shown = lastMessage;
    // Returns "" when the prefix differs, when the message is too short for both parts, or when
    // the ending differs. For example, text "Hi", ending "!" and message "Hi Ace!" give " Ace".
    if (shown.compare(0, text.size(), text) != 0 || shown.size() < text.size() + ending.size() ||
        shown.compare(shown.size() - ending.size(), ending.size(), ending) != 0)
        return "";
    return shown.substr(text.size(), shown.size() - text.size() - ending.size());
}

// Type 0 shows the text as given. Types 1, 2 and 3 append a nickname followed by "", "!" or "?",
// and type 4 appends an entry of name.
TEST_F(MessagesTest, GoofAppendsWhatItsTypeAsks) {
    Goof("New solution stored", 0);
    EXPECT_STREQ(lastMessage, "New solution stored");

    const struct { int type; const char* ending; } endings[] = {{1, ""}, {2, "!"}, {3, "?"}};
    for (auto e : endings) {
        Goof("Your mind ain't right", e.type);
        // A count of 1 means the part between the text and the ending is exactly one pool entry,
        // leading space included.
        EXPECT_EQ(kNicknames.count(nicknameIn("Your mind ain't right", e.ending)), 1u) << lastMessage;
    }

    std::strcpy(name[0], "Ann");
    std::strcpy(name[1], "Bob");
    // With pn 1, type 4 appends name[1]. Once zF is 5, the same call appends name[0].
    pn = 1;
    Goof("Select any solid color unused piece ", 4);
    EXPECT_STREQ(lastMessage, "Select any solid color unused piece Bob") << "single-player: the player to move";
    zF = 5;
    Goof("Select any solid color unused piece ", 4);
    EXPECT_STREQ(lastMessage, "Select any solid color unused piece Ann") << "Jostrel: the other player";
}

TEST_F(MessagesTest, EveryNicknameTurnsUpAndEachCallDrawsAFreshOne) {
    std::set<std::string> seen;
    // 2000 draws from 43 names make a missing name very unlikely. Set equality also rejects any
    // result outside the pool.
    for (int i = 0; i < 2000; ++i) seen.insert(RIG());
    EXPECT_EQ(seen, kNicknames);
}

// The colour-5 band stands in for an old message. Goof repaints it black and centres the text: 20
// characters are 160 pixels wide, so x = (640 - 160) / 2 = 240.
TEST_F(MessagesTest, GoofCentresTheLineAndTracesIt) {
    setviewport(0, 0, 639, 479, 0);
    setfillstyle(1, 5);
    bar(0, 403, 639, 412);   // an old message's background
    Goof("Try to stay inbounds", 0);
    EXPECT_TRUE(looksLike(0, 400, 639, 414, [] { textAt(240, 404, 15, "Try to stay inbounds"); }));
    EXPECT_NE(sessionTrace().find("message Try to stay inbounds\n"), std::string::npos);

    // An empty message leaves the 640 * 10 band entirely black.
    Goof("", 0);
    EXPECT_STREQ(lastMessage, "");
    EXPECT_EQ(countColour(pixels(0, 403, 639, 412), 0), 640 * 10);

    // 79 characters take 632 pixels, so centring puts them at x (640 - 632) / 2 = 4.
    const std::string longest(79, 'x');
    Goof(longest.c_str(), 0);
    EXPECT_TRUE(looksLike(0, 403, 639, 412, [&] { textAt(4, 404, 15, longest.c_str()); }));
}

// A 150-character message with type 2 keeps only its first 80 characters, the full 640-pixel
// width. No "!" or nickname survives.
TEST_F(MessagesTest, AnOverlongMessageKeepsOneLinesWorth) {
    const std::string tooLong(150, 'y');
    Goof(tooLong.c_str(), 2);
    EXPECT_EQ(std::string(lastMessage), std::string(80, 'y'));
}

// The text is recorded as the last message and traced under the same "message" prefix as Goof's.
TEST_F(MessagesTest, NoteMessageLineRecordsTextDrawnElsewhere) {
    noteMessageLine("OK! Break is over for Ace & Bub. You too Max!");
    EXPECT_STREQ(lastMessage, "OK! Break is over for Ace & Bub. You too Max!");
    EXPECT_NE(sessionTrace().find("message OK! Break is over for Ace & Bub. You too Max!\n"), std::string::npos);
}

// One mode's expected title and status line. The title text and its x go at y 391, followed by the
// board label's x and colour, the speed text, and whether the F1 hint is drawn.
struct StatusCase {
    const char* what;
    std::function<void()> setup;
    const char* title;
    int titleX;
    const char* board;   // board name or round, with its x and colour
    int boardX, boardColour;
    const char* speed;
    bool helpHint;
};

// Each case is run three times because looksLike wipes the screen after sampling, so every check
// needs a fresh drawing.
TEST_F(MessagesTest, MessagesShowsTitleAndStatusForEachMode) {
    const StatusCase cases[] = {
        {"pentomino puzzle", [] { fF = 12; rm = 6; cm = 10; showF = 0; }, "VEXLOR 5", 288, "6X10", 304, 14, "Full Speed Ready", true},
        {"hexomino puzzle", [] { fF = 35; rm = 12; cm = 20; showF = 1; }, "VEXLOR 6", 288, "12X20", 300, 14, "Warp Speed Ready", true},
        {"8x8 board crawling", [] { fF = 12; rm = 8; cm = 8; showF = -1; }, "VEXLOR 5", 288, "8X8", 308, 14, "Crawl Speed Ready", true},
        {"designer", [] { fF = 12; rm = 10; cm = 15; gF = kSignalDesignerTitle; }, "DESIGNER", 287, "10X15", 300, 14, "Full Speed Ready", true},
        {"palette editor", [] { fF = 12; rm = 3; cm = 20; gF = kSignalTinterTitle; }, " TINTER", 287, "3X20", 304, 14, "Full Speed Ready", true},
        {"Yarvlings round 6", [] { fF = 12; zF = 1; round = 6; }, "YARVLINGS", 283, "RO 6", 300, 15, "Full Speed Ready", true},
        {"Yarvlings round 7", [] { fF = 12; zF = 2; round = 7; }, "YARVLINGS", 283, "RO 7", 300, 14, "Full Speed Ready", true},
        {"Jostrel", [] { fF = 12; zF = 5; round = 2; }, "JOSTREL", 292, "RO 2", 300, 14, "Full Speed Ready", true},
        {"solver at warp", [] { fF = 12; rm = 5; cm = 12; showF = 1; inAuto = 1; }, "VEXLOR 5", 288, "5X12", 304, 14, "Running at Warp Speed", false},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = [&] {
            freshRun();
            c.setup();
            setviewport(0, 0, 639, 479, 0);
            setfillstyle(1, 6);
            // Filling rows 390..479 with colour 6 first shows that Messages repaints these rows
            // instead of drawing over old content.
            bar(0, 390, 639, 479);   // whatever was there before
            Messages();
        };
        run();
        EXPECT_STREQ(lastMessage, "");
        EXPECT_TRUE(looksLike(280, 390, 355, 399, [&] { textAt(c.titleX, 391, 14, c.title); }));
        run();
        EXPECT_TRUE(looksLike(0, 415, 639, 424, [&] {
            textAt(0, 416, 13, c.speed);
            textAt(c.boardX, 416, c.boardColour, c.board);
            if (c.helpHint) {
                textAt(550, 416, 14, "F1");
                // The hint is drawn in two colours, with F1 in colour 14 set into the gap left in
                // the colour-13 text.
                textAt(500, 416, 13, "Press    for HELP");
            }
        }));
        run();
        // 6400 is 640 * 10, every pixel of rows 470..479.
        const bool bottomCleared = countColour(pixels(0, 470, 639, 479), 0) == 6400;
        EXPECT_EQ(bottomCleared, !c.helpHint) << "the bottom line is cleared only during the search";
    }
}

// With solNum 13 and solScr 36 the range reads "13 thru 48", since 13 + 36 - 1 = 48. The legend is
// drawn twice: the words without their initials in colour 13, then V, G and T in colour 14 in the
// gaps.
TEST_F(MessagesTest, MessSolShowsTheRangeAndLegend) {
    solNum = 13; solScr = 36; solMax = 2339;
    MessSol();
    EXPECT_TRUE(looksLike(0, 470, 639, 479, [] {
        textAt(200, 470, 13, "Viewing 13 thru 48 of 2339");
        textAt(0, 470, 13, " iew#  rab#      akeTop");
        textAt(0, 470, 14, "V     G         T");
        textAt(464, 470, 14, "HOME \x1B \x18PG\x19 \x1A END  ESC");
    }));

    // With inAuto set, the bottom line uses colour 15 and neither legend colour.
    freshRun();
    inAuto = 1;
    MessSol();
    std::vector<int> line = pixels(0, 470, 639, 479);
    EXPECT_GT(countColour(line, 15), 0);
    EXPECT_EQ(countColour(line, 13) + countColour(line, 14), 0);
}

} // namespace
} // namespace vexlor::testing
