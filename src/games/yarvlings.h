// Yarvlings: six dealt pieces, scored by how many survive the search.
#pragma once

namespace vexlor {

void YarvIn();
void YarvGo();
void Yarv();
void YarvInfo();

} // namespace vexlor
