// Redrawing the derived game's line after Help or the Rugged Yarvlings
// table covered it; owns no state.
#include "games/gameline.h"

#include "core/state.h"
#include "games/jostrel.h"
#include "games/yarvlings.h"

namespace vexlor {

void redrawGameLine() {
    if (inYarvlings()) {
        gF = kSignalQuiet;
        YarvInfo();
        gF = kSignalNone;
    } else if (inJostrel()) {
        pn = pn == 1 ? 0 : 1;
        JT();
    }
}

} // namespace vexlor
