// The vexlor program's command line: usage, refused options and scripts,
// outputs that cannot be written, the guards, and the window's failure
// without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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
        {"--jostrel-book", 2, "not a pentomino board: (none)"},
        {"--jostrel-book 12x20", 2, "not a pentomino board: 12x20"},
        {"--jostrel-book 6x10 --nodes 0", 2, "bad value 0 after --nodes"},
        {"--jostrel-book 6x10 --moves 1 --nodes 10 --out /nonexistent/6X10.JOS", 1, "cannot write /nonexistent/6X10.JOS"},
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

// The book command proves the first moves it is given and writes a book
// file with a line per proven position, and one for its opening when asked
// to settle replies, for the board with its holes.
TEST(CommandLine, JostrelBookWritesWhatItProved) {
    const vexlor::ScratchFolder scratch("vexlor-books");
    const std::string book = scratch / "3X20.JOS";
    Result result = run("--jostrel-book 3x20 --nodes 2000 --moves 3 --out " + book);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("first move 3 of 3: "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(book + ": "), std::string::npos) << result.output;
    std::ifstream file(book);
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first, "vexlor jostrel book 2");

    // With replies asked for, the book names an opening among the open first moves.
    const std::string opened = scratch / "3X20-opened.JOS";
    result = run("--jostrel-book 3x20 --nodes 2000 --moves 2 --replies 2 --openings 2 --out " + opened);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("of its 2 likeliest replies"), std::string::npos) << result.output;
    std::ifstream openedFile(opened);
    std::string line;
    int openings = 0;
    while (std::getline(openedFile, line)) openings += line.find(" O ") != std::string::npos;
    EXPECT_EQ(openings, 1) << result.output;

    // A holed board's book is made for the board with its holes.
    const std::string holed = scratch / "8X8.JOS";
    ASSERT_EQ(run("--jostrel-book 8x8 --nodes 10 --moves 1 --out " + holed).status, 0);
    std::ifstream holedFile(holed);
    std::string header;
    std::getline(holedFile, header);
    std::getline(holedFile, header);
    EXPECT_EQ(header.rfind("board 8X8 squares 60 ", 0), 0u) << header;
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

// Every output a run was asked for must be written, or the run fails with a
// message; a key script must be a file (or a pipe) of at most 4 MB.
TEST(CommandLine, UnwritableOutputsAndUnfitScriptsFailWithAMessage) {
    vexlor::ScratchFolder folder("vexlor-outputs");
    folder.enter();
    const std::string dir = folder.path().string() + "/";
    const size_t limit = 4 * 1024 * 1024;
    std::filesystem::create_directory(dir + "scripts.d");
    for (const auto& [file, size] : {std::pair{"limit.keys", limit}, std::pair{"over.keys", limit + 1}}) {
        std::FILE* out = std::fopen((dir + file).c_str(), "w");
        ASSERT_NE(out, nullptr);
        const std::string blanks(size, ' ');
        std::fwrite(blanks.data(), 1, blanks.size(), out);
        std::fclose(out);
    }
    struct Case {
        const char* input;      // the shell's standard input for the run
        const char* arguments;
        int status;
        const char* says;       // on standard error ("" for a clean run)
    } cases[] = {
        {"echo SPACE", "--headless --keys - --screenshot /dev/full", 2, "error writing screenshot /dev/full"},
        {"echo SPACE", "--headless --keys - --screenshot /nonexistent/end.png", 2,
         "cannot write screenshot /nonexistent/end.png: No such file or directory"},
        {"echo SPACE", "--headless --keys - --dump /dev/full", 2, "error writing dump file /dev/full"},
        {"echo SPACE", "--headless --keys - --dump /nonexistent/end.dump", 2,
         "cannot write dump file /nonexistent/end.dump: No such file or directory"},
        {"echo SPACE", "--headless --keys - --trace /dev/full", 2,
         "error writing trace file /dev/full: No space left on device"},
        {"echo SPACE", "--headless --keys - --trace /nonexistent/run.trace", 2,
         "cannot write trace file /nonexistent/run.trace: No such file or directory"},
        {"echo SPACE SHOT:/dev/full x", "--headless --keys -", 2, "error writing screenshot /dev/full"},
        {"echo SPACE DUMP:/nonexistent/mid.dump x", "--headless --keys -", 2,
         "cannot write dump file /nonexistent/mid.dump: No such file or directory"},
        {"true", "--headless --keys scripts.d", 2, "key script scripts.d is a folder, not a file"},
        {"true", "--headless --keys /dev/zero", 2, "key script /dev/zero is a device, not a file"},
        {"cat /dev/zero", "--headless --keys -", 2, "key script on standard input is longer than 4 MB"},
        {"true", "--headless --keys over.keys", 2, "key script over.keys is longer than 4 MB"},
        {"true", "--headless --keys limit.keys", 0, ""},
        {"echo SPACE", "--headless --keys /dev/stdin --dump end.dump", 0, ""},  // a pipe is read like a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " | vexlor " + c.arguments);
        vexlor::ProgramCall call;
        call.inputFrom = c.input;
        call.errorsIntoOutput = true;
        Result result = vexlor::runProgram(c.arguments, call);
        EXPECT_EQ(result.status, c.status) << result.output;
        if (*c.says != '\0') EXPECT_NE(result.output.find(std::string("vexlor: ") + c.says), std::string::npos) << result.output;
        else EXPECT_EQ(result.output, "");
    }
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
