// Yarvlings: six dealt pieces, scored by how many survive the search.
#pragma once

namespace vexlor {

void YarvIn();
void YarvGo();
void Yarv();
void YarvInfo();

// The two score lines as YarvInfo draws them now ("name  Total t  PYA a"),
// each averaged over the turns that contestant has finished.
void composeYarvScoreLines(char (&lines)[2][64]);

} // namespace vexlor
