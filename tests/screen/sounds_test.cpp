// The sound effects as tone steps, recorded through a stand-in backend.
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/key_buffer.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "screen/sounds.h"
#include "screen_fixture.h"

namespace vexlor::testing {
namespace {

// Records every tone and delay; hands over a key after a number of the
// player-waiting keyboard tests.
class RecordingBackend : public platform::Backend {
public:
    // isTone marks a tone call, whose value is hertz with 0 meaning off. Otherwise the event is a
    // delay of value milliseconds.
    struct Event { bool isTone; unsigned value; };
    // These point into the fixture, so the test can read results after setBackend has taken the
    // backend.
    std::vector<Event>* events;
    int keyAfterTests;
    int* playerTests;
    int* plainTests;
    RecordingBackend(std::vector<Event>* e, int keyAfter, int* player, int* plain)
        : events(e), keyAfterTests(keyAfter), playerTests(player), plainTests(plain) {}
    int openScreen(char*, int) override { return 0; }
    // Counts each keyboard test as player-waiting or plain. On the keyAfterTests-th player-waiting
    // test it pushes 'k'. Counts start at 1, so keyAfterTests 0 never pushes.
    void keyboardTest(bool waitingForPlayer) override {
        ++*(waitingForPlayer ? playerTests : plainTests);
        if (waitingForPlayer && *playerTests == keyAfterTests) platform::pushKey('k');
    }
    // Supplies '?' so a blocking wait returns at once instead of hanging the test.
    void waitForKey() override { platform::pushKey('?'); }
    void delay(unsigned ms) override { events->push_back({false, ms}); }
    uint64_t now() override { return 0; }
    void tone(unsigned hertz) override { events->push_back({true, hertz}); }
};

using Step = std::pair<unsigned, unsigned>;   // hertz (0 = silence), milliseconds

class SoundsTest : public ::testing::Test {
protected:
    std::vector<RecordingBackend::Event> events;
    int playerTests = 0, plainTests = 0;

    void SetUp() override { freshRun(); }
    void TearDown() override { resetPlatform(); }

    // Clears earlier events and counters, then installs a new recorder wired to them.
    void record(int keyAfterTests = 0) {
        events.clear();
        playerTests = plainTests = 0;
        platform::setBackend(new RecordingBackend(&events, keyAfterTests, &playerTests, &plainTests));
    }

    // The effect as steps; checks that each tone is followed by its wait and
    // that the speaker is switched off at the end.
    std::vector<Step> play(int effect) {
        record();
        Sounds(effect);
        std::vector<Step> steps;
        size_t i = 0;
        // Events are read in tone-then-delay pairs. The loop stops with i at the one event left
        // over.
        for (; i + 1 < events.size(); i += 2) {
            EXPECT_TRUE(events[i].isTone && !events[i + 1].isTone) << "effect " << effect << " event " << i;
            steps.push_back({events[i].value, events[i + 1].value});
        }
        // Exactly one unpaired event must remain: the final speaker-off tone checked below.
        EXPECT_EQ(i + 1, events.size()) << "effect " << effect;
        if (!events.empty()) {
            EXPECT_TRUE(events.back().isTone && events.back().value == 0) << "effect " << effect;
        }
        return steps;
    }
};

TEST_F(SoundsTest, FixedEffectsPlayTheirToneSteps) {
    std::vector<Step> rising1 = {{900, 80}};
    // k runs 10..180, giving 18 rising steps after the first. k 180 gives 18 * 180 + 600 = 3840 Hz
    // for 180 / 5 + 8 = 44 ms, as checked at the end.
    for (int k = 10; k <= 180; k += 10) rising1.push_back({18u * k + 600, k / 5u + 8});
    std::vector<Step> rising4;
    // At k 90 the last step is 30 * 90 + 2600 = 5300 Hz for 90 / 5 + 20 = 38 ms.
    for (int k = 10; k <= 90; k += 10) rising4.push_back({30u * k + 2600, k / 5u + 20});
    std::vector<Step> steps12;
    // Rising and falling tones alternate: k 0 gives 420 Hz then 120 Hz, and k 50 gives 470 Hz then
    // 70 Hz.
    for (unsigned k = 0; k <= 50; k += 10) {
        steps12.push_back({k + 420, 11});
        steps12.push_back({120 - k, 7});
    }
    // Numbers 0, -3 and 19 all get the same 600 Hz tone for 2000 ms. Effects 5, 11 and 17 are
    // tested separately.
    const std::pair<int, std::vector<Step>> effects[] = {
        {1, rising1},
        {2, {{600, 20}, {0, 40}, {300, 25}, {0, 80}, {100, 30}}},
        {3, {{60, 25}, {500, 20}}},
        {4, rising4},
        {6, {{100, 160}, {500, 60}, {800, 80}}},
        {7, {{1200, 25}, {500, 12}}},
        {8, {{560, 56}}},
        {9, {{1800, 20}, {140, 11}}},
        {10, {{60, 25}, {500, 20}}},
        {12, steps12},
        {13, {{2000, 110}, {1700, 70}}},
        {14, {{700, 110}, {1100, 140}, {1700, 210}}},
        {15, {{33, 1300}}},
        {16, {{1600, 250}, {0, 100}, {1800, 500}}},
        {18, {{2200, 18}, {2600, 18}, {160, 20}}},
        {0, {{600, 2000}}},
        {-3, {{600, 2000}}},
        {19, {{600, 2000}}},
    };
    for (const auto& e : effects) EXPECT_EQ(play(e.first), e.second) << "effect " << e.first;
    EXPECT_EQ(rising1.back(), Step(3840, 44));
    EXPECT_EQ(rising4.back(), Step(5300, 38));
}

TEST_F(SoundsTest, RandomEffectsStayInTheirRanges) {
    // Step i of effect 11 is 9 * (320 - 4i) + 50 Hz, so i 0 gives 2930 and i 79 gives 86. Its
    // waits are random but stay under 32 ms.
    std::vector<Step> falling = play(11);
    ASSERT_EQ(falling.size(), 80u);
    for (size_t i = 0; i < falling.size(); ++i) {
        EXPECT_EQ(falling[i].first, 9u * (320 - 4 * i) + 50);
        EXPECT_LT(falling[i].second, 32u);
    }
    EXPECT_EQ(falling.front().first, 2930u);
    EXPECT_EQ(falling.back().first, 86u);

    // 22 high and low pairs plus a closing (70, 60) make 45 steps. variedHigh checks that the high
    // tones are not all the same.
    std::vector<Step> chatter = play(17);
    ASSERT_EQ(chatter.size(), 45u);
    bool variedHigh = false;
    for (int i = 0; i < 22; ++i) {
        const Step high = chatter[2 * i], low = chatter[2 * i + 1];
        EXPECT_GE(high.first, 700u); EXPECT_LE(high.first, 1099u); EXPECT_EQ(high.second, 28u);
        EXPECT_GE(low.first, 51u);   EXPECT_LE(low.first, 300u);   EXPECT_EQ(low.second, 12u);
        variedHigh |= high.first != chatter[0].first;
    }
    EXPECT_TRUE(variedHigh);
    EXPECT_EQ(chatter.back(), Step(70, 60));
}

TEST_F(SoundsTest, MusicOffMakesNoSpeakerCallAtAll) {
    // With music at -1, sound(440) is called and its events discarded. No effect from 0 to 19 then
    // makes any backend call or traces "sound".
    music = -1;
    record();
    sound(440);   // a tone already sounding is left alone
    events.clear();
    for (int effect = 0; effect <= 19; ++effect) Sounds(effect);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sessionTrace().find("sound"), std::string::npos);
}

TEST_F(SoundsTest, EachPlayedEffectIsTraced) {
    // Each play traces "sound <effect>", in call order.
    play(16);
    play(3);
    EXPECT_NE(sessionTrace().find("sound 16\nsound 3\n"), std::string::npos);
}

TEST_F(SoundsTest, WarbleWithAKeyWaitingIsSilentAndLeavesTheKey) {
    record();
    platform::pushKey('m');
    // A key already queued stops effect 5 before any sweep, so the only events are speaker-off
    // tones.
    Sounds(5);
    for (const auto& e : events) EXPECT_TRUE(e.isTone && e.value == 0) << "only the speaker switched off";
    EXPECT_EQ(plainTests, 0);
    EXPECT_EQ(getch(), 'm');
}

TEST_F(SoundsTest, WarbleSweepsUntilAKeyWaitsAndLeavesItUnread) {
    // The first test before a sweep, then one per pair of tones: a key after
    // 700 tests arrives during the second sweep.
    record(700);
    // No plain test is counted, so every wait goes through the player-waiting path that delivers
    // the key.
    Sounds(5);
    EXPECT_EQ(plainTests, 0) << "watches the keyboard as a wait for the player";
    ASSERT_GE(events.size(), 4u);
    EXPECT_TRUE(events[0].isTone && events[0].value == 0);
    EXPECT_EQ(events[1].value, 120u);

    // Pairs (560 - i, 100 + i) with one random wait of 0..3 ms for both.
    int sweeps = 0, pairs = 0;
    size_t i = 0;
    // A tone 0 followed by a delay marks a sweep start. Anything else must be a group of four:
    // tone 560 - p, a wait, tone 100 + p, the same wait.
    while (i + 1 < events.size()) {
        if (events[i].isTone && events[i].value == 0 && !events[i + 1].isTone) {
            EXPECT_EQ(events[i + 1].value, 120u);
            ++sweeps;
            pairs = 0;
            i += 2;
            continue;
        }
        // A full group of four events must remain before it is read.
        ASSERT_LT(i + 3, events.size());
        EXPECT_EQ(events[i].value, 560u - pairs);
        EXPECT_EQ(events[i + 2].value, 100u + pairs);
        EXPECT_EQ(events[i + 1].value, events[i + 3].value);
        EXPECT_LE(events[i + 1].value, 3u);
        ++pairs;
        i += 4;
    }
    EXPECT_EQ(sweeps, 2);
    // 700 tests minus the 460 pairs of the full first sweep and the 2 sweep-start tests leaves 238
    // pairs in the second sweep.
    EXPECT_EQ(pairs, 700 - 460 - 2);
    EXPECT_TRUE(events.back().isTone && events.back().value == 0);
    // The key that ended the warble is still in the buffer for getch.
    EXPECT_EQ(getch(), 'k');
}

} // namespace
} // namespace vexlor::testing
