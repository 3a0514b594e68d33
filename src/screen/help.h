// The four help pages.
#pragma once

namespace vexlor {

// Shows the help pages from the remembered one, paging with the arrows and
// PgUp/PgDn, until ESC; leaves the screen cleared (the caller draws what the
// pages covered: helpCommand in the shell).
void Help();
void resetHelpPage();   // back to page 1

// One line of a help page: where, in which colour and text size, and what.
struct HelpLine {
    int x, y, colour, size;
    const char* text;
};
// The lines of page `number` (1 to 4) in drawing order; returns their count
// (0 for a page that does not exist).
int helpPageLines(int number, const HelpLine** lines);
int helpPage();         // the page help opens on

} // namespace vexlor
