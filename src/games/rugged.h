// The record table of Yarvlings averages, RUGGED.YAR.
#pragma once

namespace vexlor {

// Enters each contestant's average of the finished game into RUGGED.YAR
// (the twelve best, best first), rewriting the file through a scratch file;
// a file that cannot be read or written is said on the message line.
void YarRcrd();
// Shows the RUGGED.YAR table until a key (refused in Jostrel), then draws
// the game screen again.
void ShowRugged();

// Fixes the date written into new records (day 1-31, month 1-12, full year),
// for tests; a day of 0 goes back to the system clock.
void setRecordDate(int day, int month, int year);

} // namespace vexlor
