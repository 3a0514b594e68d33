// Solution files: one per board, fixed records in piece order.
#pragma once

namespace vexlor {

int SolWrite();
void Abc();

// Bytes of one stored record for the current piece set: 3 fF entry bytes, CR, LF.
int recordLength();
// The current board's solution file name (from `sf`, chosen by rm), or
// nullptr when rm names no board.
const char* solutionFileName();

// Clears x clearLeft..clearRight of the message line, writes `number` at
// clearLeft + 3 (into the blanks or after the end of `message`, which Goof
// has just shown) and records the line as it now reads, the number put at
// character `blanksAt`.
void numberIntoMessageLine(const char* message, int blanksAt, long number, int clearLeft, int clearRight);

} // namespace vexlor
