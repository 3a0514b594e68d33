// Solution files: one per board, fixed records in piece order.
#pragma once

namespace vexlor {

int SolWrite();
void Abc();

} // namespace vexlor
