// The main loop run in-process on the headless platform: the idle line and
// its timing, and keys that arrive while the palette flickers.
#include <cctype>
#include <sstream>

#include "platform/session.h"
#include "shell/mainloop.h"
#include "shell_fixture.h"
#include "support/session.h"

namespace vexlor::testing {
namespace {

// Runs the whole program on `script` and returns its trace.
std::string runScript(const std::string& script) {
    resetWholeGame();
    EXPECT_TRUE(startScript(script));
    try {
        EXPECT_EQ(runGame(), 0);
    } catch (const RunEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    return sessionTrace();
}

// A nickname as RIG gives it: a blank, then a capitalised word.
bool isNickname(const std::string& text) {
    if (text.size() < 3 || text[0] != ' ' || !std::isupper(static_cast<unsigned char>(text[1]))) return false;
    for (size_t i = 2; i < text.size(); ++i)
        if (!std::isalpha(static_cast<unsigned char>(text[i])) && text[i] != '\'') return false;
    return true;
}

// Counts the idle lines of a trace; every one must hold three nicknames.
int idleLines(const std::string& trace) {
    const std::string head = "message OK! Break is over for";
    std::istringstream lines(trace);
    int found = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(head, 0) != 0) continue;
        ++found;
        size_t amp = line.find(" &", head.size());
        size_t too = line.find(". You too", amp);
        EXPECT_NE(amp, std::string::npos) << line;
        EXPECT_NE(too, std::string::npos) << line;
        if (amp == std::string::npos || too == std::string::npos) continue;
        EXPECT_TRUE(isNickname(line.substr(head.size(), amp - head.size()))) << line;
        EXPECT_TRUE(isNickname(line.substr(amp + 2, too - amp - 2))) << line;
        EXPECT_EQ(line.back(), '!') << line;
        EXPECT_TRUE(isNickname(line.substr(too + 9, line.size() - too - 10))) << line;
    }
    return found;
}

int countOf(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

TEST(MainLoop, IdleLineComesAfterTwoMinutesAndAgainAfterTenMore) {
    const struct {
        int waitMs;
        int idleLines;
    } cases[] = {{119000, 0}, {121000, 1}, {700000, 1}, {722000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waitMs);
        std::string trace = runScript("SPACE WAIT:" + std::to_string(c.waitMs) + " ;");
        EXPECT_EQ(idleLines(trace), c.idleLines);
        EXPECT_EQ(countOf(trace, "sound 16\n"), c.idleLines);
        // The waiting key still runs as a command afterwards.
        EXPECT_EQ(countOf(trace, "message Could a bee be before four foreheads at once?\n"), 1);
        if (c.idleLines > 0) {
            EXPECT_LT(trace.find("sound 16\n"), trace.find("message OK! Break"));
        }
    }
}

TEST(MainLoop, IdleLineIsWrittenInTheMessageLine) {
    runScript("SPACE WAIT:121000");
    EXPECT_EQ(std::string(lastMessage).rfind("OK! Break is over for ", 0), 0u) << lastMessage;
    int lit = 0;
    for (int y = 403; y <= 412; ++y)
        for (int x = 130; x < 640; ++x) lit += getpixel(x, y) == 15;
    EXPECT_GT(lit, 100);
}

TEST(MainLoop, FlickerRestoresThePaletteInUseAndPassesTheKeyOn) {
    std::string trace = runScript("SPACE Z WAIT:3000 ;");
    PaletteType shown{};
    getpalette(&shown);
    EXPECT_EQ(palUsed, 1);
    EXPECT_EQ(std::memcmp(shown.colors, palJt.colors, sizeof shown.colors), 0);
    EXPECT_NE(trace.find("message Quillmoor software diversions!\n"), std::string::npos);
    EXPECT_NE(trace.find("message Could a bee be before four foreheads at once?\n"), std::string::npos);
}

} // namespace
} // namespace vexlor::testing
