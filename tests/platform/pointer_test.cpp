// The pointer service: pointer tokens of key scripts, and when posted events
// reach the translator and make keys (never a key from nothing, unfinished
// work only while the game waits for the player).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/pointer.h"
#include "platform/session.h"

namespace vexlor {
namespace {

// A translator that records what it is handed and answers from a plan:
// Press gives 'p'; Move gives 'm' and asks to go on `moreSteps` times with
// 'c'; every other event gives nothing.
std::vector<std::string> seen;
int moreSteps = 0;

bool recordingTranslator(const PointerEvent* event, PointerKeys* keys) {
    if (event == nullptr) {
        seen.push_back("continue");
        keys->add('c');
        return --moreSteps > 0;
    }
    static const char* const kNames[] = {"press", "move", "release", "double", "wheel", "swipe"};
    const bool hasNotches = event->kind == PointerEvent::Wheel || event->kind == PointerEvent::Swipe;
    seen.push_back(std::string(kNames[event->kind]) + " " + std::to_string(event->x) + "," + std::to_string(event->y) +
                   (hasNotches ? " " + std::to_string(event->notches) : ""));
    if (event->kind == PointerEvent::Press) keys->add('p');
    if (event->kind != PointerEvent::Move) return false;
    keys->add('m');
    return moreSteps > 0;
}

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        resetPlatform();
        seen.clear();
        moreSteps = 0;
        setPointerTranslator(recordingTranslator);
    }
    void TearDown() override {
        setPointerTranslator(nullptr);
        resetPlatform();
    }
    void start(const std::string& script) {
        HeadlessOptions options;
        options.scriptText = script;
        std::string error;
        ASSERT_TRUE(startHeadlessSession(options, &error)) << error;
    }
    static std::string readAll() {
        std::string keys;
        try {
            for (;;) keys += static_cast<char>(getch());
        } catch (const RunEnded&) {
        }
        return keys;
    }
};

TEST_F(Pointer, TokensPostTheirEvents) {
    struct Case {
        const char* script;
        std::vector<std::string> events;
    } cases[] = {
        {"CLICK:10,20", {"press 10,20", "release 10,20"}},
        {"RCLICK:639,479", {"press 639,479", "release 639,479"}},
        {"DCLICK:5,6", {"press 5,6", "release 5,6", "double 5,6", "release 5,6"}},
        {"WHEEL:1,2,-3", {"wheel 1,2 -3"}},
        {"SWIPE:LEFT SWIPE:RIGHT", {"swipe 0,0 1", "swipe 0,0 -1"}},
        {"DRAG:0,0:10,0", {"press 0,0", "move 3,0", "move 6,0", "move 10,0", "release 10,0"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        start(c.script);
        readAll();
        EXPECT_EQ(seen, c.events) << c.script;
    }
}

TEST_F(Pointer, AnEventOfNoKeyNeverMakesASearchPollSeeAKey) {
    // Held tokens reach a search's poll: the release stands for nothing.
    start("POLLS:1 WHEEL:5,5,1 POLLS:1 CLICK:5,5");
    EXPECT_EQ(kbhit(), 0);  // the wheel: nothing
    EXPECT_EQ(kbhit(), 1);  // the press: 'p'
    EXPECT_EQ(getch(), 'p');
    EXPECT_EQ(kbhit(), 0);  // its release: nothing
    EXPECT_EQ((std::vector<std::string>{"wheel 5,5 1", "press 5,5", "release 5,5"}), seen);
}

TEST_F(Pointer, UnfinishedWorkGoesOnOnlyWhileTheGameWaitsAndBeforeLaterEvents) {
    moreSteps = 2;
    start("POLLS:1 DRAG:0,0:3,0 x");
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'p');
    EXPECT_EQ(kbhit(), 1);   // the move is an event: it may come at a poll
    EXPECT_EQ(getch(), 'm');
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kbhit(), 0);  // the work waits for the player
    EXPECT_EQ(readAll(), "cc" "x");   // then it goes on, before the release and the next token
    EXPECT_EQ(seen.back(), "release 3,0");
}

TEST_F(Pointer, AFullQueueKeepsThePressAndTheLatestMove) {
    start("");
    PointerEvent event;
    event.kind = PointerEvent::Press;
    postPointerEvent(event);
    event.kind = PointerEvent::Move;
    for (int x = 1; x <= 1000; ++x) {
        event.x = x;
        postPointerEvent(event);
    }
    event.kind = PointerEvent::Release;
    postPointerEvent(event);
    EXPECT_EQ(readAll(), "p" + std::string(254, 'm'));
    ASSERT_EQ(seen.size(), 256u);
    EXPECT_EQ(seen[0], "press 0,0");
    EXPECT_EQ(seen[1], "move 2,0");       // the release pushed out the oldest move
    EXPECT_EQ(seen[254], "move 1000,0");  // the moves after the queue was full became the latest one
    EXPECT_EQ(seen[255], "release 1000,0");
}

TEST_F(Pointer, WithoutATranslatorPointerTokensGiveNothing) {
    setPointerTranslator(nullptr);
    start("CLICK:1,1 a");
    EXPECT_EQ(readAll(), "a");
    EXPECT_FALSE(pointerInputWaiting());
}

} // namespace
} // namespace vexlor
