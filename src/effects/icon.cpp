// The game's icon: the plus pentomino in the middle of a 5 x 5 board with
// four P pentominoes turning around it, drawn cell by cell as the board is
// drawn in the game, in the start palette. Owns no shared state; borrows
// the screen for the drawing and resets it after.
#include "effects/icon.h"

#include "core/state.h"
#include "effects/palette.h"
#include "platform/screen.h"
#include "screen/render.h"

namespace vexlor {

namespace {

constexpr int kCells = 5;
// Piece letters of each cell: A is the plus, the four P shapes take the
// colours of four other pieces.
const char kBoard[kCells][kCells + 1] = {
    "DDDHH",
    "DDAHH",
    "JAAAH",
    "JJABB",
    "JJBBB",
};

// Draws the board with cells of `cell` pixels at the screen's top left.
void drawBoard(int cell) {
    resetScreen();
    loadStartPalettes();
    setviewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0);
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) {
            const CellLook look = cellLook(static_cast<unsigned char>(kBoard[r][c]));
            setfillpattern(ufilpat[look.pattern], look.colour);
            bar(c * cell, r * cell, c * cell + cell - 1, r * cell + cell - 1);
        }
}

} // namespace

std::vector<uint8_t> drawIcon(int size) {
    if (size < kIconMinSize || size > kIconMaxSize) return {};
    // Whole pixels a cell; a size taller than the screen is drawn at half
    // size and doubled.
    const int zoom = size > kScreenHeight ? 2 : 1;
    const int cell = size / zoom / kCells;
    // The start palettes are loaded for the drawing; the game loads them
    // again itself, from a fresh state.
    const PaletteType savedBorder = palBor, savedJostrel = palJt;
    const int16_t savedPalUsed = palUsed;
    drawBoard(cell);
    std::vector<uint8_t> screen(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
    screenToRgb(screen.data());
    resetScreen();
    palBor = savedBorder;
    palJt = savedJostrel;
    palUsed = savedPalUsed;

    const int drawn = cell * kCells * zoom;
    const int margin = (size - drawn) / 2;
    std::vector<uint8_t> icon(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < drawn; ++y)
        for (int x = 0; x < drawn; ++x) {
            const uint8_t* from = &screen[(static_cast<size_t>(y / zoom) * kScreenWidth + x / zoom) * 3];
            uint8_t* to = &icon[(static_cast<size_t>(y + margin) * size + x + margin) * 4];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    return icon;
}

} // namespace vexlor
