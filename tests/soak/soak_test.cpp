// The key-stream soak: seeded random key streams through the real main loop,
// every invariant checked after every command; and the checks themselves
// shown to catch each kind of damage.
//
// The test suite runs a few fixed seeds. The long run is the same test with
// more keys (see README): VEXLOR_SOAK_KEYS total keys, VEXLOR_SOAK_FIRST_SEED,
// VEXLOR_SOAK_KEYS_PER_SEED, VEXLOR_SOAK_WALL_PER_SEED (seconds),
// VEXLOR_SOAK_OUT (folder for the scripts of failing seeds, default /tmp),
// VEXLOR_SOAK_PROGRESS (seconds between progress lines; none by default).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/boards.h"
#include "core/state.h"
#include "platform/session.h"
#include "screen/render.h"
#include "shell/commands.h"
#include "soak/invariants.h"
#include "soak/keystream.h"

namespace vexlor::soak {
namespace {

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && value > 0) ? value : fallback;
}

// Runs each seed in a fresh scratch folder holding its starting files.
class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        char folder[] = "/tmp/vexlor-soak-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        scratch_ = folder;
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
        resetPlatform();
    }

    RunResult runSeed(uint64_t seed, const Stream& stream, const RunLimits& limits) {
        const std::filesystem::path folder = scratch_ / ("seed-" + std::to_string(seed));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        writeStartingFiles(seed);
        RunResult result = runStream(stream, limits);
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return result;
    }

    std::filesystem::path previous_, scratch_;
};

TEST_F(SoakTest, RandomKeyStreamsKeepEveryInvariant) {
    const long totalKeys = envNumber("VEXLOR_SOAK_KEYS", 14 * 700);
    const long perSeed = envNumber("VEXLOR_SOAK_KEYS_PER_SEED", 700);
    const uint64_t firstSeed = static_cast<uint64_t>(envNumber("VEXLOR_SOAK_FIRST_SEED", 1));
    RunLimits limits;
    limits.maxWallSeconds = static_cast<double>(envNumber("VEXLOR_SOAK_WALL_PER_SEED", 60));
    const char* outFolder = std::getenv("VEXLOR_SOAK_OUT") ? std::getenv("VEXLOR_SOAK_OUT") : "/tmp";
    const long progressEvery = envNumber("VEXLOR_SOAK_PROGRESS", 0);

    long delivered = 0, commands = 0, capped = 0, failures = 0;
    uint64_t seed = firstSeed;
    const auto start = std::chrono::steady_clock::now();
    auto lastProgress = start;
    for (long generated = 0; generated < totalKeys && failures < 20; ++seed) {
        const Stream stream = makeKeyStream(seed, perSeed);
        generated += stream.keys;
        const RunResult result = runSeed(seed, stream, limits);
        delivered += result.keysDelivered;
        commands += result.commands;
        if (result.status == 3) ++capped;
        if (!result.failure.empty()) {
            ++failures;
            const std::string scriptFile = std::string(outFolder) + "/vexlor-soak-seed-" + std::to_string(seed) + ".keys";
            std::ofstream(scriptFile) << stream.script;
            ADD_FAILURE() << "seed " << seed << ", after " << result.keysDelivered << " keys (" << result.commands
                          << " commands), script in " << scriptFile << ":\n" << result.failure;
        }
        // A long run under the sanitizers may be stopped before it ends.
        const auto now = std::chrono::steady_clock::now();
        if (progressEvery > 0 && now - lastProgress >= std::chrono::seconds(progressEvery)) {
            lastProgress = now;
            std::printf("soak progress: seeds %llu-%llu, %ld keys delivered, %ld commands, %ld capped, %ld failed, %.0f s\n",
                        static_cast<unsigned long long>(firstSeed), static_cast<unsigned long long>(seed), delivered,
                        commands, capped, failures, std::chrono::duration<double>(now - start).count());
            std::fflush(stdout);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: seeds %llu-%llu, %ld keys delivered, %ld commands checked, %ld seeds stopped by a time cap, "
                "%.1f s, %.0f keys/s\n",
                static_cast<unsigned long long>(firstSeed), static_cast<unsigned long long>(seed - 1), delivered,
                commands, capped, seconds, seconds > 0 ? delivered / seconds : 0.0);
    // Most of each stream must reach the game, or the soak tests little.
    EXPECT_GT(delivered, totalKeys / 2);
}

TEST_F(SoakTest, ASeedGivesTheSameRunEveryTime) {
    const Stream first = makeKeyStream(11, 400);
    const Stream second = makeKeyStream(11, 400);
    ASSERT_EQ(first.script, second.script);
    EXPECT_NE(makeKeyStream(12, 400).script, first.script);

    const RunResult a = runSeed(11, first, RunLimits{});
    const std::string stateA = describeGameState();
    const RunResult b = runSeed(11, second, RunLimits{});
    EXPECT_EQ(a.keysDelivered, b.keysDelivered);
    EXPECT_EQ(a.commands, b.commands);
    EXPECT_GT(a.commands, 0);
    EXPECT_EQ(stateA, describeGameState());
}

// The checks on a 6 x 10 board with four pieces taken by their keys.
class InvariantChecks : public ::testing::Test {
protected:
    void SetUp() override {
        startOnEmptySixByTen();
        markUnreachableGuardBytes();
        plainCommand('1');
        plainCommand('2');
        plainCommand('3');
        plainCommand('6');
    }
    void TearDown() override { resetPlatform(); }
};

TEST_F(InvariantChecks, EachKindOfDamageIsFound) {
    ASSERT_EQ(progCt, 12);
    ASSERT_EQ(checkGameState(), "");

    struct Damage {
        const char* label;
        void (*apply)();
        const char* found;
    };
    const Damage damages[] = {
        {"guard byte", [] { dummy1[0] = 0; }, "guard byte"},
        {"half an entry", [] { progCt = 10; }, "progCt"},
        {"piece listed twice", [] { std::memcpy(progA + 3, progA, 3); }, "listed twice"},
        {"state of a listed piece", [] { nxManA[0] = 'a'; }, "but listed"},
        {"mirror letter without 'w'", [] { progA[9] = 'F' + 12; }, "listed as"},
        {"stray letter", [] { find[5][9] = 'L'; }, "not on the list"},
        {"entry not where drawn", [] { progA[2] = static_cast<unsigned char>(progA[2] + 11); }, "not drawn"},
        {"row-end marker", [] { find[2][10] = '*'; }, "frame cell"},
        {"emptied frame during a search", [] { find[2][10] = '.'; inAuto = 1; }, "frame cell"},
        {"border under the board", [] { find[6][3] = 0; }, "frame cell"},
        {"hole on a plain board", [] { find[5][9] = '+'; }, "no hole"},
        {"snapshot border", [] { LnG[6][0] = '.'; }, "LnG"},
    };
    const CellSpace goodCells = cells;
    unsigned char goodList[108];
    std::memcpy(goodList, progA, sizeof goodList);
    char goodStates[37];
    std::memcpy(goodStates, nxManA, sizeof goodStates);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.label);
        damage.apply();
        const std::string problem = checkGameState();
        EXPECT_NE(problem, "");
        EXPECT_NE(problem.find(damage.found), std::string::npos) << problem;
        cells = goodCells;
        std::memcpy(progA, goodList, sizeof goodList);
        std::memcpy(nxManA, goodStates, sizeof goodStates);
        progCt = 12;
        inAuto = 0;
        ASSERT_EQ(checkGameState(), "");
    }
}

} // namespace
} // namespace vexlor::soak
