// Solution files: Abc's canonical order and SolWrite's known/new dialogue; owns no shared state (Abc rewrites progA and the active piece).
#include "library/solfile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/boards.h"
#include "core/state.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "screen/messages.h"
#include "screen/sounds.h"
#include "shell/manual.h"

namespace vexlor {

namespace {

struct Entry {
    unsigned char letter, rot, position;
};
static_assert(sizeof(Entry) == 3, "placement entries are three bytes");

// Reads a key for a question and returns it; an extended key reads both
// codes and comes back as 0, which answers nothing.
int readAnswerKey() {
    int key = getch();
    if (key == 0) {
        getch();
        return 0;
    }
    return key;
}

} // namespace

void numberIntoMessageLine(const char* message, int blanksAt, long number, int clearLeft, int clearRight) {
    setviewport(clearLeft, 403, clearRight, 412, 0);
    clearviewport();
    setviewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0);
    setcolor(15);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", number);
    outtextxy(clearLeft + 3, 404, digits);

    std::string line(message);
    for (size_t i = 0; digits[i] != '\0'; ++i) {
        const size_t at = static_cast<size_t>(blanksAt) + i;
        if (at < line.size()) line[at] = digits[i];
        else line.push_back(digits[i]);
    }
    noteMessageLine(line.c_str());
}

int recordLength() { return 3 * fF + 2; }

const char* solutionFileName() {
    const BoardSpec* board = currentBoard();
    return board != nullptr ? board->fileName : nullptr;
}

void Abc() {
    const int pieces = (fF == 12 || fF == 35) ? fF : 0;
    Entry entries[36];
    std::memcpy(entries, progA, sizeof(Entry) * pieces);

    // Turned-over pieces sort under their base letter, then get their mirror
    // letter back in their own slot.
    for (int i = 0; i < pieces; ++i) {
        if (nxManA[i] != 'w') continue;
        const unsigned char mirror = static_cast<unsigned char>('A' + i + fF);
        for (int e = 0; e < pieces; ++e) {
            if (entries[e].letter == mirror) {
                entries[e].letter = static_cast<unsigned char>('A' + i);
                break;
            }
        }
    }
    std::sort(entries, entries + pieces,
              [](const Entry& a, const Entry& b) { return a.letter < b.letter; });
    for (int i = 0; i < pieces; ++i) {
        if (nxManA[i] == 'w') entries[i].letter = static_cast<unsigned char>(entries[i].letter + fF);
    }
    std::memcpy(progA, entries, sizeof(Entry) * pieces);
    if (pieces == 0) return;

    const Entry& last = entries[pieces - 1];
    Man = last.letter;
    Rot = last.rot;
    Rf = static_cast<int16_t>(positionRow(last.position));
    Cf = static_cast<int16_t>(positionCol(last.position));
}

int SolWrite() {
    const int entryBytes = 3 * fF;
    const int length = recordLength();
    if (entryBytes <= 0 || entryBytes + 1 > static_cast<int>(sizeof progA)) return 1;
    progA[entryBytes] = 0;

    const char* fileName = solutionFileName();
    std::FILE* file = nullptr;
    std::error_code notThere;
    // Only a plain file is a library: a device such as /dev/zero in its place
    // would be read for ever, and nothing written to it would be kept.
    if (fileName != nullptr && std::filesystem::exists(fileName, notThere) &&
        !std::filesystem::is_regular_file(fileName, notThere))
        fileName = nullptr;
    if (fileName != nullptr) {
        if (std::FILE* probe = std::fopen(fileName, "rb")) {
            std::fclose(probe);
        } else if (std::FILE* created = std::fopen(fileName, "wb")) {
            std::fclose(created);
        }
        file = std::fopen(fileName, "r+b");
    }
    if (file == nullptr) {
        // Kept from the original design: the same bracketed name whatever the board.
        Goof("Cannot open [6X10].SOL file", 0);
        return 1;
    }

    Abc();

    // A trailing partial record (only ever left by outside changes or a
    // failed append) is not a record: the search skips it and a new record
    // replaces it, so every record keeps its place at a multiple of `length`.
    long records = 0;
    unsigned char record[108];
    std::fseek(file, 0, SEEK_SET);
    while (std::fread(record, 1, length, file) == static_cast<size_t>(length)) {
        if (std::memcmp(record, progA, entryBytes) == 0) {
            const char* known = "Known Solution #      Press any key.";
            Goof(known, 0);
            numberIntoMessageLine(known, 16, records, 304, 348);
            Sounds(13);
            Redun(4);
            readAnswerKey();
            std::fclose(file);
            return 0;
        }
        ++records;
    }
    if (std::ferror(file)) {
        // A file that could not be read to its end gives no safe place to append.
        char message[84];
        std::snprintf(message, sizeof message, "Cannot read %s file", fileName);
        Goof(message, 0);
        std::fclose(file);
        return 1;
    }

    Sounds(14);
    Goof("Store this new solution? \"Y\"es or \"N\"o", 0);
    Redun(4);
    if (std::toupper(readAnswerKey()) != 'Y') {
        Goof("", 0);
        std::fclose(file);
        return 0;
    }

    std::memcpy(record, progA, entryBytes);
    record[entryBytes] = 0x0D;
    record[entryBytes + 1] = 0x0A;
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) end = std::ftell(file);
    bool stored = end >= 0 && std::fseek(file, end / length * length, SEEK_SET) == 0 &&
                  std::fwrite(record, 1, length, file) == static_cast<size_t>(length) &&
                  std::fflush(file) == 0;
    stored = (std::fclose(file) == 0) && stored;
    if (!stored) {
        // Whatever part of the record reached the disk is a partial tail,
        // which the next search ignores and the next append replaces.
        char message[84];
        std::snprintf(message, sizeof message, "Solution NOT stored: cannot write %s", fileName);
        Goof(message, 0);
        return 1;
    }
    Goof("New solution stored", 0);
    return 0;
}

} // namespace vexlor
