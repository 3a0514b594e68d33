// The pointer map: turns the player's pointer events into the keys a player
// would press for them, by what the current scene draws where. The only
// place that knows where things are on the screen for input.
#pragma once

#include "platform/pointer.h"

namespace vexlor {

// Registers the map as the pointer translator and forgets any drag, wheel
// or selection in progress. Called at the start of every run of the game.
void installPointerMap();

// The translator itself (see PointerTranslator in platform/pointer.h):
// with `event` the next event, or nullptr to go on with the work of the
// last one. Adds keys to `keys`; returns true while it has more to give.
bool translatePointer(const PointerEvent* event, PointerKeys* keys);

// Whether a sideways swipe pages where the game waits now (the help pages,
// the solutions mode); elsewhere a swipe gives no key.
bool pagesBySwipe();

} // namespace vexlor
