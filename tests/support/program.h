// Running the vexlor program itself from a test.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch.h"

namespace vexlor {

struct ProgramRun {
    int status = -1;      // exit status; -1 when the program did not exit by itself
    std::string output;   // standard output (with standard error when asked)
    std::string errors;   // standard error when kept apart
};

struct ProgramCall {
    std::string input;              // standard input
    std::string inputFrom;          // or a shell command whose output is the standard input
    std::string environment;        // words put before the program ("VAR=value", "env -u VAR")
    bool errorsIntoOutput = false;  // standard error joins standard output, in order
};

// Runs the program built with these tests (VEXLOR_BINARY) with `arguments`,
// shell words (a redirection among them wins over the run's own), in the
// current folder, and waits for it to end.
inline ProgramRun runProgram(const std::string& arguments, const ProgramCall& call = {}) {
    ScratchFolder io("vexlor-run");
    const std::string in = io / "stdin", out = io / "stdout", err = io / "stderr";
    std::ofstream(in, std::ios::binary) << call.input;
    // The arguments come after the run's own redirections, so that one they
    // hold (">file") wins, as typed in a shell.
    const std::string source = call.inputFrom.empty() ? "" : call.inputFrom + " | ";
    const std::string input = call.inputFrom.empty() ? " <'" + in + "'" : "";
    const std::string command = source + call.environment + " '" + VEXLOR_BINARY + "'" + input + " >'" + out + "' " +
                                (call.errorsIntoOutput ? "2>&1 " : "2>'" + err + "' ") + arguments;
    const int status = std::system(command.c_str());
    auto text = [](const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    ProgramRun run;
    run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = text(out);
    if (!call.errorsIntoOutput) run.errors = text(err);
    return run;
}

} // namespace vexlor
