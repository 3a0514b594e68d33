// Solution files: one per board, fixed records in piece order.
#pragma once

namespace vexlor {

// At a full board: puts the list in canonical order (Abc), then looks for
// it in the board's solution file, creating the file when missing. A known
// solution is reported with its number; a new one is offered for storing
// and appended on "Y". Returns 1 when the file cannot be opened, read or
// written (said on the message line), else 0.
int SolWrite();

// Bytes of one stored record for the current piece set: 3 fF entry bytes, CR, LF.
int recordLength();
// The current board's solution file name (its row's, as in `sf`), or
// nullptr when rm and cm name no board.
const char* solutionFileName();

// Clears x clearLeft..clearRight of the message line, writes `number` at
// clearLeft + 3 (into the blanks or after the end of `message`, which Goof
// has just shown) and records the line as it now reads, the number put at
// character `blanksAt`.
void numberIntoMessageLine(const char* message, int blanksAt, long number, int clearLeft, int clearRight);

} // namespace vexlor
