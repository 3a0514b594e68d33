// The key-stream soak: seeded random key streams through the real main loop,
// every invariant checked after every command; and the checks themselves
// shown to catch each kind of damage.
//
// The test suite runs fixed seeds (below). The long run is the same test with
// more keys (see HACKING.md): VEXLOR_SOAK_KEYS total keys, VEXLOR_SOAK_FIRST_SEED,
// VEXLOR_SOAK_KEYS_PER_SEED, VEXLOR_SOAK_WALL_PER_SEED (seconds),
// VEXLOR_SOAK_OUT (where a failing seed's folder is saved, default /tmp),
// VEXLOR_SOAK_PROGRESS (seconds between progress lines; none by default).
// VEXLOR_SOAK_REPLAY=FOLDER runs one saved folder instead.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// The test command's soak: seeds 1 to 140, so that each board (seed % 7)
// is played twenty times, the holed ones each with holes moved in the
// designer; about a minute in the optimised build. A key costs about five
// times as much under the sanitizers, so there it plays the first 28 seeds.
#if defined(__SANITIZE_ADDRESS__)
#define VEXLOR_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXLOR_SOAK_SANITIZED 1
#endif
#endif
#ifdef VEXLOR_SOAK_SANITIZED
constexpr long kDefaultSeeds = 28;
#else
constexpr long kDefaultSeeds = 140;
#endif
constexpr long kDefaultKeysPerSeed = 1500;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && value > 0) ? value : fallback;
}

namespace fs = std::filesystem;

// A failing seed's folder: its key script, the files it started with, and
// the failure as reported.
constexpr const char* kKeysFile = "keys";
constexpr const char* kFilesFolder = "files";
constexpr const char* kFailureFile = "failure.txt";

std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything seed `seed` set up, saved under `outFolder` so that it replays
// alone (VEXLOR_SOAK_REPLAY). Returns the folder.
fs::path saveSeedFolder(const fs::path& outFolder, uint64_t seed, const Stream& stream, const std::string& failure) {
    const fs::path folder = outFolder / ("vexlor-soak-seed-" + std::to_string(seed));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder / kFilesFolder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder / kFilesFolder);
    writeStartingFiles(seed);
    fs::current_path(previous);
    std::ofstream(folder / kKeysFile) << "# soak seed " << seed << ", " << stream.keys << " keys\n" << stream.script;
    std::ofstream(folder / kFailureFile) << failure;
    return folder;
}

// Runs each seed in a fresh scratch folder holding its starting files.
class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        char folder[] = "/tmp/vexlor-soak-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        scratch_ = folder;
    }
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
        resetPlatform();
    }

    // Runs `stream` in a scratch folder that `setUpFiles` fills first.
    template <typename SetUpFiles>
    RunResult runIn(const std::string& name, SetUpFiles setUpFiles, const Stream& stream, const RunLimits& limits) {
        const fs::path folder = scratch_ / name;
        fs::create_directories(folder);
        fs::current_path(folder);
        setUpFiles();
        RunResult result = runStream(stream, limits);
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return result;
    }

    RunResult runSeed(uint64_t seed, const Stream& stream, const RunLimits& limits) {
        return runIn("seed-" + std::to_string(seed), [seed] { writeStartingFiles(seed); }, stream, limits);
    }

    // A saved folder's script from a copy of its starting files; the copy
    // keeps the folder as it was saved.
    RunResult runSavedFolder(const fs::path& folder, const RunLimits& limits) {
        Stream stream;
        stream.script = readWholeFile(folder / kKeysFile);
        stream.keys = countKeyTokens(stream.script);
        const fs::path files = fs::absolute(folder / kFilesFolder);
        return runIn("replay", [&] { fs::copy(files, ".", fs::copy_options::recursive); }, stream, limits);
    }

    fs::path previous_, scratch_;
};

// The report of a failing run, the same for the soak and for its replay.
std::string failureReport(const std::string& name, const RunResult& result) {
    return name + ": after " + std::to_string(result.keysDelivered) + " keys (" + std::to_string(result.commands) +
           " commands):\n" + result.failure;
}

TEST_F(SoakTest, RandomKeyStreamsKeepEveryInvariant) {
    RunLimits limits;
    limits.maxWallSeconds = static_cast<double>(envNumber("VEXLOR_SOAK_WALL_PER_SEED", 60));
    if (const char* replay = std::getenv("VEXLOR_SOAK_REPLAY")) {
        // The screen, state and trace at the failure go into the folder too.
        const fs::path folder = fs::absolute(replay);
        limits.screenshotFile = (folder / "replay.png").string();
        limits.dumpFile = (folder / "replay.dump").string();
        limits.traceFile = (folder / "replay.trace").string();
        const RunResult result = runSavedFolder(folder, limits);
        std::printf("soak replay of %s: %ld keys delivered, %ld commands checked\n", replay, result.keysDelivered,
                    result.commands);
        if (!result.failure.empty())
            ADD_FAILURE() << failureReport(folder.filename().string(), result);
        return;
    }
    const long perSeed = envNumber("VEXLOR_SOAK_KEYS_PER_SEED", kDefaultKeysPerSeed);
    const long totalKeys = envNumber("VEXLOR_SOAK_KEYS", kDefaultSeeds * perSeed);
    const uint64_t firstSeed = static_cast<uint64_t>(envNumber("VEXLOR_SOAK_FIRST_SEED", 1));
    const fs::path outFolder = std::getenv("VEXLOR_SOAK_OUT") ? std::getenv("VEXLOR_SOAK_OUT") : "/tmp";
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
        if (result.status == 3) {
            // Nothing after the cap was tested: saved to be looked at, not failed.
            ++capped;
            const std::string name = "vexlor-soak-seed-" + std::to_string(seed);
            const fs::path folder = saveSeedFolder(outFolder, seed, stream, name + ": stopped by a time cap\n");
            std::printf("soak: seed %llu stopped by a time cap after %ld keys, saved in %s\n",
                        static_cast<unsigned long long>(seed), result.keysDelivered, folder.c_str());
        }
        if (!result.failure.empty()) {
            ++failures;
            const std::string report = failureReport("vexlor-soak-seed-" + std::to_string(seed), result);
            const fs::path folder = saveSeedFolder(outFolder, seed, stream, report);
            ADD_FAILURE() << report << "saved in " << folder.string() << "; replay alone with VEXLOR_SOAK_REPLAY="
                          << folder.string() << " test_soak --gtest_filter=SoakTest.RandomKeyStreamsKeepEveryInvariant";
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

// A seed's saved folder replays alone: the same keys, commands and end
// state as the seed's own run, which its starting files steer.
TEST_F(SoakTest, ASavedFolderReplaysTheSeedAlone) {
    const uint64_t seed = 11;   // a seed whose run its starting files change
    const Stream stream = makeKeyStream(seed, 600);
    EXPECT_EQ(countKeyTokens(stream.script), stream.keys);
    const RunResult generated = runSeed(seed, stream, RunLimits{});
    const std::string generatedState = describeGameState();
    const fs::path folder = saveSeedFolder(scratch_, seed, stream, "");
    const RunResult replayed = runSavedFolder(folder, RunLimits{});
    EXPECT_EQ(replayed.keysDelivered, generated.keysDelivered);
    EXPECT_EQ(replayed.commands, generated.commands);
    EXPECT_EQ(describeGameState(), generatedState);

    runIn("bare", [] {}, stream, RunLimits{});
    EXPECT_NE(describeGameState(), generatedState) << "the script alone, without its starting files";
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
        {"emptied row-end marker", [] { find[2][10] = '.'; }, "frame cell"},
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
