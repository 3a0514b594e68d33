// The browser page maps key events to DOS codes in its own script; every code
// it writes must be the one platform/keys.h names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace vexlor {
namespace {

using namespace dosKey;

// A missing file gives an empty string, which the ASSERT at the start of the test reports.
std::string pageScript() {
    std::ifstream in(std::string(VEXLOR_SOURCE_DIR) + "/web/vexlor-page.js");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives a code as the decimal text the page script contains.
std::string n(int code) { return std::to_string(code); }

// Each expected fragment is searched for verbatim, so the script's spacing, operator order and
// line breaks must match exactly.
TEST(WebKeys, PageWritesTheCodesOfKeysHeader) {
    const std::string page = pageScript();
    ASSERT_FALSE(page.empty()) << "web/vexlor-page.js not found";

    std::string letters = "LETTER_SCAN_CODES = [";
    // Repeats the page's layout of the array: comma and space between entries, and a line break
    // with 27 spaces of indent before the fourteenth letter.
    for (int i = 0; i < 26; ++i) letters += (i == 0 ? "" : i == 13 ? ",\n                           " : ", ") + n(kLetterScanCodes[i]);
    letters += "]";

    struct Pair {
        const char* name;
        int plain, withCtrl;
    };
    const Pair kNavigation[] = {
        {"ArrowUp", kUp, kCtrlUp},     {"ArrowDown", kDown, kCtrlDown}, {"ArrowLeft", kLeft, kCtrlLeft},
        {"ArrowRight", kRight, kCtrlRight}, {"Home", kHome, kCtrlHome}, {"End", kEnd, kCtrlEnd},
        {"PageUp", kPageUp, kCtrlPageUp}, {"PageDown", kPageDown, kCtrlPageDown},
        {"Insert", kInsert, kCtrlInsert}, {"Delete", kDelete, kCtrlDelete},
    };
    struct Pad {
        const char* name;
        char digit;
        int movement, withCtrl;
    };
    const Pad kPad[] = {
        {"Numpad1", '1', kEnd, kCtrlEnd},   {"Numpad2", '2', kDown, kCtrlDown},   {"Numpad3", '3', kPageDown, kCtrlPageDown},
        {"Numpad4", '4', kLeft, kCtrlLeft}, {"Numpad5", '5', 0, kCtrlPad5},       {"Numpad6", '6', kRight, kCtrlRight},
        {"Numpad7", '7', kHome, kCtrlHome}, {"Numpad8", '8', kUp, kCtrlUp},       {"Numpad9", '9', kPageUp, kCtrlPageUp},
        {"Numpad0", '0', kInsert, kCtrlInsert}, {"NumpadDecimal", '.', kDelete, kCtrlDelete},
        {"NumpadSubtract", '-', -1, kCtrlPadMinus}, {"NumpadDivide", '/', -1, kCtrlPadSlash},
        {"NumpadMultiply", '*', -1, kCtrlPadStar}, {"NumpadAdd", '+', -1, kCtrlPadPlus},
    };

    // The function-key fragments also fix the order of the tests: alt before ctrl before shift.
    std::vector<std::string> expected = {
        letters,
        "(alt ? " + n(kAltF1) + " : ctrl ? " + n(kCtrlF1) + " : shift ? " + n(kShiftF1) + " : " + n(kF1) + ")",
        "alt ? " + n(kAltF12) + " : ctrl ? " + n(kCtrlF12) + " : shift ? " + n(kShiftF12) + " : " + n(kF12),
        "case 'Enter': return [ctrl ? " + n(kCtrlEnter) + " : " + n(kEnter) + "]",
        "'NumpadEnter') return [ctrl ? " + n(kCtrlEnter) + " : " + n(kEnter) + "]",
        "case 'Escape': return [" + n(kEscape) + "]",
        "case 'Backspace': return [ctrl ? " + n(kCtrlBackspace) + " : " + n(kBackspace) + "]",
        "case 'Tab': return shift ? [0, " + n(kShiftTab) + "] : [" + n(kTab) + "]",
        "? " + n(kAlt0) + " : " + n(kAlt1 - 1) + " + Number(digit[1])",
        "'Minus') return [0, " + n(kAltMinus) + "]",
        "'Equal') return [0, " + n(kAltEquals) + "]",
        "[controlLetter + " + n(kCtrlA) + "]",
    };
    for (const Pair& key : kNavigation)
        expected.push_back(std::string(key.name) + ": [" + n(key.plain) + ", " + n(key.withCtrl) + "]");
    // Each keypad entry gives the quoted digit, then the movement code (0 for Numpad5, -1 for the
    // operator keys), then the code with Ctrl.
    for (const Pad& key : kPad)
        expected.push_back(std::string(key.name) + ": ['" + key.digit + "', " + n(key.movement) + ", " + n(key.withCtrl) + "]");

    // Every missing fragment fails on its own and is named in the message.
    for (const std::string& text : expected) EXPECT_NE(page.find(text), std::string::npos) << "the page lacks: " << text;
}

} // namespace
} // namespace vexlor
