// Pointer service: the queue of posted pointer events and their delivery as
// keys through the registered translator. Owns the queue, the translator and
// whether it has work left from an earlier event.
#include "platform/pointer.h"

#include <algorithm>
#include <deque>

#include "platform/backend.h"
#include "platform/key_buffer.h"

namespace vexlor {

namespace {
// Far more than a player posts between two keyboard tests. When a long
// wait fills it, moves give way (the pointer only moved on): a move
// replaces the move before it, another event pushes out the oldest move;
// presses and releases stay paired.
constexpr size_t kMaxQueuedEvents = 256;

std::deque<PointerEvent> queuedEvents;
PointerTranslator translator = nullptr;
bool translatorHasMore = false;
} // namespace

void postPointerEvent(const PointerEvent& event) {
    if (translator == nullptr) return;
    if (queuedEvents.size() >= kMaxQueuedEvents) {
        if (event.kind == PointerEvent::Move && queuedEvents.back().kind == PointerEvent::Move) {
            queuedEvents.back() = event;
            return;
        }
        auto oldestMove = std::find_if(queuedEvents.begin(), queuedEvents.end(),
                                       [](const PointerEvent& queued) { return queued.kind == PointerEvent::Move; });
        if (oldestMove != queuedEvents.end()) queuedEvents.erase(oldestMove);
        else queuedEvents.pop_front();
    }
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
