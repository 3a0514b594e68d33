// Command-line enumeration of a board's whole search space (--enumerate).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vexlor {

struct BoardSpec;

// argv holds the arguments after "--enumerate". Returns the exit status.
int enumerateCommand(int argc, char** argv);

// Runs Auto unattended from the current board (set up by the caller) through
// the whole search space, continuing past every solution, until the search
// would start over. onSolution gets each solution's canonical record (the
// bytes SolWrite would store, CR LF included) in the order found.
struct EnumerationResult {
    long solutions = 0;
    uint64_t fitTests = 0;
    bool exhausted = false;   // false: no piece fitted at all ("Board is way weird")
};
EnumerationResult enumerateBoard(const std::function<void(const unsigned char* record, int length)>& onSolution);

// Reads a holes picture (rm lines of cm characters, '+' a hole and '.' a
// square; blank lines and lines starting with '#' skipped) into the current
// board's hole tables. Returns false with a reason when the picture does not
// fit the board or holds another number of holes than the board has.
bool loadHolesPicture(const std::string& text, std::string* error);

// Reads a holes picture file (at most 64 KiB) into text. Returns false with
// a reason when it is a folder, cannot be opened or is too long.
bool readHolesFile(const char* path, std::string* text, std::string* error);

// Makes `board` current with its default holes, or with those of the holes
// picture file `holesFile` when not null. False with a reason when the file
// cannot be read or does not fit the board.
bool applyBoardWithHoles(const BoardSpec& board, const char* holesFile, std::string* error);

} // namespace vexlor
