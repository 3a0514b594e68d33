// The headless runner: key-script parsing, when scripted keys are delivered,
// the break signal, outputs, the end of a run and its guards.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/timer.h"
#include "platform/trace.h"

namespace vexlor {
namespace {

// A missing file gives an empty string, which the shot test expects before its shot is written.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string scratch(const std::string& name) {
    return ::testing::TempDir() + "vexlor_platform_" + name;
}

// The bytes a script types, in order, read with getch until the run ends.
std::vector<int> typedBytes(const std::string& script) {
    // Reads with getch until the session throws RunEnded. A script that simply runs out must end
    // with status 0.
    HeadlessOptions options;
    options.scriptText = script;
    std::string error;
    EXPECT_TRUE(startHeadlessSession(options, &error)) << error;
    std::vector<int> bytes;
    try {
        for (;;) bytes.push_back(getch());
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    return bytes;
}

class Headless : public ::testing::Test {
protected:
    // The platform is reset on both sides of every test, so no session, clock or handler carries
    // over from one test to the next.
    void SetUp() override { resetPlatform(); }
    void TearDown() override { resetPlatform(); }

    // Because this helper returns void, an ASSERT failure inside it leaves only the helper, not
    // the calling test.
    void start(const std::string& script, HeadlessOptions options = {}) {
        options.scriptText = script;
        std::string error;
        ASSERT_TRUE(startHeadlessSession(options, &error)) << error;
    }
};

// Extended keys type 0 and then their scan code, so F12 gives 0, 134. A quoted string types each
// character, spaces included. Text after # is skipped up to the end of the line, and an empty
// script types nothing.
TEST_F(Headless, ScriptTokensTypeTheirDosCodes) {
    struct Case {
        const char* script;
        std::vector<int> bytes;
    } cases[] = {
        {"x 2 !", {'x', '2', '!'}},
        {"ESC ENTER BKSP TAB SPACE", {27, 13, 8, 9, 32}},
        {"UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL", {0, 72, 0, 80, 0, 75, 0, 77, 0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
        {"F1 F2 F10 F12", {0, 59, 0, 60, 0, 68, 0, 134}},
        {"ALT+A ALT+W ALT+L ALT+Z ALT+C", {0, 30, 0, 17, 0, 38, 0, 44, 0, 46}},
        {"CTRL+R CTRL+A CTRL+UP CTRL+DOWN", {18, 1, 0, 141, 0, 145}},
        {"CTRL+KP1 CTRL+KP5 CTRL+KP0 CTRL+KPMINUS CTRL+KPSLASH", {0, 117, 0, 143, 0, 146, 0, 142, 0, 149}},
        {"\"Ann\" DQUOTE HASH", {'A', 'n', 'n', '"', '#'}},
        {"\"a b\"", {'a', ' ', 'b'}},
        {"a # the rest of the line is a comment\n b", {'a', 'b'}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(typedBytes(c.script), c.bytes) << c.script;
}

TEST_F(Headless, BadScriptsAreRefusedWithTheirLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"a\nFOO", "key script line 2: unknown key FOO"},
        {"WAIT:soon x", "key script line 1: bad number in WAIT:soon"},
        {"x\n\n\"Ann", "key script line 3: unterminated quoted string"},
        {"SHOT:", "key script line 1: SHOT: needs a file name"},
        {"ZAP:3", "key script line 1: unknown directive ZAP:3"},
        {"a\nCLICK:640,10", "key script line 2: CLICK: needs x,y on the 640 x 480 screen (CLICK:640,10)"},
        {"CLICK:10", "key script line 1: CLICK: needs x,y on the 640 x 480 screen (CLICK:10)"},
        {"DRAG:1,2", "key script line 1: DRAG: needs x0,y0:x1,y1 on the 640 x 480 screen (DRAG:1,2)"},
        {"WHEEL:1,2,0", "key script line 1: WHEEL: needs x,y,n on the 640 x 480 screen, n from -1000 to 1000 and not 0 (WHEEL:1,2,0)"},
        {"WHEEL:1,2", "key script line 1: WHEEL: needs x,y,n on the 640 x 480 screen, n from -1000 to 1000 and not 0 (WHEEL:1,2)"},
        {"SWIPE:UP", "key script line 1: SWIPE: needs LEFT or RIGHT (SWIPE:UP)"},
    };
    for (const Case& c : cases) {
        HeadlessOptions options;
        options.scriptText = c.script;
        std::string error;
        EXPECT_FALSE(startHeadlessSession(options, &error)) << c.script;
        EXPECT_EQ(error, c.message);
    }
    HeadlessOptions missing;
    missing.keysFile = scratch("no_such_dir/none.keys");
    std::string error;
    EXPECT_FALSE(startHeadlessSession(missing, &error));
    EXPECT_NE(error.find("cannot read key script"), std::string::npos);
}

TEST_F(Headless, PlainTokensWaitForThePlayerTestNotForASearchPoll) {
    start("a b");
    // A plain token is never handed to kbhit, the poll a search makes, however often it is called.
    // Only keyWaiting, the player's test, releases it.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(keyWaiting(), 1);
    EXPECT_EQ(kbhit(), 1);          // the delivered key stays until read
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 'b');        // getch takes the next token at once
    // Delivering plain tokens moves the virtual clock not at all.
    EXPECT_EQ(elapsedMilliseconds(), 0u);
    EXPECT_THROW(keyWaiting(), RunEnded);  // used up while waiting for the player
}

// Each WAIT counts from the delivery of the key before it. 'a' is released at 1000 ms after ten
// 100 ms delays, and 'b' at 1000 + 250 = 1250 ms.
TEST_F(Headless, WaitHoldsTheKeyForVirtualTime) {
    start("WAIT:1000 a WAIT:250 b");
    int passes = 0;
    while (!keyWaiting()) {  // a main-loop style poll
        delay(100);
        ++passes;
    }
    EXPECT_EQ(passes, 10);
    EXPECT_EQ(getch(), 'a');
    delay(30);
    EXPECT_EQ(getch(), 'b');  // getch jumps the clock to the release time
    EXPECT_EQ(elapsedMilliseconds(), 1250u);
}

// POLLS:5 holds 'x' until the fifth kbhit, so four calls return 0 first. 'y' then needs 40 ms of
// virtual time, which four delay(10) calls supply.
TEST_F(Headless, AHeldKeyIsDeliveredAtASearchPollOnceItsHoldIsOver) {
    start("POLLS:5 x WAIT:40 y");
    int tests = 0;
    while (!kbhit()) ++tests;
    EXPECT_EQ(tests, 4);  // the fifth test sees the key
    EXPECT_EQ(getch(), 'x');
    while (!kbhit()) delay(10);
    EXPECT_EQ(elapsedMilliseconds(), 40u);
    EXPECT_EQ(getch(), 'y');
}

// A blocking getch does not wait out a POLLS hold.
TEST_F(Headless, PollsHoldAtABlockingReadReleasesAtOnce) {
    start("POLLS:1000 q");
    EXPECT_EQ(getch(), 'q');
}

// A byte pushed back with ungetch is read before the script's next token. The trace records every
// delivered byte, in decimal, then the messages and sounds in the order they were traced.
TEST_F(Headless, UngetchComesFirstAndKeysAreTraced) {
    start("a");
    EXPECT_EQ(getch(), 'a');
    ungetch('z');
    EXPECT_EQ(keyWaiting(), 1);
    EXPECT_EQ(getch(), 'z');
    traceMessage("Hello");
    traceSound(16);
    EXPECT_EQ(sessionTrace(), "key 97\nkey 122\nmessage Hello\nsound 16\n");
}

int breaksSeen = 0;
// The handler receives signal number 2 and counts its calls.
void countBreak(int sig) {
    EXPECT_EQ(sig, 2);
    ++breaksSeen;
}

// The two leading BREAKs run while getch waits for 'a'. The third comes after POLLS:3, so it runs
// only at the third kbhit. WAIT:10 'b' is then taken by getch jumping the clock.
TEST_F(Headless, BreakRunsTheHandlerOnTheGameThreadAndTheRunGoesOn) {
    breaksSeen = 0;
    start("BREAK BREAK a POLLS:3 BREAK WAIT:10 b");
    setBreakHandler(countBreak);
    EXPECT_EQ(getch(), 'a');     // both breaks ran while getch waited
    EXPECT_EQ(breaksSeen, 2);
    kbhit();
    kbhit();
    EXPECT_EQ(breaksSeen, 2);
    kbhit();                     // the third test releases the break
    EXPECT_EQ(breaksSeen, 3);
    EXPECT_EQ(getch(), 'b');
}

TEST_F(Headless, ShotAndDumpTokensWriteAtTheirPointAndTheEndWritesOutputs) {
    std::string shot = scratch("mid.png"), dump = scratch("mid.dump"), finalDump = scratch("end.dump"),
                trace = scratch("end.trace"), finalShot = scratch("end.png");
    std::remove(shot.c_str());
    std::remove(finalShot.c_str());
    int dumps = 0;
    // The lambda captures nothing, so it reaches the test's local count through a static pointer.
    static int* counter;
    counter = &dumps;
    setDumpWriter([](std::FILE* out) { std::fprintf(out, "dump number: %d\n", ++*counter); });
    HeadlessOptions options;
    options.dumpFile = finalDump;
    options.traceFile = trace;
    options.screenshotFile = finalShot;
    start("a SHOT:" + shot + " DUMP:" + dump + " b", options);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(readFile(shot), "");  // not yet: the shot follows the delivered key
    EXPECT_EQ(getch(), 'b');
    // Bytes 1 to 3 of any PNG file are the letters "PNG" of its signature.
    EXPECT_EQ(readFile(shot).substr(1, 3), "PNG");
    EXPECT_EQ(readFile(dump), "dump number: 1\n");
    try {
        getch();
        FAIL() << "the run should have ended";
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    // At the end of the run the final dump is written as the writer's second call, alongside the
    // trace and the final screenshot.
    EXPECT_EQ(readFile(finalDump), "dump number: 2\n");
    EXPECT_EQ(readFile(trace), "key 97\nkey 98\n");
    EXPECT_EQ(readFile(finalShot).substr(1, 3), "PNG");
    finishSession();  // a second finish writes nothing more
    EXPECT_EQ(dumps, 2);
    // Clearing the writer stops later runs from calling a lambda whose counter points at this
    // test's finished local.
    setDumpWriter(nullptr);
}

// A WAIT with no key after it still holds the end of the run: RunEnded comes only once 500 ms have
// passed.
TEST_F(Headless, ATrailingWaitHoldsTheEndOfTheRun) {
    start("WAIT:500");
    EXPECT_EQ(keyWaiting(), 0);
    delay(499);
    EXPECT_EQ(keyWaiting(), 0);
    delay(1);
    EXPECT_THROW(keyWaiting(), RunEnded);
}

// The virtual-time guard ends the run with status 3 on the first delay that takes the clock past
// 2000 ms. With 100 ms steps, that leaves the clock between 2000 and 2100.
TEST_F(Headless, GuardsEndARunawayRunWithAFailureStatus) {
    HeadlessOptions slowClock;
    slowClock.maxVirtualSeconds = 2;
    start("", slowClock);
    try {
        for (;;) delay(100);
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.status, 3);
        EXPECT_GT(elapsedMilliseconds(), 2000u);
        EXPECT_LE(elapsedMilliseconds(), 2100u);
    }

    HeadlessOptions shortWall;
    shortWall.maxWallSeconds = 0.2;
    start("x", shortWall);
    try {
        // Since kbhit never delivers a plain token, this loop can end only through the wall-clock
        // guard.
        for (;;) kbhit();  // a search that never lets the key in
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.status, 3);
    }
}

// Starting a session restarts the sequence, so the values drawn before start repeat exactly after
// it. Every value lies in 0 to 32767, and more than 900 distinct values in 1000 rule out a short
// cycle.
TEST_F(Headless, RandomSequenceIsFixedAndRestartsWithTheRun) {
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        int value = rnd();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        first.push_back(value);
    }
    start("");
    std::vector<int> again;
    for (int i = 0; i < 1000; ++i) again.push_back(rnd());
    EXPECT_EQ(first, again);
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 900u);
}

} // namespace
} // namespace vexlor
