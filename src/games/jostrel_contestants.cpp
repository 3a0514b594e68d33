// Jostrel's computer contestants: the level a name stands for, and the
// searched move of levels 1 to 3 written onto the board. Owns the cached
// layout of the current board and its opening book; writes the grid, progA/progCt and nxManA for
// the computer's move, as Land does for Cy Berto.
#include "games/jostrel_contestants.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/boards.h"
#include "core/grid.h"
#include "core/pieces.h"
#include "core/state.h"
#include "games/jostrel.h"
#include "games/jostrel_book.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "solver/fit.h"

namespace vexlor {

namespace {

constexpr unsigned kPauseAfterMove = 1500;   // ms, the pause after a computer move

const char* const kNames[kComputerContestants] = {"Cy Berto", "Di Gital", "Al Gebra", "Ty Tanic"};

// A book file larger than this is not one of ours.
constexpr std::streamsize kMaxBookBytes = 4 * 1024 * 1024;

struct CachedLayout {
    int rows = -1, cols = -1;
    std::vector<bool> squares;
    bool usable = false;
    jostrel_engine::Layout layout;
    jostrel_engine::Book book;   // empty when there is none for this layout
    std::string bookStamp;       // the book file's size and time when it was read
};
CachedLayout cached;

// The book of the current board ("6X10.JOS" in the working folder) when it
// is sound and made for this layout; otherwise none, and Ty Tanic thinks
// more. It is read again whenever the file changes.
std::string bookFileOfBoard() {
    const BoardSpec* board = currentBoard();
    return board != nullptr ? jostrel_engine::bookFileName(board->label) : std::string();
}

// Tells a changed book file from the one read before.
std::string bookStampOf(const std::string& fileName) {
    std::error_code failure;
    const auto size = std::filesystem::file_size(fileName, failure);
    if (failure) return "";
    const auto time = std::filesystem::last_write_time(fileName, failure);
    if (failure) return "";
    return std::to_string(static_cast<unsigned long long>(size)) + "/" +
           std::to_string(static_cast<long long>(time.time_since_epoch().count()));
}

jostrel_engine::Book readBoardBook(const jostrel_engine::Layout& layout, const std::string& fileName) {
    jostrel_engine::Book book;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return book;
    std::string text(static_cast<size_t>(kMaxBookBytes) + 1, '\0');
    in.read(&text[0], kMaxBookBytes + 1);
    if (in.gcount() > kMaxBookBytes) return book;
    text.resize(static_cast<size_t>(in.gcount()));
    std::string problem;
    if (!jostrel_engine::readBookText(layout, text, &book, &problem)) return jostrel_engine::Book{};
    return book;
}

} // namespace

const char* computerContestantName(int level) {
    return level >= 0 && level < kComputerContestants ? kNames[level] : nullptr;
}

const char* const* computerContestantNames() { return kNames; }

int computerLevelOf(const char* name) {
    for (int level = 0; level < kComputerContestants; ++level)
        if (std::strcmp(name, kNames[level]) == 0) return level;
    return name[0] != '\0' && name[1] != '\0' && name[2] == ' ' ? 0 : -1;
}

bool readJostrelPosition(const jostrel_engine::Layout** layout, jostrel_engine::Position* position) {
    if (!boardShapeUsable()) return false;
    std::vector<bool> squares(static_cast<size_t>(rm * cm));
    for (int r = 0; r < rm; ++r)
        for (int c = 0; c < cm; ++c) squares[r * cm + c] = find[r][c] != kHole;
    if (cached.rows != rm || cached.cols != cm || cached.squares != squares) {
        cached.rows = rm;
        cached.cols = cm;
        cached.squares = squares;
        cached.usable = jostrel_engine::buildLayout(rm, cm, squares, &cached.layout);
        cached.bookStamp = "none";   // read below
    }
    if (!cached.usable) return false;
    const std::string bookFile = bookFileOfBoard(), stamp = bookStampOf(bookFile);
    if (stamp != cached.bookStamp) {
        cached.book = readBoardBook(cached.layout, bookFile);
        cached.bookStamp = stamp;
    }
    const jostrel_engine::Layout& built = cached.layout;
    position->empty = 0;
    for (int i = 0; i < built.squareCount; ++i)
        if (find[built.squareRow[i]][built.squareCol[i]] == kEmpty) position->empty |= uint64_t{1} << i;
    position->freePieces = 0;
    for (int p = 0; p < jostrel_engine::kPieceCount; ++p)
        if (nxManA[p] == 'a' || nxManA[p] == 'b') position->freePieces |= static_cast<uint16_t>(1u << p);
    *layout = &built;
    return true;
}

bool placeSearchedMove(const jostrel_engine::Budget& budget) {
    const jostrel_engine::Layout* layout = nullptr;
    jostrel_engine::Position position;
    if (!readJostrelPosition(&layout, &position)) {
        Land(1);   // no pentomino board gets here: every one has at most 64 squares
        return zF != 6;
    }
    const uint64_t seed = static_cast<uint64_t>(rnd()) << 15 | static_cast<uint64_t>(rnd());
    const int move = jostrel_engine::chooseMove(*layout, position, budget, seed, &cached.book);
    if (move < 0) {
        zF = 6;
        inAuto = 0;
        return false;
    }
    const jostrel_engine::Placement& placement = layout->placements[move];
    // As the fit test leaves it: the board before the move kept as the
    // snapshot, the piece drawn, listed and marked kept.
    settleSnapshot();
    TransferA(find, LnG);
    Man = placement.letter;
    Rot = placement.rot;
    Rf = placement.row;
    Cf = placement.col;
    DrawMan(Man, Rf, Cf, Rot, Man);
    pastlast = 0;
    Progress(Man);
    const int piece = placement.piece;
    if (nxManA[piece] == 'a') {
        nxManA[piece] = 'u';
    } else {
        nxManA[piece] = isMirrorLetter(Man) ? 'w' : 'v';
    }
    inAuto = 0;
    return true;
}

unsigned computerTakesTurn() {
    const int level = computerLevelOf(name[1]);
    if (level <= 0) {
        Land(1);
        return kPauseAfterMove;
    }
    const uint64_t start = elapsedMilliseconds();
    placeSearchedMove(jostrel_engine::budgetForLevel(level));
    const uint64_t thought = elapsedMilliseconds() - start;
    return thought >= kPauseAfterMove ? 0 : static_cast<unsigned>(kPauseAfterMove - thought);
}

} // namespace vexlor
