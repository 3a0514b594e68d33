// The whole program stores the first 6 x 10 solution: the key script of the
// end-to-end case, run by the real executable, leaves the record's bytes.
#include "library_fixture.h"
#include "support/program.h"

namespace vexlor::testing {
namespace {

TEST_F(LibraryTest, TheProgramStoresTheFirstSolutionAsOneRecord) {
    const std::string script = std::string(VEXLOR_SOURCE_DIR) + "/tests/e2e/library_store_first.keys";
    ASSERT_EQ(runProgram("--headless --keys '" + script + "' --trace run.trace").status, 0);
    EXPECT_EQ(readFile("6X10.SOL"), asRecord(entryBytes(firstSolution6x10(), 10)));
}

} // namespace
} // namespace vexlor::testing
