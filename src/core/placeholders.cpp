// Temporary placeholders so the program links while this room is being built.
// Delete each definition as the real one lands; delete the file when empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "core/pieces.h"
#include "core/boards.h"

namespace vexlor {

int DrawMan(unsigned char Man, int Rf, int Cf, int Rotn, unsigned char d) { return 0; }
bool isValidLetter(unsigned char letter) { return false; }
bool isLastBaseRotation(unsigned char letter, int rot) { return false; }
bool isLastOfSequence(unsigned char letter, int rot) { return false; }
const BoardSpec* currentBoard() { return nullptr; }
void applyBoard(const BoardSpec& board) {}
void Holes(int flag) {}
void BoardMenu() {}
int holeRow(int entry) { return 0; }
int holeCol(int entry) { return 0; }
void setHole(int entry, int row, int col) {}
int holeRangeStart() { return 0; }
int holeRangeCount() { return 0; }
void resetHoleTables() {}

} // namespace vexlor
