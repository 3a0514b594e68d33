// The library maker (--make-library): a board's standard solution file, made
// by running the game's own search over the board's whole space.
#pragma once

#include <string>
#include <vector>

#include "cover/counter.h"
#include "cover/layout.h"

namespace vexlor {

// One stored record: 3 fF entry bytes in piece order, then CR LF.
using SolutionRecord = std::vector<unsigned char>;

// The symmetries of the current board that carry its holes (the '+' squares
// of the board area) onto themselves, identity first.
std::vector<BoardSymmetry> boardSymmetries();

// The record of the solution carried by `symmetry`: each piece re-derived as
// the one (letter, Rot) of its orientation sequence and the anchor whose
// cells are the piece's carried cells. False when the record is not a set of
// fF non-overlapping pieces on the board.
bool transformRecord(const SolutionRecord& record, BoardSymmetry symmetry, SolutionRecord* image);

// Every distinct image of `record` under the board's symmetries (the record
// itself included), sorted by bytes. Empty when the record does not decode.
std::vector<SolutionRecord> solutionClass(const SolutionRecord& record);

// The class member in standard form: piece #1's centre (the centre of its
// bounding box, rounded up and left) in the closed upper-left quadrant, the
// smallest record among those; the smallest record of the class when no
// member has it there. Empty when the record does not decode.
SolutionRecord standardForm(const SolutionRecord& record);

// Sets up `boardName` (3X20 ... 12X20, any case) as a new board with its
// default holes, or with the layout read from `layoutFile`: a holes picture
// (rm lines of cm characters, '+' a hole, '.' a square) or a solution file
// of this board, whose record `recordNumber` leaves the holes uncovered.
bool setUpLibraryBoard(const char* boardName, const char* layoutFile, long recordNumber, std::string* error);

struct LibraryResult {
    long solutions = 0;          // every solution of the board, as counted
    long imagesOfClasses = 0;    // all images of the classes kept: equal to `solutions` when every class was found
    bool exhausted = false;      // false: no piece fits anywhere
    bool undecodable = false;    // a found solution did not decode (never expected)
    std::vector<SolutionRecord> records;   // one per class, standard form, sorted
};
// Finds every solution of the current board (a layout of at most 64 free
// squares) with the exact-cover counter; `progress`, if given, is called
// with the solutions found so far (one or a few of each class) and the
// classes. Any other layout goes to makeLibraryBySearch.
LibraryResult makeLibrary(void (*progress)(long solutions, long classes));
// The same by the game's own search over the whole space of the board.
LibraryResult makeLibraryBySearch(void (*progress)(long solutions, long classes));

// The record of a solution found by an exact-cover engine on the current
// board, as the game's search would store it. Empty when a piece's squares
// are none of its shapes.
SolutionRecord recordOfCover(const CoverSolution& solution);

// Writes the records to `path` through a temporary file renamed into place,
// so a failed write leaves any earlier file as it was; a `path` that is a
// symbolic link keeps its link and has its target replaced (a link that
// points nowhere is refused with a reason in `error`).
bool writeLibraryFile(const std::string& path, const std::vector<SolutionRecord>& records, std::string* error);

// Reads `text` as a whole decimal number from `min` to `max` into `value`;
// false (value unchanged) for anything else.
bool parseWholeNumber(const char* text, long min, long max, long* value);

// argv holds the arguments after "--make-library". Returns the exit status.
int makeLibraryCommand(int argc, char** argv);

} // namespace vexlor
