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
#include "support/session.h"
#include "support/scratch.h"

namespace vexlor::soak {
namespace {

TEST(NothingLost, ADeviceInPlaceOfTheLibraryIsRefusedNotReadForEver) {
    ScratchFolder folder("vexlor-lost");
    folder.enter();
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
        options.maxWallSeconds = 20;
        ASSERT_TRUE(startScript("Y", options));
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
}

} // namespace
} // namespace vexlor::soak

namespace vexlor::soak {
namespace {

// Found by fuzz_solfile_browse: the browser's "Viewing a thru b" line added
// the page size to a solution number near the top of its range.
TEST(FuzzRegression, BrowsingFromTheLastSolutionNumberLeavesTheBoardAlone) {
    startOnEmptySixByTen();
    ASSERT_TRUE(startScript("H ESC"));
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
