// Jostrel: two contestants (or one and the computer) take turns placing pieces.
#pragma once

namespace vexlor {

// The turn changes: the score lines and the smiley of the one on turn are
// drawn and pn moves on; when the computer is contestant 2 it plays its
// turn here (Land), and a round it cannot go on with (zF 6) ends.
void JT();
// The computer places `howMany` pieces at random places that fit, drawing
// pieces, orientations and anchors with rnd(); after 400 draws and fit
// tests together it gives up and sets zF to 6.
void Land(int howMany);

} // namespace vexlor
