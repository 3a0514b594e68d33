// vexlor: the game in a window, or headless for tests and scripts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dump.h"
#include "core/numbers.h"
#include "effects/icon.h"
#include "games/jostrel_book_maker.h"
#include "games/jostrel_match.h"
#include "library/count.h"
#include "library/datafolder.h"
#include "library/libmaker.h"
#include "platform/image.h"
#include "platform/session.h"
#include "platform/trace.h"
#include "shell/mainloop.h"
#include "solver/enumerate.h"

namespace {

// Printed to standard output by --help, and after the problem line on standard error for every
// usage error.
const char kUsage[] =
    "usage: vexlor                      play in a window\n"
    "       vexlor --headless [options] play without a window, on a virtual clock\n"
    "       vexlor --enumerate ARGS...  count a board's search space (headless)\n"
    "       vexlor --make-library BOARD [--holes FILE [--record N]] [--out FILE] [--replace]\n"
    "                    [--solutions N] [--seed S]  write a board's standard solution library\n"
    "       vexlor --count BOARD [--holes FILE] [--threads N]\n"
    "                                   count every solution of a pentomino layout\n"
    "       vexlor --jostrel-match A B [--board BOARD] [--holes FILE] [--rounds N] [--seed S]\n"
    "                                   Jostrel rounds between computer contestants 0 to 3\n"
    "       vexlor --jostrel-book BOARD [--holes FILE] [--nodes N] [--moves M] [--replies R]\n"
    "                    [--openings K] [--out FILE]  prove a board's Jostrel openings into its book\n"
    "       vexlor --make-icon SIZE FILE.png  draw the game's icon, SIZE x SIZE pixels (16-512)\n"
    "       vexlor --version\n"
    "       vexlor --help\n"
    "headless options:\n"
    "  --keys FILE                 key script (- reads standard input)\n"
    "  --screenshot FILE.png       screenshot when the run ends\n"
    "  --dump FILE                 state dump when the run ends\n"
    "  --trace FILE                messages, sounds and keys as they happen\n"
    "  --max-virtual-seconds N     stop a runaway run after N s of virtual time (default 86400)\n"
    "  --max-wall-seconds N        stop a runaway run after N s of real time (default 300)\n"
    "window options: --trace FILE and --dump FILE work there too.\n"
    "  --keybar                    show the key bar (ESC, ENTER, Y, N, F1-F4, ALT+A, X, B, K,\n"
    "                              digits, S D F G, arrows) below the screen from the start\n"
    "  --no-keybar                 never show it (by default the first mouse click shows it)\n"
    "both: --data-dir DIR  keep the game's files in DIR (made when missing and given\n"
    "                      the shipped libraries it lacks; no file in it is replaced)\n";

int usageError(const char* problem, const char* argument) {
    // `argument` is appended right after `problem`, so callers whose message is already whole pass
    // "". The 2 returned is the same status a failed headless start or a failed output gives.
    std::fprintf(stderr, "vexlor: %s%s\n%s", problem, argument, kUsage);
    return 2;
}

// Runs the game until it returns or the platform ends the run. A run whose
// screenshot, dump or trace could not be written fails like a script error.
int runToEnd(int (*body)(int, char**), int argc, char** argv) {
    int status;
    try {
        // finishSession runs only when the body returns normally; a RunEnded thrown by the
        // platform brings its own status instead.
        status = body(argc, argv);
        vexlor::finishSession();
    } catch (const vexlor::RunEnded& ended) {
        status = ended.status;
    }
    // Only a clean run is turned into a failure when a screenshot, dump or trace could not be
    // written; a non-zero status from the body is kept as it is.
    if (status == 0 && vexlor::outputFailed()) status = 2;
    return status;
}

// Adapts runGame to the body signature runToEnd takes; the arguments are not used.
int runGameBody(int, char**) { return vexlor::runGame(); }

// Output paths named before --data-dir moves the working directory keep
// meaning what they meant where the program was started.
void anchorPath(std::string* path) {
    // "-" is kept as written because it names standard input for --keys, not a file.
    if (path->empty() || *path == "-") return;
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(*path, ignored);
    // If absolute fails it returns an empty path, and the path given on the command line is kept.
    if (!absolute.empty()) *path = absolute.string();
}

// The commands that run without a player: the rest of the command line is theirs.
struct ToolCommand {
    const char* option;
    int (*body)(int, char**);
};
// main checks these before --headless and returns from the tool, so everything after the tool's
// option on the command line belongs to the tool.
const ToolCommand kToolCommands[] = {
    {"--enumerate", vexlor::enumerateCommand},
    {"--make-library", vexlor::makeLibraryCommand},
    {"--count", vexlor::countCommand},
    {"--jostrel-match", vexlor::jostrelMatchCommand},
    {"--jostrel-book", vexlor::jostrelBookCommand},
};

// Runs a tool command on a fresh headless session with no key script.
int runTool(int (*body)(int, char**), int argc, char** argv) {
    std::string error;
    // Default options give no key script and no outputs, so a tool runs with no player input.
    if (!vexlor::startHeadlessSession(vexlor::HeadlessOptions{}, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 2;
    }
    return runToEnd(body, argc, argv);
}

bool enterDataFolder(const std::string& folder, const char* argv0) {
    std::vector<std::string> copied, warnings;
    std::string error;
    const bool entered =
        vexlor::openDataFolder(folder, vexlor::shippedLibraryFolder(argv0), &copied, &warnings, &error);
    // Warnings are printed even when the folder could not be entered.
    for (const std::string& warning : warnings) std::fprintf(stderr, "vexlor: %s\n", warning.c_str());
    if (!entered) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return false;
    }
    if (!copied.empty()) {
        std::string names;
        // Names are joined by single spaces: copied {"x", "y"} gives "x y".
        for (const std::string& name : copied) names += (names.empty() ? "" : " ") + name;
        std::fprintf(stderr, "vexlor: %s added to %s\n", names.c_str(), folder.c_str());
    }
    return true;
}

// vexlor --make-icon SIZE FILE.png
int makeIconCommand(int argc, char** argv) {
    // argc counts only the words after --make-icon, so anything besides SIZE and FILE.png, extra
    // options included, is refused.
    if (argc != 2) return usageError("--make-icon needs SIZE and FILE.png", "");
    long size = 0;
    // badWholeNumber builds the whole message, hence the empty argument.
    if (!vexlor::parseWholeNumber(argv[0], vexlor::kIconMinSize, vexlor::kIconMaxSize, &size))
        return usageError(vexlor::badWholeNumber("--make-icon", argv[0], vexlor::kIconMinSize, vexlor::kIconMaxSize).c_str(), "");
    const std::vector<uint8_t> icon = vexlor::drawIcon(static_cast<int>(size));
    std::string error;
    if (!vexlor::writePng(argv[1], static_cast<int>(size), static_cast<int>(size), true, icon.data(), &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        // A file that cannot be written exits with 1, not the usage status 2.
        return 1;
    }
    return 0;
}

#ifdef VEXLOR_WITH_SDL
// The window's files live in the player's data folder unless --data-dir
// says otherwise (a menu starts the game in the home folder). Without a
// home folder the game stays where it was started.
bool enterPlayerDataFolder(vexlor::WindowOptions* options, const char* argv0) {
    const std::string folder = vexlor::playerDataFolder();
    // An empty name means there is no home folder; the files stay in the starting directory.
    if (folder.empty()) return true;
    // Only trace and dump need anchoring here, since main has already refused --keys and
    // --screenshot without --headless.
    anchorPath(&options->traceFile);
    anchorPath(&options->dumpFile);
    return enterDataFolder(folder, argv0);
}
#endif

} // namespace

int main(int argc, char** argv) {
    // Registered before any session starts, so a --dump at the end of either kind of run has a
    // writer.
    vexlor::setDumpWriter(vexlor::writeStateDump);
    bool headless = false;
    vexlor::HeadlessOptions headlessOptions;
    vexlor::WindowOptions windowOptions;
    std::string dataFolder;
    bool keyBarChosen = false;

    // --help, --version, --make-icon and the tool options return as soon as they are met, so later
    // words on the line are never checked.
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        // Whether a next word exists; read only by the options that take a value.
        bool hasValue = i + 1 < argc;
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(option, "--version") == 0) {
            std::puts("vexlor " VEXLOR_VERSION);
            return 0;
        }
        if (std::strcmp(option, "--make-icon") == 0) return makeIconCommand(argc - i - 1, argv + i + 1);
        for (const ToolCommand& command : kToolCommands)
            if (std::strcmp(option, command.option) == 0) return runTool(command.body, argc - i - 1, argv + i + 1);
        if (std::strcmp(option, "--headless") == 0) {
            headless = true;
            continue;
        }
        if (std::strcmp(option, "--keybar") == 0 || std::strcmp(option, "--no-keybar") == 0) {
            keyBarChosen = true;
            // option[2] is the letter after "--": 'k' for --keybar, 'n' for --no-keybar. When both
            // are given, the later one wins.
            windowOptions.keyBar = option[2] == 'k' ? vexlor::WindowOptions::KeyBar::Always
                                                    : vexlor::WindowOptions::KeyBar::Never;
            continue;
        }
        // Each value option sets exactly one of these: a string slot or a seconds slot.
        std::string* text = nullptr;
        double* seconds = nullptr;
        if (std::strcmp(option, "--data-dir") == 0) text = &dataFolder;
        else if (std::strcmp(option, "--keys") == 0) text = &headlessOptions.keysFile;
        else if (std::strcmp(option, "--screenshot") == 0) text = &headlessOptions.screenshotFile;
        else if (std::strcmp(option, "--dump") == 0) text = &headlessOptions.dumpFile;
        else if (std::strcmp(option, "--trace") == 0) text = &headlessOptions.traceFile;
        else if (std::strcmp(option, "--max-virtual-seconds") == 0) seconds = &headlessOptions.maxVirtualSeconds;
        else if (std::strcmp(option, "--max-wall-seconds") == 0) seconds = &headlessOptions.maxWallSeconds;
        else return usageError("unknown option ", option);
        // A value option as the last word is an error instead of a read past argv.
        if (!hasValue) return usageError("missing value after ", option);
        ++i;
        // A repeated option overwrites the earlier value.
        if (text != nullptr) *text = argv[i];
        else if (!vexlor::parsePositiveNumber(argv[i], seconds)) return usageError(vexlor::badPositiveNumber(option, argv[i]).c_str(), "");
    }

    if (!dataFolder.empty()) {
        // These paths are made absolute first, because entering the data folder changes the
        // working directory and relative paths would otherwise point inside it.
        for (std::string* path : {&headlessOptions.keysFile, &headlessOptions.screenshotFile,
                                  &headlessOptions.dumpFile, &headlessOptions.traceFile})
            anchorPath(path);
        if (!enterDataFolder(dataFolder, argv[0])) return 1;
    }

    std::string error;
    // The key bar belongs to the window only, so choosing it together with --headless is a usage
    // error.
    if (headless && keyBarChosen) return usageError("--keybar and --no-keybar are for the window", "");
    if (headless) {
        if (!vexlor::startHeadlessSession(headlessOptions, &error)) {
            std::fprintf(stderr, "vexlor: %s\n", error.c_str());
            return 2;
        }
        // runGame reads nothing from argc and argv; they are passed only to fit runToEnd.
        return runToEnd(runGameBody, argc, argv);
    }
    // The window has no key script or final screenshot; trace and dump carry over to it below.
    if (!headlessOptions.keysFile.empty() || !headlessOptions.screenshotFile.empty())
        return usageError("--keys and --screenshot need --headless", "");
    windowOptions.traceFile = headlessOptions.traceFile;
    windowOptions.dumpFile = headlessOptions.dumpFile;
#ifdef VEXLOR_WITH_SDL
    // The player's folder is used only when --data-dir was not given; an explicit folder was
    // already entered above.
    if (dataFolder.empty() && !enterPlayerDataFolder(&windowOptions, argv[0])) return 1;
    // One icon image is drawn for each size in kWindowIconSizes and handed to the window.
    for (const int size : vexlor::kWindowIconSizes) windowOptions.icons.push_back({size, vexlor::drawIcon(size)});
    if (!vexlor::startWindowSession(windowOptions, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        // A window that fails to start exits with 1, whereas a failed headless start exits with 2.
        return 1;
    }
    return runToEnd(runGameBody, argc, argv);
#else
    // Without SDL a plain run has no window to open, so only the headless and tool commands work.
    std::fprintf(stderr, "vexlor: built without the SDL window; use --headless\n");
    return 1;
#endif
}
