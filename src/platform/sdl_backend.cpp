// The window backend: the screen in an SDL2 window, PC keys as DOS codes,
// the mouse as pointer events, a key bar below the screen, real delays and a
// square-wave speaker through SDL audio. Owns the SDL window, renderer,
// cursor, audio device, the held mouse button, the key bar's state and the
// window session's options.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/break_signal.h"
#include "platform/frame_clock.h"
#include "platform/key_bar.h"
#include "platform/key_buffer.h"
#include "platform/keys.h"
#include "platform/pointer.h"
#include "platform/presentation.h"
#include "platform/screen.h"
#include "platform/sdl_x11_icon.h"
#include "platform/session.h"
#include "platform/trace_file.h"

namespace vexlor {
namespace platform {

namespace {

using namespace dosKey;

constexpr int kSampleRate = 44100;
constexpr int16_t kToneAmplitude = 2500;  // a modest volume
// The one icon SDL itself sets (the largest offered up to this size), for
// window systems that take no more than one.
constexpr int kSingleIconSize = 64;

std::atomic<unsigned> toneHertz{0};

void squareWave(void* phaseState, Uint8* stream, int length) {
    auto* phase = static_cast<double*>(phaseState);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    int count = length / 2;
    unsigned hertz = toneHertz.load();
    for (int i = 0; i < count; ++i) {
        if (hertz == 0) {
            samples[i] = 0;
            continue;
        }
        *phase += static_cast<double>(hertz) / kSampleRate;
        if (*phase >= 1.0) *phase -= static_cast<int>(*phase);
        samples[i] = *phase < 0.5 ? kToneAmplitude : static_cast<int16_t>(-kToneAmplitude);
    }
}

extern "C" void onInterruptSignal(int) { raiseBreak(); }

// Standard error goes to /dev/null while it lives. The sound libraries
// report a missing sound device there at length; the game carries on silent
// and writes nothing of its own meanwhile.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

int letterScanCode(SDL_Keycode key) {
    return (key >= SDLK_a && key <= SDLK_z) ? kLetterScanCodes[key - SDLK_a] : 0;
}

class SdlBackend : public Backend {
public:
    explicit SdlBackend(const WindowOptions& options) : options_(options) {}

    ~SdlBackend() override { shutdown(); }

    int openScreen(char* error, int errorSize) override {
        auto fail = [&](const char* reason) {
            if (error != nullptr && errorSize > 0) std::snprintf(error, static_cast<size_t>(errorSize), "%s", reason);
            shutdown();
            return -1;
        };
        if (window_ != nullptr) return 0;
        // Ctrl+C and SIGINT are the game's break key, not a quit request.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
        videoStarted_ = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
            static char reason[128];
            std::snprintf(reason, sizeof reason, "no display available (SDL video driver \"%s\")",
                          driver != nullptr ? driver : "none");
            return fail(reason);
        }
        keyBarShown_ = options_.keyBar == WindowOptions::KeyBar::Always;
        const int height = shownHeight();
        int scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            while (kScreenWidth * (scale + 1) <= usable.w && height * (scale + 1) <= usable.h - 40) ++scale;
        }
        window_ = SDL_CreateWindow("Vexlor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                                   height * scale, SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) return fail(SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) return fail(SDL_GetError());
        setIcon();  // after the renderer, which may make the X11 window anew
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                     kScreenHeight);
        if (texture_ == nullptr) return fail(SDL_GetError());
        keyBarTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                           kScreenWidth, kKeyBarHeight);
        if (keyBarTexture_ == nullptr) return fail(SDL_GetError());
        keyBarChanged_ = true;
        SDL_StartTextInput();
        showArrowPointer();
        openAudio();
        markScreenChanged();
        present(true);
        return 0;
    }

    void closeScreen() override { shutdown(); }

    void keyboardTest(bool waitingForPlayer) override {
        if (window_ == nullptr) return;
        // A search tests the keyboard in a tight loop: look at the window
        // only once a frame.
        if (!pumpClock_.tick(static_cast<double>(SDL_GetTicks64()), waitingForPlayer)) return;
        handleEvents(0);
        present(false);
    }

    void waitForKey() override {
        if (window_ == nullptr) {
            // No window: nobody can type. End the run rather than hang.
            finishSession();
            throw RunEnded{0};
        }
        present(true);
        handleEvents(100);
    }

    void delay(unsigned milliseconds) override {
        uint64_t end = SDL_GetTicks64() + milliseconds;
        if (window_ == nullptr) {
            SDL_Delay(milliseconds);
            return;
        }
        // A wait long enough to be seen shows the screen as it stands;
        // the short steps of busy work show it at most once a frame.
        present(milliseconds >= kFrameMilliseconds);
        for (;;) {
            uint64_t now = SDL_GetTicks64();
            if (now >= end) break;
            handleEvents(static_cast<int>(end - now));
        }
    }

    uint64_t now() override { return SDL_GetTicks64(); }

    void tone(unsigned hertz) override { toneHertz.store(hertz); }

    void finish() override {
        std::string error;
        if (!options_.dumpFile.empty() && !writeDump(options_.dumpFile, &error)) reportOutputFailure(error);
    }

private:
    // SDL gives the window one icon; on X11 the window then gets every size
    // (the window manager picks the nearest instead of scaling one).
    void setIcon() {
        const WindowOptions::Icon* single = nullptr;
        for (const WindowOptions::Icon& icon : options_.icons) {
            if (!iconIsWhole(icon) || icon.size > kSingleIconSize) continue;
            if (single == nullptr || icon.size > single->size) single = &icon;
        }
        if (single != nullptr) {
            SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(single->rgba.data()),
                                                                   single->size, single->size, 32, single->size * 4,
                                                                   SDL_PIXELFORMAT_RGBA32);
            if (icon != nullptr) {  // else the window does without
                SDL_SetWindowIcon(window_, icon);
                SDL_FreeSurface(icon);
            }
        }
        setX11WindowIcons(window_, options_.icons);
    }

    void openAudio() {
        // Without a sound device the game carries on silent.
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        audioStarted_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = squareWave;
        want.userdata = &phase_;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio_ != 0) SDL_PauseAudioDevice(audio_, 0);
    }

    void shutdown() {
        toneHertz.store(0);
        if (audioStarted_) {
            QuietStandardError quiet;
            if (audio_ != 0) SDL_CloseAudioDevice(audio_);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        audio_ = 0;
        audioStarted_ = false;
        if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
        arrow_ = nullptr;
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (keyBarTexture_ != nullptr) SDL_DestroyTexture(keyBarTexture_);
        keyBarTexture_ = nullptr;
        for (SDL_Texture*& enlarged : enlarged_) {
            if (enlarged != nullptr) SDL_DestroyTexture(enlarged);
            enlarged = nullptr;
        }
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        if (videoStarted_) SDL_Quit();
        videoStarted_ = false;
    }

    void present(bool force) {
        if (window_ == nullptr || !(screenChanged() || keyBarChanged_)) return;
        if (!presentClock_.tick(static_cast<double>(SDL_GetTicks64()), force)) return;
        markScreenPresented();
        rgb_.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
        screenToRgb(rgb_.data());
        SDL_UpdateTexture(texture_, nullptr, rgb_.data(), kScreenWidth * 3);
        if (keyBarShown_ && keyBarChanged_) {
            keyBarRgb_.resize(static_cast<size_t>(kScreenWidth) * kKeyBarHeight * 3);
            drawKeyBar(litKey_, keyBarRgb_.data());
            SDL_UpdateTexture(keyBarTexture_, nullptr, keyBarRgb_.data(), kScreenWidth * 3);
            keyBarChanged_ = false;
        }
        layout_ = windowLayout();
        const SDL_Rect screenArea = pixelRect(layout_.shown[0]);
        SDL_Texture* shownScreen = enlarge(texture_, kScreenHeight, screenArea, &enlarged_[0]);
        SDL_Texture* shownStrip = nullptr;
        SDL_Rect stripArea{};
        if (keyBarShown_ && layout_.keyAreaCount > 0) {
            stripArea = pixelRect(layout_.keyAreas[0]);
            shownStrip = enlarge(keyBarTexture_, kKeyBarHeight, stripArea, &enlarged_[1]);
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, shownScreen, nullptr, &screenArea);
        if (shownStrip != nullptr) SDL_RenderCopy(renderer_, shownStrip, nullptr, &stripArea);
        SDL_RenderPresent(renderer_);
    }

    // The window's layout: the screen, and the strip below it when shown, at
    // the largest scale that fits, in the renderer's pixels.
    Presentation windowLayout() const {
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
        return presentationFor(width, height, false, keyBarShown_ ? kKeyBarHeight : 0);
    }

    static SDL_Rect pixelRect(const DisplayRect& rect) {
        const int left = static_cast<int>(std::lround(rect.x)), top = static_cast<int>(std::lround(rect.y));
        return SDL_Rect{left, top, static_cast<int>(std::lround(rect.x + rect.width)) - left,
                        static_cast<int>(std::lround(rect.y + rect.height)) - top};
    }

    // The texture to show `source` (640 pixels across, `rows` down) from at
    // the size of `area`, sharp at any scale: at a whole-number scale the
    // source itself, drawn with square pixels; otherwise the source enlarged
    // by the next whole number with square pixels into `enlarged` (made
    // here when missing or of another size), to be brought down smoothly,
    // so that every stroke keeps one width and a dot pattern stays even.
    SDL_Texture* enlarge(SDL_Texture* source, int rows, const SDL_Rect& area, SDL_Texture** enlarged) {
        SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
        const int times = std::max(1, static_cast<int>(std::ceil(area.w / double(kScreenWidth) - 1e-9)));
        if (times * kScreenWidth == area.w && times * rows == area.h) return source;
        int width = 0, height = 0;
        if (*enlarged != nullptr) SDL_QueryTexture(*enlarged, nullptr, nullptr, &width, &height);
        if (*enlarged == nullptr || width != times * kScreenWidth || height != times * rows) {
            if (*enlarged != nullptr) SDL_DestroyTexture(*enlarged);
            *enlarged = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          times * kScreenWidth, times * rows);
            if (*enlarged == nullptr) return source;  // no room: square pixels of uneven sizes, still shown
            SDL_SetTextureScaleMode(*enlarged, SDL_ScaleModeLinear);
        }
        SDL_SetRenderTarget(renderer_, *enlarged);
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        return *enlarged;
    }

    // Handles every waiting event; with timeoutMs > 0 first waits up to that
    // long for one.
    void handleEvents(int timeoutMs) {
        SDL_Event event;
        bool have = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) != 0 : SDL_PollEvent(&event) != 0;
        while (have) {
            handleEvent(event);
            have = SDL_PollEvent(&event) != 0;
        }
    }

    void handleEvent(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            // Closing the window is the machine's power switch: the run ends here.
            finishSession();
            throw RunEnded{0};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                markScreenChanged();
                present(true);
            }
            break;
        case SDL_KEYDOWN:
            lastKeyMadeCode_ = keyDown(event.key.keysym);
            break;
        case SDL_TEXTINPUT:
            if (!lastKeyMadeCode_) textInput(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            pointerEvent(event);
            break;
        default:
            break;
        }
    }

    // --- Key bar -------------------------------------------------------------
    // The strip below the screen, laid out with it at its scale, so that a
    // mouse position mapped to y 480 or more is on the strip.

    int shownHeight() const { return kScreenHeight + (keyBarShown_ ? kKeyBarHeight : 0); }

    // Adds the strip: a window grows by its height at the current scale,
    // moved up or grown less where the display has no room below (the
    // letterbox then shrinks the scale); a full-screen or maximised window
    // letterboxes it.
    void showKeyBar() {
        keyBarShown_ = true;
        keyBarChanged_ = true;
        const Uint32 flags = SDL_GetWindowFlags(window_);
        if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0) {
            int width = 0, height = 0, x = 0, y = 0;
            SDL_GetWindowSize(window_, &width, &height);
            SDL_GetWindowPosition(window_, &x, &y);
            const double scale = std::min(width / double(kScreenWidth), height / double(kScreenHeight));
            int grownHeight = height + static_cast<int>(std::lround(kKeyBarHeight * scale));
            SDL_Rect usable;
            const int display = SDL_GetWindowDisplayIndex(window_);
            const bool knownDisplay = display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0;
            int titleBar = 0;  // stays 0 where the system does not say
            SDL_GetWindowBordersSize(window_, &titleBar, nullptr, nullptr, nullptr);
            if (knownDisplay) grownHeight = std::max(height, std::min(grownHeight, usable.h - titleBar));
            SDL_SetWindowSize(window_, width, grownHeight);
            if (knownDisplay && y + grownHeight > usable.y + usable.h)
                SDL_SetWindowPosition(window_, x, std::max(usable.y + titleBar, usable.y + usable.h - grownHeight));
        }
        markScreenChanged();
        present(true);
    }

    // A press on the strip: a left press on a key sends its codes and lights
    // it until the button is up. The press, and its moves and release, never
    // reach the game's pointer.
    void pressKeyBar(PointerButton button) {
        keyBarButtons_ |= buttonBit(button);
        if (button != PointerButton::Left) return;
        const int key = keyBarKeyAt(pointerX_, pointerY_ - kScreenHeight);
        if (key < 0) return;
        const KeyBarKey& pressed = keyBarKey(key);
        for (int i = 0; i < pressed.byteCount; ++i) pushKey(pressed.bytes[i]);
        litKey_ = key;
        keyBarChanged_ = true;
    }

    void releaseKeyBar(PointerButton button) {
        keyBarButtons_ &= ~buttonBit(button);
        if (button != PointerButton::Left || litKey_ < 0) return;
        litKey_ = -1;
        keyBarChanged_ = true;
    }

    bool onKeyBar() const { return keyBarShown_ && pointerY_ >= kScreenHeight; }

    static unsigned buttonBit(PointerButton button) { return 1u << static_cast<unsigned>(button); }

    // --- Pointer -------------------------------------------------------------

    // The pointer at window point (x, y), through the screen's part of the layout.
    void setPointer(int x, int y) {
        int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 || windowWidth <= 0 ||
            windowHeight <= 0) {
            outputWidth = windowWidth = std::max(windowWidth, 1);
            outputHeight = windowHeight = std::max(windowHeight, 1);
        }
        // The renderer's pixels may be finer than the window's (a high-density display).
        displayToScreen(layout_, 0, (x + 0.5) * outputWidth / windowWidth, (y + 0.5) * outputHeight / windowHeight,
                        &pointerX_, &pointerY_);
    }

    void showArrowPointer() {
        if (arrow_ == nullptr) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        if (arrow_ != nullptr) SDL_SetCursor(arrow_);
        SDL_ShowCursor(SDL_ENABLE);
    }

    static PointerButton pointerButton(Uint8 button) {
        switch (button) {
        case SDL_BUTTON_LEFT: return PointerButton::Left;
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        default: return PointerButton::None;
        }
    }

    // Mouse positions are mapped through the window's layout into screen
    // pixels (a point on the margin lies outside 0-639, 0-479). The wheel
    // has no such position: it acts where the pointer was last seen. Moves
    // count only while a button is held, so an idle pointer wakes nothing.
    // The key bar takes what starts on it.
    void pointerEvent(const SDL_Event& event) {
        PointerEvent out;
        switch (event.type) {
        case SDL_MOUSEMOTION:
            setPointer(event.motion.x, event.motion.y);
            if (heldButton_ == PointerButton::None) return;
            out.kind = PointerEvent::Move;
            out.button = heldButton_;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.button = pointerButton(event.button.button);
            if (out.button == PointerButton::None) return;
            setPointer(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONUP && (keyBarButtons_ & buttonBit(out.button)) != 0) {
                releaseKeyBar(out.button);
                return;
            }
            if (event.type == SDL_MOUSEBUTTONDOWN && onKeyBar()) {
                pressKeyBar(out.button);
                return;
            }
            if (event.type == SDL_MOUSEBUTTONUP) {
                out.kind = PointerEvent::Release;
                if (out.button == heldButton_) heldButton_ = PointerButton::None;
            } else {
                out.kind = event.button.clicks >= 2 && event.button.clicks % 2 == 0 ? PointerEvent::DoubleClick
                                                                                    : PointerEvent::Press;
                heldButton_ = out.button;
            }
            break;
        case SDL_MOUSEWHEEL:
            out.kind = PointerEvent::Wheel;
            out.notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (out.notches == 0 || onKeyBar()) return;
            break;
        default:
            return;
        }
        out.x = pointerX_;
        out.y = pointerY_;
        postPointerEvent(out);
        // The first press shows the bar, as a first touch does on the page,
        // after going to the game where SDL placed it.
        if ((out.kind == PointerEvent::Press || out.kind == PointerEvent::DoubleClick) && !keyBarShown_ &&
            options_.keyBar == WindowOptions::KeyBar::FromFirstPress)
            showKeyBar();
    }

    // --- Keys ----------------------------------------------------------------

    void extended(int code) {
        pushKey(0);
        pushKey(static_cast<unsigned char>(code));
    }

    // Turns a key press into DOS codes. Returns true when the press is dealt
    // with here, so that the text event that may follow it is dropped
    // (Alt+letter, Ctrl+letter, the keypad); printable keys come from text
    // events, so the shifted digit row follows the keyboard layout.
    bool keyDown(const SDL_Keysym& keysym) {
        SDL_Keycode key = keysym.sym;
        Uint16 mod = keysym.mod;
        bool ctrl = (mod & KMOD_CTRL) != 0, alt = (mod & KMOD_ALT) != 0, shift = (mod & KMOD_SHIFT) != 0;

        if (ctrl && (key == SDLK_c || key == SDLK_PAUSE)) {
            raiseBreak();  // Ctrl+C and Ctrl+Break
            return true;
        }
        if (key == SDLK_F11) {
            bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            markScreenChanged();
            return true;
        }
        if (key >= SDLK_F1 && key <= SDLK_F10) {
            int n = static_cast<int>(key - SDLK_F1);
            extended((alt ? kAltF1 : ctrl ? kCtrlF1 : shift ? kShiftF1 : kF1) + n);
            return true;
        }
        if (key == SDLK_F12) {
            extended(alt ? kAltF12 : ctrl ? kCtrlF12 : shift ? kShiftF12 : kF12);
            return true;
        }
        if (keypadKey(keysym.scancode, ctrl, shift, (mod & KMOD_NUM) != 0)) return true;

        struct Navigation {
            SDL_Keycode key;
            int plain, withCtrl;
        };
        static const Navigation kNavigation[] = {
            {SDLK_UP, kUp, kCtrlUp},       {SDLK_DOWN, kDown, kCtrlDown},
            {SDLK_LEFT, kLeft, kCtrlLeft}, {SDLK_RIGHT, kRight, kCtrlRight},
            {SDLK_HOME, kHome, kCtrlHome}, {SDLK_END, kEnd, kCtrlEnd},
            {SDLK_PAGEUP, kPageUp, kCtrlPageUp}, {SDLK_PAGEDOWN, kPageDown, kCtrlPageDown},
            {SDLK_INSERT, kInsert, kCtrlInsert}, {SDLK_DELETE, kDelete, kCtrlDelete},
        };
        for (const Navigation& nav : kNavigation)
            if (key == nav.key) {
                extended(ctrl ? nav.withCtrl : nav.plain);
                return true;
            }
        switch (key) {
        case SDLK_RETURN: pushKey(ctrl ? kCtrlEnter : kEnter); return true;
        case SDLK_ESCAPE: pushKey(kEscape); return true;
        case SDLK_BACKSPACE: pushKey(ctrl ? kCtrlBackspace : kBackspace); return true;
        case SDLK_TAB:
            if (shift) extended(kShiftTab); else pushKey(kTab);
            return true;
        default: break;
        }
        if (alt && (mod & KMOD_MODE) == 0) {
            if (int scan = letterScanCode(key)) extended(scan);
            else if (key >= SDLK_1 && key <= SDLK_9) extended(kAlt1 + static_cast<int>(key - SDLK_1));
            else if (key == SDLK_0) extended(kAlt0);
            else if (key == SDLK_MINUS) extended(kAltMinus);
            else if (key == SDLK_EQUALS) extended(kAltEquals);
            return true;  // other Alt combinations give nothing
        }
        if (ctrl) {
            if (key >= SDLK_a && key <= SDLK_z) pushKey(static_cast<unsigned char>(key - SDLK_a + kCtrlA));
            return true;
        }
        return false;
    }

    // The numeric keypad, whose keys report the same key code whatever
    // NumLock says: NumLock (inverted by Shift) tells a digit from a
    // movement key, and Ctrl gives the Ctrl+movement codes.
    bool keypadKey(SDL_Scancode scancode, bool ctrl, bool shift, bool numLock) {
        struct Pad {
            SDL_Scancode scancode;
            char digit;
            int movement;   // extended code without NumLock; 0 none
            int withCtrl;   // extended code with Ctrl
        };
        static const Pad kPad[] = {
            {SDL_SCANCODE_KP_1, '1', kEnd, kCtrlEnd},   {SDL_SCANCODE_KP_2, '2', kDown, kCtrlDown},
            {SDL_SCANCODE_KP_3, '3', kPageDown, kCtrlPageDown}, {SDL_SCANCODE_KP_4, '4', kLeft, kCtrlLeft},
            {SDL_SCANCODE_KP_5, '5', 0, kCtrlPad5},     {SDL_SCANCODE_KP_6, '6', kRight, kCtrlRight},
            {SDL_SCANCODE_KP_7, '7', kHome, kCtrlHome}, {SDL_SCANCODE_KP_8, '8', kUp, kCtrlUp},
            {SDL_SCANCODE_KP_9, '9', kPageUp, kCtrlPageUp}, {SDL_SCANCODE_KP_0, '0', kInsert, kCtrlInsert},
            {SDL_SCANCODE_KP_PERIOD, '.', kDelete, kCtrlDelete},
            {SDL_SCANCODE_KP_MINUS, '-', -1, kCtrlPadMinus}, {SDL_SCANCODE_KP_DIVIDE, '/', -1, kCtrlPadSlash},
            {SDL_SCANCODE_KP_MULTIPLY, '*', -1, kCtrlPadStar}, {SDL_SCANCODE_KP_PLUS, '+', -1, kCtrlPadPlus},
        };
        if (scancode == SDL_SCANCODE_KP_ENTER) {
            pushKey(ctrl ? kCtrlEnter : kEnter);
            return true;
        }
        for (const Pad& pad : kPad) {
            if (pad.scancode != scancode) continue;
            if (ctrl) extended(pad.withCtrl);
            else if (pad.movement < 0) pushKey(static_cast<unsigned char>(pad.digit));  // same in both NumLock states
            else if (numLock != shift) pushKey(static_cast<unsigned char>(pad.digit));
            else if (pad.movement > 0) extended(pad.movement);
            return true;
        }
        return false;
    }

    void textInput(const char* text) {
        // Printable ASCII only; other characters have no DOS code here.
        for (const char* p = text; *p != '\0'; ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (c >= 0x20 && c < 0x7F) pushKey(c);
        }
    }

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* keyBarTexture_ = nullptr;
    SDL_Texture* enlarged_[2] = {nullptr, nullptr};  // the screen and the strip enlarged, at a fractional scale
    Presentation layout_ = presentationFor(kScreenWidth, kScreenHeight, false);  // as last presented
    SDL_AudioDeviceID audio_ = 0;
    bool videoStarted_ = false;
    bool audioStarted_ = false;
    double phase_ = 0;
    FrameClock presentClock_;
    FrameClock pumpClock_;   // how often a busy search looks at the window
    bool lastKeyMadeCode_ = false;
    SDL_Cursor* arrow_ = nullptr;
    PointerButton heldButton_ = PointerButton::None;
    int pointerX_ = 0, pointerY_ = 0;   // the last pointer position seen, in screen pixels
    bool keyBarShown_ = false;
    bool keyBarChanged_ = false;        // the strip needs drawing again
    int litKey_ = -1;                   // the key bar key held down, or -1
    unsigned keyBarButtons_ = 0;        // buttonBit of each button pressed on the strip and not yet up
    std::vector<uint8_t> keyBarRgb_;
    std::vector<uint8_t> rgb_;
};

} // namespace
} // namespace platform

bool startWindowSession(const WindowOptions& options, std::string* error) {
    platform::resetServices();
    if (!platform::openTrace(options.traceFile, error)) return false;
    platform::setBackend(new platform::SdlBackend(options));
    std::signal(SIGINT, platform::onInterruptSignal);
    return true;
}

} // namespace vexlor
