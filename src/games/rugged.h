// The record table of Yarvlings averages, RUGGED.YAR.
#pragma once

namespace vexlor {

void YarRcrd();
void ShowRugged();

} // namespace vexlor
