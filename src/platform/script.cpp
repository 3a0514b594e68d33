// Key-script parsing for the headless runner: keys, pointer tokens (clicks,
// drags, wheel turns in screen pixels) and directives, and the table of
// named keys with the DOS codes (platform/keys.h) they produce.
#include "platform/script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"

namespace vexlor {
namespace platform {

namespace {

// One row of kNamedKeys.
struct NamedKey {
    const char* name;
    int first;   // 0 for an extended key
    int second;  // scan code of an extended key; -1 for a one-byte key
};

using namespace dosKey;

// Searched first by namedKeyBytes for an exact, case-sensitive match. A one-byte key has -1 as its
// second field; an extended key yields 0 followed by its scan code.
const NamedKey kNamedKeys[] = {
    {"ESC", kEscape, -1}, {"ENTER", kEnter, -1}, {"BKSP", kBackspace, -1}, {"TAB", kTab, -1}, {"SPACE", kSpace, -1},
    {"DQUOTE", '"', -1}, {"HASH", '#', -1},
    {"CTRL+ENTER", kCtrlEnter, -1}, {"CTRL+BKSP", kCtrlBackspace, -1},
    {"UP", 0, kUp}, {"DOWN", 0, kDown}, {"LEFT", 0, kLeft}, {"RIGHT", 0, kRight},
    {"HOME", 0, kHome}, {"END", 0, kEnd}, {"PGUP", 0, kPageUp}, {"PGDN", 0, kPageDown},
    {"INS", 0, kInsert}, {"DEL", 0, kDelete},
    {"SHIFT+TAB", 0, kShiftTab},
    {"F11", 0, kF11}, {"F12", 0, kF12}, {"SHIFT+F11", 0, kShiftF11}, {"SHIFT+F12", 0, kShiftF12},
    {"CTRL+F11", 0, kCtrlF11}, {"CTRL+F12", 0, kCtrlF12}, {"ALT+F11", 0, kAltF11}, {"ALT+F12", 0, kAltF12},
    {"CTRL+UP", 0, kCtrlUp}, {"CTRL+DOWN", 0, kCtrlDown}, {"CTRL+LEFT", 0, kCtrlLeft}, {"CTRL+RIGHT", 0, kCtrlRight},
    {"CTRL+HOME", 0, kCtrlHome}, {"CTRL+END", 0, kCtrlEnd}, {"CTRL+PGUP", 0, kCtrlPageUp},
    {"CTRL+PGDN", 0, kCtrlPageDown}, {"CTRL+INS", 0, kCtrlInsert}, {"CTRL+DEL", 0, kCtrlDelete},
    // Ctrl with the numeric keypad, as a PC keyboard gives it whatever NumLock says.
    {"CTRL+KP1", 0, kCtrlEnd}, {"CTRL+KP2", 0, kCtrlDown}, {"CTRL+KP3", 0, kCtrlPageDown},
    {"CTRL+KP4", 0, kCtrlLeft}, {"CTRL+KP5", 0, kCtrlPad5}, {"CTRL+KP6", 0, kCtrlRight},
    {"CTRL+KP7", 0, kCtrlHome}, {"CTRL+KP8", 0, kCtrlUp}, {"CTRL+KP9", 0, kCtrlPageUp},
    {"CTRL+KP0", 0, kCtrlInsert}, {"CTRL+KPMINUS", 0, kCtrlPadMinus}, {"CTRL+KPSLASH", 0, kCtrlPadSlash},
    {"CTRL+KPSTAR", 0, kCtrlPadStar}, {"CTRL+KPPLUS", 0, kCtrlPadPlus}, {"CTRL+KPDOT", 0, kCtrlDelete},
    {"ALT+MINUS", 0, kAltMinus}, {"ALT+EQUALS", 0, kAltEquals},
};

// At most 12 digits, so the value stays below 10^12 and strtoull cannot overflow. A sign, space or
// "+" fails the digit check, and so does empty text, which makes "WAIT:" an error.
bool parseNumber(const std::string& text, uint64_t* value) {
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    *value = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

// "x,y" in screen pixels.
bool parsePoint(const std::string& text, int* x, int* y) {
    // Splits at the first comma. A second comma lands in y's text and fails its digit check.
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    uint64_t px = 0, py = 0;
    if (!parseNumber(text.substr(0, comma), &px) || !parseNumber(text.substr(comma + 1), &py)) return false;
    // Both coordinates must lie on the screen, x 0-639 and y 0-479, so "640,0" is rejected.
    if (px >= static_cast<uint64_t>(kScreenWidth) || py >= static_cast<uint64_t>(kScreenHeight)) return false;
    *x = static_cast<int>(px);
    *y = static_cast<int>(py);
    return true;
}

PointerEvent pointerEvent(PointerEvent::Kind kind, int x, int y, PointerButton button) {
    PointerEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

constexpr int kDragStepPixels = 4;  // a scripted drag moves this far between move events

// The events of a pointer token (CLICK:x,y RCLICK MCLICK DCLICK
// DRAG:x0,y0:x1,y1 WHEEL:x,y,n SWIPE:LEFT SWIPE:RIGHT); false when `head` is no pointer token or
// the argument is bad (then `problem` says why).
bool pointerEvents(const std::string& head, const std::string& argument, std::vector<PointerEvent>* events,
                   bool* isPointer, std::string* problem) {
    using Kind = PointerEvent::Kind;
    struct Click {
        const char* head;
        PointerButton button;
        bool twice;
    };
    // DCLICK yields a plain press and release followed by a DoubleClick and release, since the
    // second press of a double click is posted as DoubleClick.
    static const Click kClicks[] = {{"CLICK", PointerButton::Left, false}, {"RCLICK", PointerButton::Right, false},
                                    {"MCLICK", PointerButton::Middle, false}, {"DCLICK", PointerButton::Left, true}};
    *isPointer = true;
    int x = 0, y = 0;
    for (const Click& click : kClicks) {
        if (head != click.head) continue;
        // A bad point breaks out of the loop to the end, which reports that this click head needs
        // x,y.
        if (!parsePoint(argument, &x, &y)) break;
        events->push_back(pointerEvent(Kind::Press, x, y, click.button));
        events->push_back(pointerEvent(Kind::Release, x, y, click.button));
        if (click.twice) {
            events->push_back(pointerEvent(Kind::DoubleClick, x, y, click.button));
            events->push_back(pointerEvent(Kind::Release, x, y, click.button));
        }
        return true;
    }
    if (head == "DRAG") {
        size_t colon = argument.find(':');
        int x1 = 0, y1 = 0;
        if (colon != std::string::npos && parsePoint(argument.substr(0, colon), &x, &y) &&
            parsePoint(argument.substr(colon + 1), &x1, &y1)) {
            events->push_back(pointerEvent(Kind::Press, x, y, PointerButton::Left));
            // The span is the larger of the two axis distances, and the steps are that span
            // divided by 4, rounded up, at least 1. DRAG:0,0:10,3 has span 10 and 3 steps, giving
            // moves to (3,1), (6,2) and (10,3); the last move always lands on the end point, and a
            // zero-length drag still has one move.
            const int span = std::max(std::abs(x1 - x), std::abs(y1 - y));
            const int steps = std::max(1, (span + kDragStepPixels - 1) / kDragStepPixels);
            for (int i = 1; i <= steps; ++i)
                events->push_back(pointerEvent(Kind::Move, x + (x1 - x) * i / steps, y + (y1 - y) * i / steps,
                                               PointerButton::Left));
            events->push_back(pointerEvent(Kind::Release, x1, y1, PointerButton::Left));
            return true;
        }
        *problem = "DRAG: needs x0,y0:x1,y1 on the 640 x 480 screen";
        return false;
    }
    if (head == "WHEEL") {
        // The last comma separates the count, so the point before it keeps its own comma. A
        // leading "-" is taken off before parseNumber, which would reject it, and n must be
        // 1-1000.
        size_t comma = argument.rfind(',');
        if (comma != std::string::npos && parsePoint(argument.substr(0, comma), &x, &y)) {
            std::string count = argument.substr(comma + 1);
            bool negative = !count.empty() && count[0] == '-';
            uint64_t n = 0;
            if (parseNumber(negative ? count.substr(1) : count, &n) && n > 0 && n <= 1000) {
                PointerEvent event = pointerEvent(Kind::Wheel, x, y, PointerButton::None);
                event.notches = negative ? -static_cast<int>(n) : static_cast<int>(n);
                events->push_back(event);
                return true;
            }
        }
        *problem = "WHEEL: needs x,y,n on the 640 x 480 screen, n from -1000 to 1000 and not 0";
        return false;
    }
    if (head == "SWIPE") {
        if (argument == "LEFT" || argument == "RIGHT") {
            PointerEvent event = pointerEvent(Kind::Swipe, 0, 0, PointerButton::None);
            // LEFT is 1 notch and RIGHT is -1. A swipe carries no position, so x and y stay 0.
            event.notches = argument == "LEFT" ? 1 : -1;
            events->push_back(event);
            return true;
        }
        *problem = "SWIPE: needs LEFT or RIGHT";
        return false;
    }
    // Reached for a head that matches nothing above. When it is a click head whose point failed,
    // isPointer stays true so the caller reports that problem instead of an unknown directive.
    bool known = false;
    for (const Click& click : kClicks) known = known || head == click.head;
    *isPointer = known;
    if (known) *problem = head + ": needs x,y on the 640 x 480 screen";
    return false;
}

} // namespace

// Returns the number of bytes written: 1 or 2, or 0 for an unknown name, in which case `bytes` may
// be left unwritten.
int namedKeyBytes(const std::string& name, unsigned char bytes[2]) {
    for (const NamedKey& key : kNamedKeys) {
        if (name != key.name) continue;
        bytes[0] = static_cast<unsigned char>(key.first);
        if (key.second < 0) return 1;
        bytes[1] = static_cast<unsigned char>(key.second);
        return 2;
    }
    auto extended = [&](int code) {
        bytes[0] = 0;
        bytes[1] = static_cast<unsigned char>(code);
        return 2;
    };
    // Families with a number: F1-F10 in four shifts, Alt+letter, Alt+digit, Ctrl+letter.
    struct Prefix {
        const char* prefix;
        int base;
    };
    // Only 1-10 are accepted here. F11 and F12 match in kNamedKeys first, and SHIFT+F3 becomes
    // kShiftF1 + 2.
    static const Prefix kFunctionKeys[] = {{"F", kF1}, {"SHIFT+F", kShiftF1}, {"CTRL+F", kCtrlF1}, {"ALT+F", kAltF1}};
    for (const Prefix& family : kFunctionKeys) {
        size_t length = std::strlen(family.prefix);
        if (name.compare(0, length, family.prefix) != 0) continue;
        uint64_t n = 0;
        if (parseNumber(name.substr(length), &n) && n >= 1 && n <= 10) return extended(family.base + static_cast<int>(n) - 1);
    }
    // Letters come from the scan-code table, digits 1-9 count up from kAlt1, and 0 has its own
    // code.
    if (name.size() == 5 && name.compare(0, 4, "ALT+") == 0) {
        char c = name[4];
        if (c >= 'A' && c <= 'Z') return extended(kLetterScanCodes[c - 'A']);
        if (c >= '1' && c <= '9') return extended(kAlt1 + (c - '1'));
        if (c == '0') return extended(kAlt0);
    }
    if (name.size() == 6 && name.compare(0, 5, "CTRL+") == 0 && name[5] >= 'A' && name[5] <= 'Z') {
        // A single byte counted from kCtrlA, so CTRL+C is kCtrlA + 2.
        bytes[0] = static_cast<unsigned char>(name[5] - 'A' + kCtrlA);
        return 1;
    }
    return 0;
}

bool parseKeyScript(const std::string& text, std::vector<ScriptToken>* tokens, std::string* error) {
    tokens->clear();
    // Pending pauses from WAIT and POLLS. They attach to the next token added and are then reset.
    uint64_t waitMs = 0, polls = 0;
    bool held = false;
    int line = 1;
    auto fail = [&](const std::string& what) {
        if (error) *error = "key script line " + std::to_string(line) + ": " + what;
        return false;
    };
    // Stamps the token with the pending pauses and the current line, then clears the pauses, so
    // each pause delays only one token.
    auto add = [&](ScriptToken token) {
        token.waitMs = waitMs;
        token.polls = polls;
        token.held = held;
        token.line = line;
        tokens->push_back(token);
        waitMs = polls = 0;
        held = false;
    };
    auto keyToken = [](unsigned char byte) {
        ScriptToken token{};
        token.kind = ScriptToken::Key;
        token.bytes[0] = byte;
        token.byteCount = 1;
        return token;
    };

    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Newlines are counted before the general whitespace skip, so error messages carry the
        // right line.
        if (c == '\n') { ++line; ++i; continue; }
        if (std::isspace(c)) { ++i; continue; }
        // Only a word that starts with '#' begins a comment, which runs to the end of the line.
        // That is why a lone '#' key must be written HASH, and likewise DQUOTE for '"'.
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '"') {
            // A quoted string must close on its own line. Each character inside, spaces included,
            // becomes its own key token, and only the first of them carries the pending pauses.
            size_t close = text.find('"', i + 1);
            size_t newline = text.find('\n', i + 1);
            if (close == std::string::npos || (newline != std::string::npos && newline < close))
                return fail("unterminated quoted string");
            if (close == i + 1) return fail("empty quoted string");
            for (size_t k = i + 1; k < close; ++k) add(keyToken(static_cast<unsigned char>(text[k])));
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        std::string word = text.substr(i, end - i);
        i = end;
        // A one-character word is its literal byte, so "A" types 'A' and is never looked up as a
        // name.
        if (word.size() == 1) {
            add(keyToken(c));
            continue;
        }
        size_t colon = word.find(':');
        if (colon != std::string::npos) {
            std::string head = word.substr(0, colon), argument = word.substr(colon + 1);
            uint64_t n = 0;
            // Pauses add up, so WAIT:100 WAIT:50 holds the next token 150 ms. held is set even for
            // WAIT:0.
            if (head == "WAIT" || head == "POLLS") {
                if (!parseNumber(argument, &n)) return fail("bad number in " + word);
                if (head == "WAIT") waitMs += n; else polls += n;
                held = true;
                continue;
            }
            // Everything after the first colon is the file name, further colons included.
            if (head == "SHOT" || head == "DUMP") {
                if (argument.empty()) return fail(head + ": needs a file name");
                ScriptToken token{};
                token.kind = head == "SHOT" ? ScriptToken::Shot : ScriptToken::Dump;
                token.file = argument;
                add(token);
                continue;
            }
            ScriptToken token{};
            bool isPointer = false;
            std::string problem;
            // One pointer token carries all the events of its word, such as a drag's press, moves
            // and release.
            if (pointerEvents(head, argument, &token.pointer, &isPointer, &problem)) {
                token.kind = ScriptToken::Pointer;
                add(token);
                continue;
            }
            if (isPointer) return fail(problem + " (" + word + ")");
            return fail("unknown directive " + word);
        }
        // BREAK has no colon, so it is checked only after the directive branch. Any other word is
        // taken as a key name, and those names are case-sensitive.
        if (word == "BREAK") {
            ScriptToken token{};
            token.kind = ScriptToken::Break;
            add(token);
            continue;
        }
        ScriptToken token{};
        token.kind = ScriptToken::Key;
        token.byteCount = namedKeyBytes(word, token.bytes);
        if (token.byteCount == 0) return fail("unknown key " + word);
        add(token);
    }
    // The end of the script is a token too, so that a trailing WAIT or POLLS
    // holds the end of the run back.
    ScriptToken end{};
    // The pauses still pending are stamped onto this final token by add.
    end.kind = ScriptToken::End;
    add(end);
    return true;
}

} // namespace platform
} // namespace vexlor
