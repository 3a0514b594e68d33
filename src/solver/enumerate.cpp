// The --enumerate command: Auto run unattended over a board's whole search
// space, one canonical record per solution, then a summary. Owns no shared
// state; it sets up the board and drives the search through the game state.
#include "solver/enumerate.h"

#include <unistd.h>

#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/boards.h"
#include "core/state.h"
#include "core/placement.h"
#include "screen/designer.h"
#include "solver/fit.h"
#include "solver/search.h"

namespace vexlor {

namespace {

// Built during static initialization and printed after each argument error in enumerateCommand.
const std::string kEnumerateUsage =
    std::string("usage: vexlor --enumerate BOARD [--holes FILE]\n")
    + "  BOARD  " + boardNamesForUsage(false) + " (empty, default holes)\n"
    + "  FILE   the holes as a picture: one line per board row, '+' a hole, '.' a square\n";

// The canonical record of the solution on the board, as Abc puts it, made
// without disturbing the search: Abc sorts the list and loads the active
// piece, so both are put back.
int canonicalRecord(unsigned char* record) {
    // enumerateBoard calls Auto again right after this, so the list, Man, Rot, Rf and Cf are
    // copied first and put back afterwards; left as Abc leaves them, they would change where the
    // next call of Auto resumes.
    unsigned char savedList[sizeof progA];
    std::memcpy(savedList, progA, sizeof progA);
    const unsigned char savedMan = Man;
    const int16_t savedRot = Rot, savedRf = Rf, savedCf = Cf;
    Abc();
    // Each placed piece has a three-byte entry (letter, Rot, position code, as Progress writes
    // them), and there are fF of them. With fF 12 that is 36 bytes, and with CR LF the function
    // returns 38.
    const int entryBytes = 3 * fF;
    std::memcpy(record, progA, static_cast<size_t>(entryBytes));
    record[entryBytes] = 0x0D;
    record[entryBytes + 1] = 0x0A;
    std::memcpy(progA, savedList, sizeof progA);
    Man = savedMan;
    Rot = savedRot;
    Rf = savedRf;
    Cf = savedCf;
    return entryBytes + 2;
}

// Progress line on a terminal: solutions so far and seconds taken.
struct ProgressLine {
    // Set only when stderr is a terminal, so a redirected log gets no carriage-return lines.
    bool enabled = false;
    std::chrono::steady_clock::time_point start, lastShown;
    long solutions = 0;

    void show(bool force) {
        if (!enabled) return;
        const auto now = std::chrono::steady_clock::now();
        // Unforced calls within 500 ms of the last line drawn cost only a clock read. For example,
        // a call at 1.2 s after a line drawn at 0.9 s draws nothing.
        if (!force && now - lastShown < std::chrono::milliseconds(500)) return;
        lastShown = now;
        const double seconds = std::chrono::duration<double>(now - start).count();
        // The leading \r overwrites the previous line in place; enumerateCommand erases it once
        // the run ends.
        std::fprintf(stderr, "\r%ld solutions so far, %.0f s", solutions, seconds);
        std::fflush(stderr);
    }
};
ProgressLine progressLine;

// A plain function, because searchProgress is set to a function pointer and not to a capturing
// lambda.
void showProgress() { progressLine.show(false); }

} // namespace

bool loadHolesPicture(const std::string& text, std::string* error) {
    // The board's holes take count consecutive slots from start; the picture's holes fill them in
    // reading order.
    const int start = holeRangeStart();
    const int count = holeRangeCount();
    if (count <= 0) {
        *error = "this board has no holes to move";
        return false;
    }
    std::vector<std::pair<int, int>> holes;
    std::istringstream lines(text);
    std::string line;
    int row = 0;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Strips the CR from CRLF line endings, which would otherwise fail the length check by
        // one.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Tested before the length check, so an extra row is reported as too many rows.
        if (row >= rm) {
            *error = "holes file: more than " + std::to_string(rm) + " board rows (line " + std::to_string(lineNumber) + ")";
            return false;
        }
        if (static_cast<int>(line.size()) != cm) {
            *error = "holes file: line " + std::to_string(lineNumber) + " is not " + std::to_string(cm) + " squares long";
            return false;
        }
        for (int col = 0; col < cm; ++col) {
            if (line[col] == '+') {
                holes.emplace_back(row, col);
            } else if (line[col] != '.') {
                *error = "holes file: line " + std::to_string(lineNumber) + " holds something other than '+' and '.'";
                return false;
            }
        }
        ++row;
    }
    if (row != rm) {
        *error = "holes file: " + std::to_string(row) + " board rows, the board has " + std::to_string(rm);
        return false;
    }
    if (static_cast<int>(holes.size()) != count) {
        *error = "holes file: " + std::to_string(holes.size()) + " holes, the board has " + std::to_string(count);
        return false;
    }
    // setHole runs only after every check has passed, so a rejected picture leaves the board's
    // default holes in place. Example: with start 12 and 4 holes, the top-left '+' goes to slot 12
    // and the last to slot 15.
    for (int i = 0; i < count; ++i) setHole(start + i, holes[i].first, holes[i].second);
    return true;
}

bool applyBoardWithHoles(const BoardSpec& board, const char* holesFile, std::string* error) {
    // Applied first, because the picture is measured against this board's rm, cm and hole range.
    applyBoard(board);
    if (holesFile == nullptr) return true;
    std::string text;
    return readHolesFile(holesFile, &text, error) && loadHolesPicture(text, error);
}

EnumerationResult enumerateBoard(const std::function<void(const unsigned char* record, int length)>& onSolution) {
    EnumerationResult result;
    // fitTestCount keeps counting across calls, so this run's tests are its difference from the
    // value here.
    const uint64_t fitTestsBefore = fitTestCount;
    // Both flags are restored at the end, so the caller's settings survive the run.
    const bool wasUnattended = unattendedSearch;
    const signed char wasSaving = ssave;
    unattendedSearch = true;
    ssave = 1;  // past every solution, as the screen saver goes on
    zF = 0;
    for (int32_t& count : got) count = 0;
    // With gF quiet, OLapChk only counts the empty squares into dotTot, without restoring the grid
    // from LnG when the count is no multiple of the piece size. It then leaves gF at kSignalNone
    // for the search's fit tests.
    gF = kSignalQuiet;
    OLapChk();
    // Islands and quickTrial apply the island test only while inAuto is 1.
    inAuto = 1;
    unsigned char record[sizeof progA + 2];
    for (;;) {
        Auto();
        // After Auto returns, a found solution is told apart from the end of the search space by
        // this flag and by dotTot being zero.
        if (searchExhausted) {
            result.exhausted = true;
            break;
        }
        if (dotTot != 0) break;  // nothing fitted at all
        ++result.solutions;
        const int length = canonicalRecord(record);
        if (onSolution) onSolution(record, length);
        dotTot = 1;  // go on from the solution just found
    }
    inAuto = 0;
    unattendedSearch = wasUnattended;
    ssave = wasSaving;
    result.fitTests = fitTestCount - fitTestsBefore;
    return result;
}

int enumerateCommand(int argc, char** argv) {
    const char* boardName = nullptr;
    const char* holesFile = nullptr;
    // "--holes" takes the next argument, and the first argument not starting with '-' is the board
    // name. Anything else fails with status 2: a second name, an unknown option, or "--holes"
    // given last.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--holes") == 0 && i + 1 < argc) {
            holesFile = argv[++i];
        } else if (boardName == nullptr && argv[i][0] != '-') {
            boardName = argv[i];
        } else {
            std::fprintf(stderr, "vexlor: unexpected argument %s\n%s", argv[i], kEnumerateUsage.c_str());
            return 2;
        }
    }
    const BoardSpec* board = boardName != nullptr ? boardByName(boardName) : nullptr;
    if (board == nullptr) {
        std::fprintf(stderr, "vexlor: %s%s\n%s", boardName ? "unknown board " : "no board named",
                     boardName ? boardName : "", kEnumerateUsage.c_str());
        return 2;
    }

    std::string error;
    if (!applyBoardWithHoles(*board, holesFile, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    Holes(1);

    progressLine.enabled = isatty(STDERR_FILENO) != 0;
    progressLine.start = progressLine.lastShown = std::chrono::steady_clock::now();
    // Set only for this run and cleared after it, so showProgress is called only during the
    // enumeration.
    searchProgress = showProgress;
    const auto start = std::chrono::steady_clock::now();
    const EnumerationResult result = enumerateBoard([](const unsigned char* record, int length) {
        // Each byte becomes two hex digits; snprintf's NUL after the last pair ends the string.
        // Example: a 38-byte record prints 76 characters.
        char line[2 * (sizeof progA + 2) + 2];
        for (int i = 0; i < length; ++i) std::snprintf(line + 2 * i, 3, "%02x", record[i]);
        std::puts(line);
        ++progressLine.solutions;
        progressLine.show(false);
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    searchProgress = nullptr;
    // \r with \033[K erases the progress line so the summary starts on a clean line.
    if (progressLine.enabled) std::fputs("\r\033[K", stderr);
    // Reached when the loop stopped on a nonzero dotTot; the summary still follows and the status
    // stays 0.
    if (!result.exhausted) std::fprintf(stderr, "vexlor: Board is way weird: no piece fits anywhere\n");
    std::printf("%ld solutions, %llu fit tests, %.2f seconds\n", result.solutions,
                static_cast<unsigned long long>(result.fitTests), seconds);
    std::fflush(stdout);
    return 0;
}

bool readHolesFile(const char* path, std::string* text, std::string* error) {
    std::error_code ignored;
    // With an error_code nothing throws: a missing path reads as false here, and the open below
    // reports it.
    if (std::filesystem::is_directory(path, ignored)) {
        *error = std::string("holes file ") + path + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = std::string("cannot open ") + path;
        return false;
    }
    constexpr size_t kMaxBytes = 64 * 1024;  // a picture is a few hundred bytes
    // Reading one byte more than the limit tells a file of exactly 64 KiB from a longer one: a
    // gcount above kMaxBytes means there was more.
    std::vector<char> buffer(kMaxBytes + 1);
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const size_t got = static_cast<size_t>(in.gcount());
    if (got > kMaxBytes) {
        *error = std::string("holes picture too long: ") + path;
        return false;
    }
    text->assign(buffer.data(), got);
    return true;
}

} // namespace vexlor
