// Typed text: GraphicEcho's checks and refusals, and SignIn, driven by
// scripted keys on the headless platform.
#include <cstring>
#include <string>

#include "platform/keys.h"
#include "platform/timer.h"
#include "screen/textentry.h"
#include "screen_fixture.h"

namespace vexlor::testing {
namespace {

// Tests GraphicEcho and SignIn by queuing scripted keys, running the call, then checking the text
// it returns and how many times each refusal message appears in the session trace. echoName is the
// common path: it starts a fresh run so trace counts cover one case only, queues the script, and
// pre-fills a 16-byte buffer with '#' to catch overruns before calling GraphicEcho with length 8
// and range 'A'..'z'. The case tables pair each script with the expected text and refusal counts.
// SignIn cases set the game mode in zF and dirty the scores and round first, so the test can show
// SignIn resets them.
class TextEntryTest : public ScriptedScreenTest {
protected:
    // The search resumes one character past each hit, so overlapping matches each count. The trace
    // holds everything since the last fresh run, not just the last call.
    static int countInTrace(const std::string& line) {
        int n = 0;
        const std::string& trace = sessionTrace();
        for (size_t at = trace.find(line); at != std::string::npos; at = trace.find(line, at + 1)) ++n;
        return n;
    }
    // Runs `script` into an 8-character field at (x, 390) and returns the
    // text GraphicEcho gave back; nothing past len + 2 may be written.
    std::string echoName(const char* script, int x, const char* const* choices = nullptr, int choiceCount = 0) {
        // Without this the refusal counts would add up across cases, because the trace is shared.
        freshRun();
        keys(script);
        char buf[16];
        // Length 8 allows indices 0 to 9 (eight characters, the terminator and one spare), so any
        // '#' changed at 10 to 15 is an overrun.
        std::memset(buf, '#', sizeof buf);
        GraphicEcho(buf, x, 390, 8, 'A', 'z', choices, choiceCount);
        for (int i = 10; i < 16; ++i) EXPECT_EQ(buf[i], '#') << "wrote past len + 2 at " << i;
        // This reads the buffer as a C string, so it relies on GraphicEcho writing a terminator
        // within the first ten bytes.
        return buf;
    }
};

// One name-entry case. The three counts say how often each refusal message should appear for the
// script.
struct EntryCase {
    const char* script;
    const char* text;
    int thesis, fun, weird;   // refusals expected
};

TEST_F(TextEntryTest, NameEntryRefusesWhatDoesNotBelong) {
    const EntryCase cases[] = {
        {"\"Ann\" ENTER", "Ann", 0, 0, 0},
        {"ENTER", "", 0, 0, 0},
        {"\"ABCDEFGHI\" ENTER", "ABCDEFGH", 1, 0, 0},
        {"\"ABCDEFGHIJ\" BKSP z ENTER", "ABCDEFGz", 2, 0, 0},
        {"BKSP BKSP a ENTER", "a", 0, 2, 0},
        {"a BKSP BKSP ENTER", "", 0, 1, 0},
        {"ESC 7 SPACE UP F1 ALT+A DEL \"Bo\" ENTER", "Bo", 0, 0, 7},
        {"[ \\ ] ^ _ ` { @ ENTER", "[\\]^_`", 0, 0, 2},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(echoName(c.script, 12), c.text);
        EXPECT_EQ(countInTrace("message This aint your thesis "), c.thesis);
        EXPECT_EQ(countInTrace("message I hope you're having fun "), c.fun);
        EXPECT_EQ(countInTrace("message None of that wierd stuff "), c.weird);
    }
}

// TAB shows the choices in turn in an empty field; what else is pressed
// keeps its meaning, and without choices TAB is refused as before.
TEST_F(TextEntryTest, TabStepsThroughChoicesInAnEmptyField) {
    // Each choice is exactly eight characters, the field's full length.
    const char* const choices[] = {"Cy Berto", "Di Gital", "Al Gebra"};
    struct ChoiceCase {
        const char* script;
        bool withChoices;
        const char* text;
        int fun, weird;   // refusals expected
    };
    // TAB cycles through four states: three choices, then empty. Six TABs give 6 mod 4 = 2, the
    // second choice, "Di Gital". With two BKSPs, the first clears the whole choice and the second
    // hits an empty field, which gives one "fun" refusal.
    const ChoiceCase cases[] = {
        {"TAB ENTER", true, "Cy Berto", 0, 0},
        {"TAB TAB TAB ENTER", true, "Al Gebra", 0, 0},
        {"TAB TAB TAB TAB ENTER", true, "", 0, 0},             // past the last: empty again
        {"TAB TAB TAB TAB TAB TAB ENTER", true, "Di Gital", 0, 0},
        {"TAB TAB BKSP ENTER", true, "", 0, 0},                // the choice goes as a whole
        {"TAB TAB BKSP BKSP ENTER", true, "", 1, 0},
        {"TAB \"Bo\" ENTER", true, "Bo", 0, 0},                // typing replaces the choice
        {"TAB 7 ENTER", true, "Cy Berto", 0, 1},               // a refused key leaves it
        {"a TAB ENTER", true, "a", 0, 1},                      // typed text: TAB refused
        {"TAB ENTER", false, "", 0, 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.script);
        // Choices and a count of 3 are passed together, or neither is, so GraphicEcho never sees a
        // count without a list.
        EXPECT_EQ(echoName(c.script, 402, c.withChoices ? choices : nullptr, c.withChoices ? 3 : 0), c.text);
        EXPECT_EQ(countInTrace("message I hope you're having fun "), c.fun);
        EXPECT_EQ(countInTrace("message None of that wierd stuff "), c.weird);
    }
}

// With range '0'..'9' and length 4, "12x345" gives a "weird" refusal for x and a "thesis" refusal
// for 5, leaving "1234". The 6-byte buffer is length + 2.
TEST_F(TextEntryTest, SolutionNumberTakesFourDigits) {
    keys("\"12x345\" ENTER");
    char number[6];
    std::memset(number, '#', sizeof number);
    GraphicEcho(number, 90, 469, 4, '0', '9');
    EXPECT_STREQ(number, "1234");
    EXPECT_EQ(countInTrace("message None of that wierd stuff "), 1);
    EXPECT_EQ(countInTrace("message This aint your thesis "), 1);
}

TEST_F(TextEntryTest, BlinkingCursorWaitsWithoutReadingKeysEarly) {
    // WAIT:1000 holds A back for 1000 ms. The elapsed-time check shows the cursor loop ran out the
    // wait before the key was taken.
    keys("WAIT:1000 A ENTER");
    char buf[10];
    GraphicEcho(buf, 12, 390, 8, 'A', 'z');
    EXPECT_STREQ(buf, "A");
    EXPECT_GE(elapsedMilliseconds(), 1000u);
    // The box shows the text in yellow.
    EXPECT_GT(countColour(pixels(12, 390, 12 + 72, 399), 14), 0);
}

// Scores and round are set to non-zero values first, so the later checks prove SignIn resets them
// to 0, 0 and 1.
TEST_F(TextEntryTest, SignInAsksForBothNamesByMode) {
    struct SignInCase {
        int mode;
        const char* script;
        const char* first;
        const char* second;
        const char* secondPrompt;
    };
    // In mode 5, a second ENTER on an empty field leaves name[1] empty. In mode 2, an empty first
    // name comes back as "Q". In mode 0, no "Type in Contestant #2" prompt appears, even though a
    // second name is read.
    const SignInCase cases[] = {
        {5, "\"Ann\" ENTER ENTER", "Ann", "", "Type in Contestant #2 or press ENTER again to play against the computer"},
        {2, "ENTER \"Bob\" ENTER", "Q", "Bob", "Type in Contestant #2 or press ENTER again for a 1 player game"},
        {0, "\"Al\" ENTER \"Cy\" ENTER", "Al", "Cy", nullptr},
    };
    for (const SignInCase& c : cases) {
        SCOPED_TRACE(c.mode);
        freshRun();
        zF = static_cast<int16_t>(c.mode);
        gmTot[0] = 3.5f; gmTot[1] = 2.0f; round = 9;
        keys(c.script);
        SignIn();
        EXPECT_STREQ(name[0], c.first);
        EXPECT_STREQ(name[1], c.second);
        EXPECT_EQ(gmTot[0], 0.0f);
        EXPECT_EQ(gmTot[1], 0.0f);
        EXPECT_EQ(round, 1);
        // The newline in the pattern makes it match only that exact whole line.
        EXPECT_EQ(countInTrace("message Type in Stage Name for Contestant #1 then press ENTER\n"), 1);
        EXPECT_EQ(countInTrace("message Type in Contestant #2"), c.secondPrompt ? 1 : 0);
        if (c.secondPrompt) {
            EXPECT_EQ(countInTrace(std::string("message ") + c.secondPrompt + "\n"), 1);
        }
    }
}

} // namespace
} // namespace vexlor::testing
