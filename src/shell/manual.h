// Manual piece handling: taking, sliding, spinning, turning over, removing.
#pragma once

namespace vexlor {

void Manual();
void Zap();
void Erase();
void DrawProg();
void Redun(int mode);

void slidePiece(int dRow, int dCol);   // arrow keys
void spinPiece(int step);              // +1 D, -1 S
void turnPiece(bool timber);           // F (twist) or G (timber)
void removeLastPiece();                // X and Backspace, after their guards
void searchHandedBack();               // after every return of Auto to the keys

} // namespace vexlor
