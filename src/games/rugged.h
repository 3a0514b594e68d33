// The record table of Yarvlings averages, RUGGED.YAR.
#pragma once

namespace vexlor {

void YarRcrd();
void ShowRugged();

// Fixes the date written into new records (day 1-31, month 1-12, full year),
// for tests; a day of 0 goes back to the system clock.
void setRecordDate(int day, int month, int year);

} // namespace vexlor
