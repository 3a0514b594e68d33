// The vexlor program's command line: usage, refused options and scripts,
// the guards, and the window's failure without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/program.h"
#include "support/scratch.h"

namespace {

using Result = vexlor::ProgramRun;   // output: standard output and standard error together

// Runs the program in a scratch folder of its own, with `input` on its
// standard input and `environment` before it.
Result run(const std::string& arguments, const std::string& environment = "", const std::string& input = "") {
    vexlor::ScratchFolder folder("vexlor-main");
    folder.enter();
    vexlor::ProgramCall call;
    call.environment = environment;
    call.input = input;
    call.errorsIntoOutput = true;
    return vexlor::runProgram(arguments, call);
}

TEST(CommandLine, HelpAndRefusedArguments) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    } cases[] = {
        {"--help", 0, "--max-virtual-seconds N"},
        {"--frobnicate", 2, "unknown option --frobnicate"},
        {"--headless --keys", 2, "missing value after --keys"},
        {"--headless --max-wall-seconds soon", 2, "bad value soon after --max-wall-seconds (a number above 0)"},
        {"--headless --keys /nonexistent/case.keys", 2, "cannot read key script /nonexistent/case.keys"},
        {"--keys x.keys", 2, "--keys and --screenshot need --headless"},
        {"--version", 0, "vexlor " VEXLOR_VERSION "\n"},
        {"--make-icon 15 icon.png", 2, "bad value 15 after --make-icon (a whole number from 16 to 512)"},
        {"--make-icon 64x icon.png", 2, "bad value 64x after --make-icon (a whole number from 16 to 512)"},
        {"--make-icon 64", 2, "--make-icon needs SIZE and FILE.png"},
        {"--make-icon 64 /nonexistent/icon.png", 1, "cannot write /nonexistent/icon.png"},
        {"--jostrel-match 1", 2, "two contestant levels wanted (0 to 3)"},
        {"--jostrel-match 4 0", 2, "unexpected argument 4"},
        {"--jostrel-match 1 0 --board 12x20", 2, "not a pentomino board: 12x20"},
        {"--jostrel-match 1 0 --rounds 0", 2, "bad value 0 after --rounds (a whole number from 1 to 1000000)"},
        {"--jostrel-match 1 0 --seed x", 2, "bad value x after --seed (a whole number from 0 to 2147483647)"},
        {"--jostrel-match 1 0 --board 8x8 --holes /nonexistent/holes", 1, "/nonexistent/holes"},
    };
    for (const Case& c : cases) {
        Result result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.arguments << ": " << result.output;
    }
    Result usage = run("--frobnicate");
    EXPECT_NE(usage.output.find("usage: vexlor"), std::string::npos);
}

// Self-play prints a line per round and the summary last; a seed gives the
// same rounds again, and a holes picture moves the holes.
TEST(CommandLine, JostrelMatchSummarisesTheRounds) {
    Result first = run("--jostrel-match 1 0 --rounds 4 --seed 7");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("round 4: B (0) starts, A (1) wins with "), std::string::npos) << first.output;
    const size_t summary = first.output.find("1: 4 rounds, ");
    ASSERT_NE(summary, std::string::npos) << first.output;
    EXPECT_NE(first.output.find(" points; 0: 0 rounds, 0 points; think ms: mean ", summary), std::string::npos);
    EXPECT_EQ(first.output.back(), '\n');
    EXPECT_EQ(run("--jostrel-match 1 0 --rounds 4 --seed 7").output.substr(0, summary),
              first.output.substr(0, summary));

    const vexlor::ScratchFolder scratch("vexlor-holes");
    const std::string holes = scratch / "corner-holes.txt";
    std::FILE* file = std::fopen(holes.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("++......\n++......\n........\n........\n........\n........\n........\n........\n", file);
    std::fclose(file);
    Result holed = run("--jostrel-match 2 2 --board 8x8 --rounds 2 --holes " + holes);
    EXPECT_EQ(holed.status, 0) << holed.output;
    EXPECT_NE(holed.output.find("2: "), std::string::npos) << holed.output;
}

TEST(CommandLine, ScriptErrorsAndGuardsFailWithAClearMessage) {
    Result bad = run("--headless --keys -", "", "Q NOSUCHKEY");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("key script line 1: unknown key NOSUCHKEY"), std::string::npos) << bad.output;

    // The game idles in its main loop far past the allowed virtual time.
    Result runaway = run("--headless --keys - --max-virtual-seconds 2", "", "WAIT:60000 x");
    EXPECT_EQ(runaway.status, 3);
    EXPECT_NE(runaway.output.find("more than 2 s of virtual time"), std::string::npos) << runaway.output;
}

TEST(CommandLine, WindowWithoutADisplayReportsAGraphicsError) {
    // The window's default data folder goes under XDG_DATA_HOME, here a
    // scratch folder rather than the home of whoever runs the tests.
    const vexlor::ScratchFolder scratch("vexlor-data-home");
    const std::string dataHome = scratch.path().string();
    Result result = run("", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + dataHome);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("Graphics error: \n "), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/vexlor")) << "the data folder is made first";
}

} // namespace
