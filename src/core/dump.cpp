// Writes the shared game state as the text dump of the headless runner.
// Reads shared state only; owns nothing.
#include "core/dump.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/state.h"

namespace vexlor {

namespace {

// Printable ASCII from 0x20 to 0x7E goes out as itself; any other byte becomes four characters, so
// 0x07 is written as "{07}", which fits `hex` with its terminator.
void putByte(std::string& out, unsigned char byte) {
    if (byte >= 0x20 && byte < 0x7F) {
        out += static_cast<char>(byte);
    } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "{%02X}", byte);
        out += hex;
    }
}

// strnlen stops at `capacity`, so a field that fills its whole array with no terminator still ends
// at the array's size.
std::string text(const char* bytes, size_t capacity) {
    std::string out;
    size_t length = strnlen(bytes, capacity);
    for (size_t i = 0; i < length; ++i) putByte(out, static_cast<unsigned char>(bytes[i]));
    return out;
}

// With the hexomino set (fF 35) every code is two hex digits, for example 0x5A gives "5A"; with
// any other set the byte goes through putByte like text.
std::string letter(unsigned char code) {
    std::string out;
    if (fF == 35) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", code);
        out = hex;
    } else {
        putByte(out, code);
    }
    return out;
}

} // namespace

void writeStateDump(std::FILE* out) {
    // Sizes are clamped to the grid and the list, whatever state a run left.
    int rows = std::clamp<int>(rm, 0, kGridRows);
    int cols = std::clamp<int>(cm, 0, kGridCols);
    // The count is clamped to the size of progA and then rounded down to a whole number of
    // three-byte entries, so a progCt of 10 dumps 9 bytes, three entries, and no entry is read
    // past the list.
    int listBytes = std::clamp<int>(progCt, 0, static_cast<int>(sizeof progA)) / 3 * 3;

    // The board line prints rm and cm as they stand; only the grid loop below uses the clamped
    // sizes.
    std::fprintf(out, "board: %dX%d\n", rm, cm);
    std::fprintf(out, "grid:\n");
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < cols; ++c) putByte(line, find[r][c]);
        std::fprintf(out, "%s\n", line.c_str());
    }
    std::string list = "list:";
    for (int i = 0; i < listBytes; i += 3) {
        list += ' ';
        list += letter(progA[i]);
        list += ':' + std::to_string(progA[i + 1]);
        // The third byte of an entry packs the anchor position; positionRow and positionCol split
        // it into row and column.
        list += ':' + std::to_string(positionRow(progA[i + 2])) + ':' + std::to_string(positionCol(progA[i + 2]));
    }
    std::fprintf(out, "%s\n", list.c_str());
    std::fprintf(out, "nxManA: %s\n", text(nxManA, sizeof nxManA).c_str());
    std::fprintf(out, "Man: %s\n", Man == kEmpty ? "." : letter(Man).c_str());
    std::fprintf(out, "Rot: %d\nRf: %d\nCf: %d\n", Rot, Rf, Cf);
    std::fprintf(out, "repick: %d\nslideF: %d\nzF: %d\ninAuto: %d\nshowF: %d\n", repick, slideF, zF, inAuto, showF);
    std::fprintf(out, "got: %ld %ld %ld %ld\n", static_cast<long>(got[0]), static_cast<long>(got[1]),
                 static_cast<long>(got[2]), static_cast<long>(got[3]));
    std::fprintf(out, "dotTot: %d\nmoves: %d\nsSize: %d\n", dotTot, moves, sSize);
    std::string colour;
    // bdColor is written as its character, through the same escaping as text.
    putByte(colour, static_cast<unsigned char>(bdColor));
    std::fprintf(out, "bdColor: %s\n", colour.c_str());
    std::fprintf(out, "overd: %d\nglow: %d\nmusic: %d\npalUsed: %d\nhF: %d\nround: %d\npn: %d\n", overd, glow,
                 music, palUsed, hF, round, pn);
    std::fprintf(out, "gmTot: %g %g\n", static_cast<double>(gmTot[0]), static_cast<double>(gmTot[1]));
    std::fprintf(out, "name: \"%s\" \"%s\"\n", text(name[0], sizeof name[0]).c_str(), text(name[1], sizeof name[1]).c_str());
    std::fprintf(out, "message: %s\n", text(lastMessage, sizeof lastMessage).c_str());
}

} // namespace vexlor
