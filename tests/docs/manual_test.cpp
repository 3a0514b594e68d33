// The player's manual, Vexlor.doc: plain text for an 80-column terminal, and
// every key the help pages name is listed in one of its key tables (lines
// "  KEYS  what they do", the keys before the first double blank).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screen/help.h"

namespace vexlor {
namespace {

std::string manualText() {
    std::ifstream in(std::string(VEXLOR_SOURCE_DIR) + "/Vexlor.doc", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void addAll(std::set<std::string>* keys, const std::string& text, const std::regex& pattern, const std::string& key) {
    if (std::regex_search(text, pattern)) keys->insert(key);
}

std::string upper(std::string key) {
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// The keys one help line names, in the manual's spelling.
void keysOfHelpLine(const std::string& text, std::set<std::string>* keys) {
    std::smatch match;
    // Page 1's key column: "R - ", "aA- ", ",<- ", "F2- ".
    if (std::regex_search(text, match, std::regex("^(F[0-9]+)- "))) {
        keys->insert(match[1]);
    } else if (text.size() > 3 && text[2] == '-' && text[3] == ' ') {
        for (int i = 0; i < 2; ++i)
            if (text[i] != ' ') keys->insert(upper(std::string(1, text[i])));
    }
    // Each pattern's first group is a key: F keys, a lone capital, a quoted
    // character ("K"eep, "-", "/"), a lone < or >.
    const char* const tokenPatterns[] = {
        "\\b(F[0-9]{1,2})\\b",
        "(?:^|[^A-Za-z0-9])([A-Z])(?![A-Za-z0-9])",
        "\"([^\"])\"",
        "(?:^|\\s)([<>])(?=\\s|$)",
    };
    for (const char* tokenPattern : tokenPatterns) {
        const std::regex pattern(tokenPattern);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
            keys->insert(upper((*it)[1].str()));
    }
    const std::regex altKey("ALT\\+ ?\"?([A-Z])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), altKey); it != std::sregex_iterator(); ++it)
        keys->insert("ALT+" + (*it)[1].str());
    addAll(keys, text, std::regex("SHIFT"), "SHIFT+");
    addAll(keys, text, std::regex("CTRL"), "CTRL+");
    addAll(keys, text, std::regex("ESC"), "ESC");
    addAll(keys, text, std::regex("ENTER"), "ENTER");
    addAll(keys, text, std::regex("BACKSPACE|Backspace"), "BACKSPACE");
    addAll(keys, text, std::regex("\\bTAB\\b"), "TAB");
    addAll(keys, text, std::regex("HOME"), "HOME");
    addAll(keys, text, std::regex("\\bEND\\b"), "END");
    addAll(keys, text, std::regex("PAGE DOWN|PageDown|PG"), "PAGE DOWN");
    addAll(keys, text, std::regex("PAGE DOWN or UP|PG"), "PAGE UP");
    addAll(keys, text, std::regex("\\b1 thru ="), "1");
    addAll(keys, text, std::regex("\\b1 thru ="), "=");
    addAll(keys, text, std::regex("\x18"), "UP");
    addAll(keys, text, std::regex("\x19"), "DOWN");
    addAll(keys, text, std::regex("\x1A"), "RIGHT");
    addAll(keys, text, std::regex("\x1B"), "LEFT");
}

std::set<std::string> helpPageKeys() {
    std::set<std::string> keys;
    for (int page = 1; page <= 4; ++page) {
        const HelpLine* lines = nullptr;
        const int count = helpPageLines(page, &lines);
        for (int i = 0; i < count; ++i) keysOfHelpLine(lines[i].text, &keys);
    }
    return keys;
}

// The keys of the manual's key tables, one line each: two blanks, the keys
// (separated by ", ", " or ", " and ", " to "), two blanks or more, the text.
std::set<std::string> manualKeys(const std::vector<std::string>& lines) {
    std::set<std::string> keys;
    const std::regex keyLine("^  (\\S(?:.*?\\S)?) {2,}\\S");
    const std::regex separator(", | or | and | to ");
    for (const std::string& line : lines) {
        std::smatch match;
        if (!std::regex_search(line, match, keyLine)) continue;
        // A comma standing alone is the comma key, not a separator.
        std::string column = " " + match[1].str() + " ";
        for (size_t at; (at = column.find(" , ")) != std::string::npos;) column.replace(at + 1, 1, "\x01");
        column = column.substr(1, column.size() - 2);
        for (auto it = std::sregex_token_iterator(column.begin(), column.end(), separator, -1);
             it != std::sregex_token_iterator(); ++it)
            keys.insert(it->str() == "\x01" ? "," : it->str());
    }
    return keys;
}

bool listed(const std::set<std::string>& manual, const std::string& key) {
    if (key.back() != '+') return manual.count(key) != 0;
    for (const std::string& listedKey : manual)
        if (listedKey.compare(0, key.size(), key) == 0) return true;
    return false;
}

TEST(Manual, IsPlainTextForAnEightyColumnTerminal) {
    const std::string text = manualText();
    ASSERT_GT(text.size(), 10000u) << "Vexlor.doc is missing or nearly empty";
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> lines = linesOf(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 80u) << "line " << i + 1;
        for (const char c : lines[i])
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "line " << i + 1 << " has byte " << int(static_cast<unsigned char>(c));
    }
}

TEST(Manual, ListsEveryKeyTheHelpPagesName) {
    const std::set<std::string> help = helpPageKeys();
    // The reading of the help pages itself: a few keys it must find.
    for (const char* key : {"1", "=", "ALT+A", "ALT+C", "ALT+W", "F2", "F6", "F11", "ESC", "ENTER", "TAB",
                            "PAGE DOWN", "PAGE UP", "HOME", "END", "LEFT", "J", "K", "S", "<", "/", "SHIFT+"})
        EXPECT_EQ(help.count(key), 1u) << key;
    const std::set<std::string> manual = manualKeys(linesOf(manualText()));
    for (const std::string& key : help) EXPECT_TRUE(listed(manual, key)) << "Vexlor.doc lists no key " << key;
}

} // namespace
} // namespace vexlor
