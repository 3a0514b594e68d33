// Pointer service: mouse and touch input, in pixels of the 640 x 480 screen,
// handed to the game as the key codes a player would press for it. A
// backend posts events; the game registers one translator that turns them
// into keys. The keys then go through the key buffer like typed ones (getch
// reads and traces them), so every rule stays the keys' own.
#pragma once

namespace vexlor {

enum class PointerButton { None, Left, Right, Middle };

struct PointerEvent {
    enum Kind {
        Press,        // a button went down
        Move,         // the pointer moved while a button is held
        Release,      // a button went up
        DoubleClick,  // the second press of a double click, posted in place of its Press
        Wheel,        // the wheel turned
        Swipe,        // a finger swept across the screen sideways: notches 1 to the left, -1 to the right
    };
    Kind kind = Move;
    int x = 0, y = 0;  // screen pixels, (0, 0) top left; may lie outside the screen while a button is held
    PointerButton button = PointerButton::None;  // Press, Release, DoubleClick: that button; Move: the button held
    int notches = 0;   // Wheel: notches turned, positive away from the player; Swipe: its way (above)
};

// Backend side. Queues one event from the player; call it on the game
// thread while looking at the backend's input (keyboard test, wait for a
// key, delay). Queued events become keys at the game's next keyboard test
// or getch, never in between, so a key sequence is never split:
// - while the game waits for the player (getch, keyWaiting), every event;
// - at a running search's quick test (kbhit), an event too, but only the
//   keys it yields make kbhit report a key: an event that stands for no key
//   never breaks a search.
// Nothing here polls: an idle pointer costs nothing while the game waits.
void postPointerEvent(const PointerEvent& event);

// Whether posted events or a translator's unfinished work are waiting (a
// backend's wait for the player may return at once when so).
bool pointerInputWaiting();

// Game side. The key bytes one call of the translator yields (extended
// keys as 0 and the scan code, as getch reads them).
struct PointerKeys {
    static constexpr int kCapacity = 8;
    unsigned char bytes[kCapacity];
    int count = 0;
    void add(unsigned char byte) {
        if (count < kCapacity) bytes[count++] = byte;
    }
};

// Turns pointer input into keys. Called on the game thread only, and only
// with the key buffer empty: with `event` the next posted event, or with
// nullptr to continue after its previous call returned true. Adds the keys
// that stand for it to `keys` (none: it does nothing). Returns true when it
// has more to give for that event once the game has read these keys (a drag
// one square at a time, a hole selection one J/K at a time); it is then
// called with nullptr at the game's next wait for the player, before any
// later event, and may look at the game state to see what its keys did.
using PointerTranslator = bool (*)(const PointerEvent* event, PointerKeys* keys);
// Registers the translator; nullptr drops pointer input.
void setPointerTranslator(PointerTranslator translator);

} // namespace vexlor
