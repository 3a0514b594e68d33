// Pointer service: the queue of posted pointer events and their delivery as
// keys through the registered translator. Owns the queue, the translator and
// whether it has work left from an earlier event.
#include "platform/pointer.h"

#include <deque>

#include "platform/backend.h"

namespace vexlor {

namespace {
// Far more than a player can post between two keyboard tests; a backend
// flooding it loses its oldest moves rather than memory.
constexpr size_t kMaxQueuedEvents = 256;

std::deque<PointerEvent> queuedEvents;
PointerTranslator translator = nullptr;
bool translatorHasMore = false;
} // namespace

void postPointerEvent(const PointerEvent& event) {
    if (translator == nullptr) return;
    if (queuedEvents.size() >= kMaxQueuedEvents) queuedEvents.pop_front();
    queuedEvents.push_back(event);
}

bool pointerInputWaiting() { return !queuedEvents.empty() || translatorHasMore; }

void setPointerTranslator(PointerTranslator newTranslator) {
    translator = newTranslator;
    platform::clearPointerInput();
}

namespace platform {

void translatePointerInput(bool waitingForPlayer) {
    while (keyBufferEmpty()) {
        PointerKeys keys;
        if (translatorHasMore) {
            // Unfinished work goes on only once the game waits again, so it
            // sees what the keys already given did.
            if (!waitingForPlayer) return;
            translatorHasMore = translator(nullptr, &keys);
        } else if (!queuedEvents.empty()) {
            PointerEvent event = queuedEvents.front();
            queuedEvents.pop_front();
            translatorHasMore = translator(&event, &keys);
        } else {
            return;
        }
        // More to give with nothing given now would never end.
        if (keys.count == 0) translatorHasMore = false;
        for (int i = 0; i < keys.count; ++i) pushKey(keys.bytes[i]);
    }
}

void clearPointerInput() {
    queuedEvents.clear();
    translatorHasMore = false;
}

} // namespace platform
} // namespace vexlor
