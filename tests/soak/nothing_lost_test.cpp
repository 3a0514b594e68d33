// Files and numbers from outside: a device in a library's place is refused
// at once, and the browser copes with the largest solution number.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/boards.h"
#include "core/state.h"
#include "library/solfile.h"
#include "library/solmode.h"
#include "platform/session.h"
#include "screen/render.h"
#include "soak/invariants.h"

namespace vexlor::soak {
namespace {

TEST(NothingLost, ADeviceInPlaceOfTheLibraryIsRefusedNotReadForEver) {
    const std::filesystem::path previous = std::filesystem::current_path();
    char folder[] = "/tmp/vexlor-lost-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::filesystem::current_path(folder);
    for (const char* device : {"/dev/zero", "/dev/full", "/dev/null"}) {
        SCOPED_TRACE(device);
        startOnEmptySixByTen();
        std::memcpy(nxManA, "uuuuuvuvvvvv", 12);
        for (int i = 0; i < 12; ++i) {
            progA[3 * i] = static_cast<unsigned char>('A' + i);
            progA[3 * i + 1] = 1;
            progA[3 * i + 2] = static_cast<unsigned char>(i + 1);
        }
        progCt = 36;
        std::filesystem::remove("6X10.SOL");
        std::filesystem::create_symlink(device, "6X10.SOL");
        HeadlessOptions options;
        options.scriptText = "Y";
        options.maxWallSeconds = 20;
        std::string error;
        ASSERT_TRUE(startHeadlessSession(options, &error)) << error;
        int result = -1;
        try {
            result = SolWrite();
        } catch (const RunEnded&) {
        }
        EXPECT_EQ(result, 1);
        EXPECT_STREQ(lastMessage, "Cannot open [6X10].SOL file");
        EXPECT_EQ(pendingScriptTokens(), 2);   // no question was asked
    }
    resetPlatform();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace vexlor::soak

namespace vexlor::soak {
namespace {

// Found by fuzz_solfile_browse: the browser's "Viewing a thru b" line added
// the page size to a solution number near the top of its range.
TEST(FuzzRegression, BrowsingFromTheLastSolutionNumberLeavesTheBoardAlone) {
    startOnEmptySixByTen();
    HeadlessOptions options;
    options.scriptText = "H ESC";
    std::string error;
    ASSERT_TRUE(startHeadlessSession(options, &error)) << error;
    const CellSpace before = cells;
    solNum = 2147483646;
    solutionsMode();
    EXPECT_EQ(solNum, 2147483646);
    EXPECT_EQ(std::memcmp(&cells, &before, offsetof(CellSpace, LnG)), 0);
    EXPECT_EQ(pendingScriptTokens(), 1);
    resetPlatform();
}

} // namespace
} // namespace vexlor::soak
