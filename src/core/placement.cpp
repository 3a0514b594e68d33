// The placement list's small edits (recordActivePiece, recallLastPlaced)
// and Abc's canonical order. Owns no state: everything is in core/state.h.
#include "core/placement.h"

#include <algorithm>
#include <cstring>

#include "core/state.h"

namespace vexlor {

namespace {

struct Entry {
    unsigned char letter, rot, position;
};
static_assert(sizeof(Entry) == 3, "placement entries are three bytes");

} // namespace

void recordActivePiece() {
    unsigned char* entry = nullptr;
    if (repick == 1) entry = prog_P;
    else if (slideF == 1 && progCt >= 3) entry = progA + progCt - 3;
    // After a new board the list is empty while repick may still be set.
    if (entry && entry >= progA && entry + 3 <= progA + progCt) {
        entry[0] = prevMan;
        entry[1] = static_cast<unsigned char>(Rot);
        entry[2] = positionCode(Rf, Cf);
    }
}

void recallLastPlaced() {
    if (progCt < 3) return;
    Man = progA[progCt - 3];
    Rot = progA[progCt - 2];
    Rf = static_cast<int16_t>(positionRow(progA[progCt - 1]));
    Cf = static_cast<int16_t>(positionCol(progA[progCt - 1]));
}

void Abc() {
    const int pieces = (fF == 12 || fF == 35) ? fF : 0;
    Entry entries[36];
    std::memcpy(entries, progA, sizeof(Entry) * pieces);

    // Turned-over pieces sort under their base letter, then get their mirror
    // letter back in their own slot.
    for (int i = 0; i < pieces; ++i) {
        if (nxManA[i] != 'w') continue;
        const unsigned char mirror = static_cast<unsigned char>('A' + i + fF);
        for (int e = 0; e < pieces; ++e) {
            if (entries[e].letter == mirror) {
                entries[e].letter = static_cast<unsigned char>('A' + i);
                break;
            }
        }
    }
    std::sort(entries, entries + pieces,
              [](const Entry& a, const Entry& b) { return a.letter < b.letter; });
    for (int i = 0; i < pieces; ++i) {
        if (nxManA[i] == 'w') entries[i].letter = static_cast<unsigned char>(entries[i].letter + fF);
    }
    std::memcpy(progA, entries, sizeof(Entry) * pieces);
    if (pieces == 0) return;

    const Entry& last = entries[pieces - 1];
    Man = last.letter;
    Rot = last.rot;
    Rf = static_cast<int16_t>(positionRow(last.position));
    Cf = static_cast<int16_t>(positionCol(last.position));
}

} // namespace vexlor
