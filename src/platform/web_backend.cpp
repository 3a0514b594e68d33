// The browser backend: the screen on the page's canvas, the page's key events
// as DOS codes and its mouse and touch input as pointer events (mapped from
// the page's layout to screen pixels), real delays that hand the browser its
// turn, the speaker as a Web Audio square wave, and the game's files kept in
// the browser's storage.
// Owns the frame, yield and delay clocks, the RGB copy of the screen and the
// page's current layout.
#include "platform/web_backend.h"

#include <emscripten.h>

#include <cstdio>
#include <iterator>
#include <vector>

#include "platform/backend.h"
#include "platform/break_signal.h"
#include "platform/frame_clock.h"
#include "platform/key_bar.h"
#include "platform/key_buffer.h"
#include "platform/pointer.h"
#include "platform/presentation.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/trace_file.h"

namespace vexlor {
namespace platform {

// The page's side of the backend, in web/library_vexlor.js.
extern "C" {
int vexlor_open_screen();
void vexlor_present(const uint8_t* rgb, int width, int height);
int vexlor_take_keys(unsigned char* bytes, int capacity);
int vexlor_take_break();
// Up to `capacity` queued pointer events, kPointerFields ints each; returns the count.
int vexlor_take_pointer_events(int* fields, int capacity);
void vexlor_text_entry(int active, int digitsOnly);
void vexlor_sleep(int milliseconds);  // yields to the browser; 0: only lets it run once
void vexlor_wait_for_key();           // yields until a key, a pointer event or the break key is queued
void vexlor_set_waiting(int waiting);
void vexlor_tone(int hertz);
void vexlor_store_files();
void vexlor_game_ended(int status);
}

namespace {

constexpr double kStoreInterval = 250;      // ms between looks for changed files while the player idles
constexpr double kMaxDelayDebt = 50;        // ms a run of short delays may lag before the debt is dropped

// A pointer event from the page: kind, x, y, button, notches, in the order
// and with the numbers of web/vexlor-page.js (POINTER_* there); x and y in
// sixteenths of a CSS pixel from the page's top left.
constexpr int kPointerFields = 5;
constexpr int kPointerBatch = 16;
constexpr double kPageUnitsPerCssPixel = 16;

// The page's layout, set by vexlor_layout.
Presentation pageLayout = presentationFor(kScreenWidth, kScreenHeight, false);
// The part the held button was pressed on; -1 when it was pressed off every
// part (its moves and release then go nowhere either).
int heldPart = -1;

// Maps an event from the page into screen pixels through the layout.
// Returns false for one that lands on no part of the screen.
bool pointerEventFromPage(const int* fields, PointerEvent* event) {
    static const PointerEvent::Kind kKinds[] = {PointerEvent::Press, PointerEvent::Move, PointerEvent::Release,
                                                PointerEvent::DoubleClick, PointerEvent::Wheel,
                                                PointerEvent::Swipe};
    static const PointerButton kButtons[] = {PointerButton::None, PointerButton::Left, PointerButton::Right,
                                             PointerButton::Middle};
    if (fields[0] < 0 || fields[0] >= static_cast<int>(std::size(kKinds)) || fields[3] < 0 ||
        fields[3] >= static_cast<int>(std::size(kButtons)))
        return false;
    event->kind = kKinds[fields[0]];
    event->button = kButtons[fields[3]];
    event->notches = fields[4];
    if (event->kind == PointerEvent::Swipe) return event->notches == 1 || event->notches == -1;
    const double x = fields[1] / kPageUnitsPerCssPixel, y = fields[2] / kPageUnitsPerCssPixel;
    int part = partAt(pageLayout, x, y);
    if (event->kind == PointerEvent::Press || event->kind == PointerEvent::DoubleClick) heldPart = part;
    else if (event->kind != PointerEvent::Wheel) part = heldPart;
    if (part < 0) return false;
    displayToScreen(pageLayout, part, x, y, &event->x, &event->y);
    return true;
}

class WebBackend : public Backend {
public:
    WebBackend() : start_(emscripten_get_now()) {
        yieldClock_.restart(start_);
        presentClock_.restart(start_);
        delayDeadline_ = start_;
    }

    int openScreen(char* error, int errorSize) override {
        if (vexlor_open_screen() != 0) {
            if (error != nullptr && errorSize > 0)
                std::snprintf(error, static_cast<size_t>(errorSize), "%s", "the page has no canvas to draw on");
            return -1;
        }
        open_ = true;
        markScreenChanged();
        present(true);
        return 0;
    }

    void closeScreen() override {
        present(true);
        vexlor_tone(0);
    }

    void keyboardTest(bool waitingForPlayer) override {
        double now = emscripten_get_now();
        if (!waitingForPlayer) {
            // A search tests the keyboard in a tight loop: look at the page
            // only once a frame.
            playerWaiting_ = false;
            if (!yieldClock_.framePassed(now)) return;
            present(false);
            suspend(0);
            takeQueuedKeys();
            return;
        }
        playerWaiting_ = !takeQueuedKeys() && keyBufferEmpty() && !pointerInputWaiting();
        if (playerWaiting_ && now - lastStore_ >= kStoreInterval) storeFiles(now);
        // A wait loop that never delays must still let the page deliver keys.
        if (yieldClock_.framePassed(now)) {
            suspend(0);
            takeQueuedKeys();
        }
    }

    void waitForKey() override {
        // getch reads them, runs the break or translates the pointer input, then waits again.
        if (takeQueuedKeys() || pointerInputWaiting()) return;
        playerWaiting_ = true;
        storeFiles(emscripten_get_now());
        suspend(-1);
        takeQueuedKeys();
    }

    void delay(unsigned milliseconds) override {
        double now = emscripten_get_now();
        // Short delays are kept on a running deadline: the browser's timers
        // round small waits up, and a run of them must still take its time.
        if (delayDeadline_ < now - kMaxDelayDebt) delayDeadline_ = now;
        delayDeadline_ += milliseconds;
        // A wait long enough to be seen shows the screen as it stands; the
        // short steps of busy work show it at most once a frame.
        present(milliseconds >= kFrameMilliseconds);
        double remaining = delayDeadline_ - now;
        if (remaining >= 1) suspend(static_cast<int>(remaining));
        else if (yieldClock_.framePassed(now)) suspend(0);
        takeQueuedKeys();
    }

    uint64_t now() override { return static_cast<uint64_t>(emscripten_get_now() - start_); }

    void tone(unsigned hertz) override { vexlor_tone(static_cast<int>(hertz)); }

    void finish() override { storeFiles(emscripten_get_now()); }

    void textEntry(bool active, bool digitsOnly) override { vexlor_text_entry(active ? 1 : 0, digitsOnly ? 1 : 0); }

private:
    void present(bool force) {
        if (!open_ || !screenChanged()) return;
        if (!presentClock_.tick(emscripten_get_now(), force)) return;
        markScreenPresented();
        rgb_.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
        screenToRgb(rgb_.data());
        vexlor_present(rgb_.data(), kScreenWidth, kScreenHeight);
    }

    // Hands the browser its turn: for `milliseconds`, once (0), or until a
    // key comes (-1). While the game waits for the player, the page first
    // gets the screen as it stands and is told that the game waits, which is
    // what its tests wait for.
    void suspend(int milliseconds) {
        if (playerWaiting_) present(true);
        vexlor_set_waiting(playerWaiting_ ? 1 : 0);
        if (milliseconds < 0) vexlor_wait_for_key();
        else vexlor_sleep(milliseconds);
        playerWaiting_ = false;
        yieldClock_.restart(emscripten_get_now());
    }

    // Moves the keys the page has queued into the game's key buffer, posts
    // its pointer events and raises a break the player asked for. Returns
    // whether there was any.
    bool takeQueuedKeys() {
        unsigned char bytes[64];
        int count;
        bool took = false;
        while ((count = vexlor_take_keys(bytes, static_cast<int>(sizeof bytes))) > 0) {
            for (int i = 0; i < count && i < static_cast<int>(sizeof bytes); ++i) pushKey(bytes[i]);
            took = true;
        }
        int fields[kPointerBatch * kPointerFields];
        while ((count = vexlor_take_pointer_events(fields, kPointerBatch)) > 0) {
            for (int i = 0; i < count && i < kPointerBatch; ++i) {
                PointerEvent event;
                if (pointerEventFromPage(fields + i * kPointerFields, &event)) postPointerEvent(event);
            }
            took = true;
        }
        if (vexlor_take_break() != 0) {
            raiseBreak();
            took = true;
        }
        if (took) playerWaiting_ = false;
        return took;
    }

    // The game writes its files with plain stdio between two waits for the
    // player; the page copies any that changed to the browser's storage.
    void storeFiles(double now) {
        lastStore_ = now;
        vexlor_store_files();
    }

    double start_;
    FrameClock yieldClock_;     // when the page last had the browser's turn
    FrameClock presentClock_;
    double delayDeadline_ = 0;
    double lastStore_ = 0;
    bool open_ = false;
    bool playerWaiting_ = false;  // the game waits for the player and has nothing to read
    std::vector<uint8_t> rgb_;
};

} // namespace

extern "C" {

// The layout for the page's size in CSS pixels, with the key bar (touch) or
// without; the page draws by it and its pointer events are mapped by it from
// now on. Returns the layout as numbers for the page: the layout's kind, the
// count of parts and of key areas, then each part (screen x, y, width,
// height; shown x, y, width, height), then each key area (x, y, width, height).
EMSCRIPTEN_KEEPALIVE const double* vexlor_layout(double width, double height, int touch) {
    static double numbers[3 + kMaxShownParts * 8 + kMaxKeyAreas * 4];
    pageLayout = presentationFor(width, height, touch != 0);
    double* out = numbers;
    *out++ = static_cast<double>(pageLayout.layout);
    *out++ = pageLayout.partCount;
    *out++ = pageLayout.keyAreaCount;
    for (int i = 0; i < pageLayout.partCount; ++i) {
        const ScreenPart& part = pageLayout.parts[i];
        const DisplayRect& shown = pageLayout.shown[i];
        for (double value : {double(part.x), double(part.y), double(part.width), double(part.height), shown.x, shown.y,
                             shown.width, shown.height})
            *out++ = value;
    }
    for (int i = 0; i < pageLayout.keyAreaCount; ++i) {
        const DisplayRect& area = pageLayout.keyAreas[i];
        for (double value : {area.x, area.y, area.width, area.height}) *out++ = value;
    }
    return numbers;
}

// The touch bar's keys and pages as JSON (key_bar.h).
EMSCRIPTEN_KEEPALIVE const char* vexlor_touch_keys() { return touchKeysJson(); }

} // extern "C"

} // namespace platform

bool startBrowserSession(std::string* error) {
    platform::resetServices();
    if (!platform::openTrace("", error)) return false;
    platform::setBackend(new platform::WebBackend());
    return true;
}

void announceGameEnded(int status) { platform::vexlor_game_ended(status); }

} // namespace vexlor
