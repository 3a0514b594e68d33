// The soak's seeded key-script generator, its starting files and its runs of
// runGame on the headless session with the invariant hook installed. Owns the
// generator tables and the counters of the run in progress.
#include "soak/keystream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "core/boards.h"
#include "core/dump.h"
#include "core/state.h"
#include "games/rugged.h"
#include "platform/session.h"
#include "platform/trace.h"
#include "shell/mainloop.h"
#include "soak/invariants.h"
#include "support/session.h"

namespace vexlor::soak {

namespace {

using Random = std::mt19937_64;

int below(Random& random, int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); }
bool chance(Random& random, int percent) { return below(random, 100) < percent; }
template <typename T, size_t N>
const T& pick(Random& random, const T (&items)[N]) { return items[below(random, static_cast<int>(N))]; }

// Tokens of one printable character; the script's own syntax characters by name.
std::string charToken(unsigned char c) {
    switch (c) {
    case '#': return "HASH";
    case '"': return "DQUOTE";
    case ' ': return "SPACE";
    default: return std::string(1, static_cast<char>(c));
    }
}

const char* const kPieceKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "/"};
const char* const kShiftedKeys[] = {"!", "@", "HASH", "$", "%", "^", "&", "*", "(", ")", "_", "+"};
const char* const kCtrlKeypad[] = {"CTRL+KP1", "CTRL+KP2", "CTRL+KP3", "CTRL+KP4", "CTRL+KP5", "CTRL+KP6",
                                   "CTRL+KP7", "CTRL+KP8", "CTRL+KP9", "CTRL+KP0", "CTRL+KPMINUS", "CTRL+KPSLASH"};
const char* const kArrows[] = {"UP", "DOWN", "LEFT", "RIGHT"};
const char* const kTurns[] = {"S", "D", "F", "G", "s", "d", "f", "g"};
const char* const kRemove[] = {"X", "x", "BKSP"};
const char* const kDesigner[] = {"UP", "DOWN", "LEFT", "RIGHT", "J", "K", "j", "k", "ENTER", "ESC", "HOME"};
const char* const kSpeed[] = {"W", "ALT+W", "w"};
const char* const kFunctionKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};
const char* const kGameKeys[] = {"N", "K", "ESC", "n", "k"};
const char* const kAnswers[] = {"Y", "N", "y", "n"};
const char* const kBrowsing[] = {"HOME", "END", "UP", "DOWN", "PGUP", "PGDN", "LEFT", "RIGHT", "H", "L", "T", "G", "V"};
const char* const kEditor[] = {"<", ">", ",", ".", "D", "F", "d", "f", "r", "R", "CTRL+R", "W", "S",
                               "UP", "DOWN", "LEFT", "RIGHT", "CTRL+UP", "CTRL+DOWN", "F1", "ESC", "q"};
const char* const kOtherCommands[] = {"C", "ALT+C", "H", "L", "M", "V", "Z", "`", "~", "?", ",", ".", "<", ">",
                                      ":", ";", "'", "SPACE", "ENTER", "R", "PGDN", "INS", "DEL", "ALT+L",
                                      "ALT+Z", "F9", "F10", "A", "P", "DQUOTE"};
const char* const kJunkNamed[] = {"TAB", "SHIFT+TAB", "CTRL+ENTER", "CTRL+BKSP", "F11", "F12", "SHIFT+F1",
                                  "SHIFT+F10", "CTRL+F1", "CTRL+F10", "ALT+F1", "ALT+F10", "ALT+F12", "CTRL+HOME",
                                  "CTRL+END", "CTRL+PGUP", "CTRL+PGDN", "CTRL+INS", "CTRL+DEL", "CTRL+LEFT",
                                  "CTRL+RIGHT", "CTRL+KP5", "CTRL+KPSTAR", "CTRL+KPPLUS", "CTRL+KPDOT", "ALT+1",
                                  "ALT+0", "ALT+MINUS", "ALT+EQUALS", "ALT+B", "ALT+Q", "ALT+X", "END", "HOME",
                                  "PGUP", "CTRL+A", "CTRL+B", "CTRL+Z", "CTRL+UP", "CTRL+DOWN"};

// Keys that stop a running search whenever the main loop runs them (a turn
// or a removal can be refused with the search left running).
bool stopsSearch(const std::string& token) {
    for (const char* key : kPieceKeys) if (token == key) return true;
    for (const char* key : kArrows) if (token == key) return true;
    return token == "N" || token == "n";
}

class Generator {
public:
    Generator(uint64_t seed, long keys) : random_(seed * 0x9E3779B97F4A7C15ull + 1), target_(keys) {}

    Stream run(uint64_t seed) {
        key("ESC");   // the intro pattern takes the first key
        const int board = static_cast<int>(seed % kBoardCount);
        key("B");
        key(std::string(1, kBoards[board].key));
        boardChosen(board);
        if (kBoards[board].hasHoles()) designHoles(borderRowFirst(board));   // a holed board opens the designer
        // Every third seed on a pentomino board plays a derived game first.
        if (kBoards[board].pentominoSet() && seed % 3 == 0) {
            key(seed % 2 == 0 ? "F3" : "F4");
            typeName();
            if (chance(random_, 50)) typeName(); else key("ENTER");
            if (seed % 2 == 1) key("N");
        }
        while (stream_.keys < target_) command();
        // A search or the screen saver still running when the keys run out
        // would go on until the time cap: a held arrow key stops either.
        stream_.script += "POLLS:1 UP\n";
        ++stream_.keys;
        return stream_;
    }

private:
    // A WAIT hold is only for a game that waits, and a search on the two
    // large boards gets only short POLLS holds: it tests the keys so seldom
    // (at Full speed it redraws the board between tests) that a long hold
    // would keep its key back for minutes of real time.
    void hold() {
        const int kind = below(random_, 1000);
        if (kind < 8 && !searchMayRun_) {
            stream_.script += "WAIT:" + std::to_string(100 + below(random_, 130000)) + " ";
            return;
        }
        const bool slowSearch = searchMayRun_ && largeBoard_;
        int polls;
        if (kind < 700) polls = 1 + below(random_, 20);
        else if (kind < 950 || slowSearch) polls = 20 + below(random_, slowSearch ? 200 : 500);
        else polls = 500 + below(random_, 20000);
        stream_.script += "POLLS:" + std::to_string(polls) + " ";
    }

    // The board the generator last asked for (the game may have refused it).
    void boardChosen(int board) { largeBoard_ = kBoards[board].cells() > 100; }

    // The board's first holes fill its top row, a border the designer can
    // take into the board (the 12 x 20 board's).
    static bool borderRowFirst(int board) {
        const char* topRow = kBoards[board].holeLayout[0];
        return std::strspn(topRow, "+") == std::strlen(topRow);
    }

    // One key token. While a search may be running every key is held, so
    // that it reaches the search at one of its keyboard tests; otherwise one
    // key in four is plain and waits until the game waits for the player.
    void key(const std::string& token) {
        if (searchMayRun_ || !chance(random_, 25)) hold();
        stream_.script += token;
        stream_.script += lineLength_ > 16 ? "\n" : " ";
        lineLength_ = lineLength_ > 16 ? 0 : lineLength_ + 1;
        ++stream_.keys;
        if (stopsSearch(token)) searchMayRun_ = false;
        if (token == "ALT+A" || token == "F6") searchMayRun_ = true;
        lastWasQuit_ = token == "Q" || token == "q";
    }

    // The hole designer, taken to its end: a few holes, each picked with K
    // or J and moved some squares. The first holes of the 12 x 20 board are
    // its border row, which moving down takes into the board.
    void designHoles(bool borderRowFirst) {
        for (int moved = 1 + below(random_, 6); moved > 0; --moved) {
            for (int i = below(random_, 4); i > 0; --i) key(chance(random_, 70) ? "K" : "J");
            for (int i = 1 + below(random_, 4); i > 0; --i)
                key(borderRowFirst && chance(random_, 50) ? "DOWN" : pick(random_, kArrows));
            if (chance(random_, 15)) key(pick(random_, kDesigner));
        }
        // ESC is refused while the active hole lies on another: move it on.
        key("ESC");
        for (int i = 0; i < 3; ++i) {
            key(pick(random_, kArrows));
            key("ESC");
        }
    }

    void typeName() {
        const int length = below(random_, 12);
        for (int i = 0; i < length; ++i) {
            const int kind = below(random_, 10);
            unsigned char c;
            if (kind < 7) c = static_cast<unsigned char>((chance(random_, 50) ? 'a' : 'A') + below(random_, 26));
            else if (kind < 9) c = static_cast<unsigned char>(0x21 + below(random_, 0x5E));
            else c = static_cast<unsigned char>(0x80 + below(random_, 0x80));
            key(charToken(c));
        }
        if (chance(random_, 15)) key("BKSP");
        if (chance(random_, 5)) key("F1");
        key("ENTER");
    }

    void junk() {
        if (chance(random_, 50)) {
            key(pick(random_, kJunkNamed));
            return;
        }
        unsigned char c;
        do c = static_cast<unsigned char>(0x21 + below(random_, 0xDF)); while (c == 0x7F || c == 'Q' || c == 'q');
        key(charToken(c));
    }

    void command() {
        const int roll = below(random_, 1000);
        if (roll < 170) key(pick(random_, kPieceKeys));
        else if (roll < 210) key(pick(random_, kShiftedKeys));
        else if (roll < 240) key(pick(random_, kCtrlKeypad));
        else if (roll < 420) key(pick(random_, kArrows));
        else if (roll < 520) key(pick(random_, kTurns));
        else if (roll < 560) key(pick(random_, kRemove));
        else if (roll < 580) {
            key("B");
            const int board = chance(random_, 80) ? below(random_, kBoardCount) : -1;
            key(board >= 0 ? std::string(1, kBoards[board].key) : "ESC");
            if (board >= 0) boardChosen(board);
            if (board >= 0 && kBoards[board].hasHoles() && chance(random_, 70)) {
                designHoles(borderRowFirst(board));
            } else {
                for (int i = below(random_, 10); i > 0; --i) key(pick(random_, kDesigner));
                key("ESC");
            }
        } else if (roll < 620) key("ALT+A");
        else if (roll < 640) key(pick(random_, kSpeed));
        else if (roll < 690) {
            const char* function = pick(random_, kFunctionKeys);
            key(function);
            if (std::string(function) == "F2") {
                for (int i = below(random_, 8); i > 0; --i) browse();
                key(chance(random_, 70) ? "ESC" : "T");
            } else if (std::string(function) == "F3" || std::string(function) == "F4") {
                typeName();
                if (chance(random_, 50)) typeName(); else key("ENTER");
            }
        } else if (roll < 760) key(pick(random_, kGameKeys));
        else if (roll < 800) key(pick(random_, kAnswers));
        else if (roll < 815) typeName();
        else if (roll < 835) {
            key("P");
            for (int i = below(random_, 15); i > 0; --i) key(pick(random_, kEditor));
            key("ESC");
        } else if (roll < 900) key(pick(random_, kOtherCommands));
        else if (roll < 990) junk();
        else if (roll < 995) {
            if (!lastWasQuit_) key("Q");   // then anything but a second Q
        } else {
            if (searchMayRun_) hold();   // a plain BREAK would wait for the search to end
            stream_.script += "BREAK ";
        }
    }

    void browse() {
        const char* token = pick(random_, kBrowsing);
        key(token);
        if (std::string(token) == "V" || std::string(token) == "G") {
            for (int i = below(random_, 6); i > 0; --i) key(std::string(1, static_cast<char>('0' + below(random_, 10))));
            key("ENTER");
        }
    }

    Random random_;
    long target_;
    Stream stream_;
    int lineLength_ = 0;
    bool searchMayRun_ = false;
    bool largeBoard_ = false;   // 10 x 15 or 12 x 20
    bool lastWasQuit_ = false;
};

void writeBytes(const char* name, const std::vector<unsigned char>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Entries of a solution in piece order: letter, Rot, row, column.
struct Placed {
    unsigned char letter;
    int rot, row, col;
};
const Placed kFirst6x10[12] = {
    {'A', 1, 1, 1}, {'B', 1, 0, 3}, {'C', 1, 1, 4}, {'D', 2, 2, 7}, {'E', 3, 5, 9}, {'R', 2, 3, 2},
    {'G', 4, 2, 0}, {'T', 2, 2, 4}, {'U', 2, 3, 0}, {'J', 3, 5, 6}, {'W', 4, 4, 9}, {'X', 1, 1, 6},
};
const Placed kCentreHole8x8[12] = {
    {'A', 1, 1, 4}, {'B', 1, 0, 0}, {'C', 4, 7, 3}, {'D', 4, 3, 0}, {'E', 3, 4, 2}, {'R', 2, 5, 2},
    {'G', 2, 0, 7}, {'T', 1, 2, 2}, {'U', 2, 5, 0}, {'V', 4, 6, 7}, {'K', 3, 7, 7}, {'X', 4, 6, 6},
};

void appendRecord(std::vector<unsigned char>& bytes, const Placed (&pieces)[12], int columns) {
    for (const Placed& p : pieces) {
        bytes.push_back(p.letter);
        bytes.push_back(static_cast<unsigned char>(p.rot));
        bytes.push_back(static_cast<unsigned char>((columns + 1) * p.row + p.col + 1));
    }
    bytes.push_back(0x0D);
    bytes.push_back(0x0A);
}

void appendNoise(std::vector<unsigned char>& bytes, Random& random, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<unsigned char>(random()));
}

// The run in progress, for the hook.
long checkedCommands = 0;

struct InvariantBroken {
    std::string what;
};

// VEXLOR_SOAK_SHOW_STATE=1 prints the list and piece states after every command.
void showState() {
    static const bool wanted = std::getenv("VEXLOR_SOAK_SHOW_STATE") != nullptr;
    if (!wanted) return;
    std::string list;
    for (int e = 0; e + 2 < progCt && e < 108; e += 3)
        list += std::string(1, static_cast<char>(progA[e])) + ":" + std::to_string(progA[e + 1]) + ":" +
                std::to_string(progA[e + 2]) + " ";
    std::printf("cmd %ld zF %d Man %c prev %c Rot %d Rf %d Cf %d repick %d slideF %d inAuto %d states %s list %s| %s\n",
                checkedCommands, zF, Man, prevMan, Rot, Rf, Cf, repick, slideF, inAuto, nxManA, list.c_str(), lastMessage);
}

void checkAfterCommand() {
    ++checkedCommands;
    showState();
    const std::string problem = checkGameState();
    if (!problem.empty()) throw InvariantBroken{problem};
}

} // namespace

Stream makeKeyStream(uint64_t seed, long keys) { return Generator(seed, keys).run(seed); }

long countKeyTokens(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    long keys = 0;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line.substr(0, line.find('#')));
        std::string token;
        while (tokens >> token)
            if (token.rfind("POLLS:", 0) != 0 && token.rfind("WAIT:", 0) != 0 && token != "BREAK") ++keys;
    }
    return keys;
}

void writeStartingFiles(uint64_t seed) {
    Random random(seed ^ 0x5eedf11e5ull);
    for (const BoardSpec& board : kBoards) {
        if (chance(random, 30)) continue;   // no file yet
        std::vector<unsigned char> bytes;
        if (&board == boardByName("6X10")) appendRecord(bytes, kFirst6x10, 10);
        if (&board == boardByName("8X8")) appendRecord(bytes, kCentreHole8x8, 8);
        const int recordLength = 3 * board.fF + 2;
        for (int i = below(random, 3); i > 0; --i) appendNoise(bytes, random, recordLength);
        if (chance(random, 30)) appendNoise(bytes, random, below(random, recordLength));
        writeBytes(board.fileName, bytes);
    }
    if (chance(random, 5)) {   // a folder in a library's place
        const char* library = sf[below(random, kBoardCount)];
        std::filesystem::remove(library);
        std::filesystem::create_directory(library);
    }
    if (chance(random, 5)) {
        std::filesystem::create_directory("RUGGED.YAR");
    } else if (chance(random, 60)) {
        std::string table = "4.50   7Ann      1JAN243.00   6Bob      2FEB24";
        table += std::string(276 - table.size(), ' ');
        if (chance(random, 30)) table[below(random, 276)] = static_cast<char>(random());
        writeBytes("RUGGED.YAR", std::vector<unsigned char>(table.begin(), table.end()));
    }
}

RunResult runStream(const Stream& stream, const RunLimits& limits) {
    RunResult result;
    resetWholeGame();
    setRecordDate(1, 1, 2024);
    markUnreachableGuardBytes();

    if (!limits.dumpFile.empty()) setDumpWriter(writeStateDump);
    HeadlessOptions options;
    options.maxVirtualSeconds = limits.maxVirtualSeconds;
    options.maxWallSeconds = limits.maxWallSeconds;
    options.screenshotFile = limits.screenshotFile;
    options.dumpFile = limits.dumpFile;
    options.traceFile = limits.traceFile;
    if (const ::testing::AssertionResult started = startScript(stream.script, options); !started) {
        result.failure = std::string("the key script was refused: ") + started.message();
        return result;
    }
    checkedCommands = 0;
    afterMainLoopCommand = checkAfterCommand;
    try {
        runGame();
        finishSession();
    } catch (const RunEnded& ended) {
        result.status = ended.status;
    } catch (const InvariantBroken& broken) {
        // The trace's last lines show the keys and replies that led here.
        const std::string& trace = sessionTrace();
        size_t from = trace.size();
        for (int lines = 0; lines < 25 && from > 0; ++lines) from = trace.rfind('\n', from - 2) == std::string::npos ? 0 : trace.rfind('\n', from - 2) + 1;
        result.failure = broken.what + "\n" + describeGameState() + "last trace lines:\n" + trace.substr(from);
        finishSession();   // the screen and state as the broken command left them
    }
    afterMainLoopCommand = nullptr;
    // The end of the script is a token of its own, left pending when the run used the script up.
    const long pending = pendingScriptTokens();
    result.keysDelivered = stream.keys - (pending > 0 ? pending - 1 : 0);
    if (result.keysDelivered < 0) result.keysDelivered = 0;
    result.commands = checkedCommands;
    resetPlatform();
    return result;
}

} // namespace vexlor::soak
