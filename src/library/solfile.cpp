// Solution files: SolWrite's known/new dialogue and the append; owns no shared state (Abc, which it calls, rewrites progA and the active piece).
#include "library/solfile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/boards.h"
#include "core/placement.h"
#include "core/state.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "screen/layout.h"
#include "screen/messages.h"
#include "screen/sounds.h"
#include "screen/palette.h"
#include "screen/viewport.h"

namespace vexlor {

namespace {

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
    clearArea(clearLeft, kMessageLineTop, clearRight, kMessageLineBottom);
    setcolor(15);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", number);
    outtextxy(clearLeft + 3, kMessageLineTop + 1, digits);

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

namespace {

// Opens the board's solution file for reading and appending, creating an
// empty one when there is none. Only a plain file is a library: a device
// such as /dev/zero in its place would be read for ever, and nothing
// written to it would be kept. nullptr when there is no usable file.
std::FILE* openLibraryForUpdate(const char* fileName) {
    if (fileName == nullptr) return nullptr;
    std::error_code notThere;
    if (std::filesystem::exists(fileName, notThere) && !std::filesystem::is_regular_file(fileName, notThere))
        return nullptr;
    if (std::FILE* probe = std::fopen(fileName, "rb")) {
        std::fclose(probe);
    } else if (std::FILE* created = std::fopen(fileName, "wb")) {
        std::fclose(created);
    }
    return std::fopen(fileName, "r+b");
}

enum class Lookup { known, absent, unreadable };

// Looks for the first `entryBytes` of progA among the whole records of
// `file`; `*number` is the record's number when known. A trailing partial
// record (only ever left by outside changes or a failed append) is not a
// record: it is skipped here and the next append replaces it, so every
// record keeps its place at a multiple of `length`.
Lookup findSolution(std::FILE* file, int entryBytes, int length, long* number) {
    unsigned char record[108];
    long records = 0;
    std::fseek(file, 0, SEEK_SET);
    while (std::fread(record, 1, length, file) == static_cast<size_t>(length)) {
        if (std::memcmp(record, progA, entryBytes) == 0) {
            *number = records;
            return Lookup::known;
        }
        ++records;
    }
    return std::ferror(file) ? Lookup::unreadable : Lookup::absent;
}

// Appends progA's entries with CR LF as a record at the last whole-record
// boundary, and closes the file. False when any step failed: whatever part
// of the record reached the disk is a partial tail, which the next search
// ignores and the next append replaces.
bool appendSolution(std::FILE* file, int entryBytes, int length) {
    unsigned char record[108];
    std::memcpy(record, progA, entryBytes);
    record[entryBytes] = 0x0D;
    record[entryBytes + 1] = 0x0A;
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) end = std::ftell(file);
    const bool stored = end >= 0 && std::fseek(file, end / length * length, SEEK_SET) == 0 &&
                        std::fwrite(record, 1, length, file) == static_cast<size_t>(length) &&
                        std::fflush(file) == 0;
    return (std::fclose(file) == 0) && stored;
}

void sayWithFileName(const char* format, const char* fileName) {
    char message[84];
    std::snprintf(message, sizeof message, format, fileName);
    Goof(message, 0);
}

} // namespace

int SolWrite() {
    const int entryBytes = 3 * fF;
    const int length = recordLength();
    if (entryBytes <= 0 || entryBytes + 1 > static_cast<int>(sizeof progA)) return 1;
    progA[entryBytes] = 0;

    const char* fileName = solutionFileName();
    std::FILE* file = openLibraryForUpdate(fileName);
    if (file == nullptr) {
        // Kept from the original design: the same bracketed name whatever the board.
        Goof("Cannot open [6X10].SOL file", 0);
        return 1;
    }

    Abc();

    long number = 0;
    switch (findSolution(file, entryBytes, length, &number)) {
    case Lookup::known: {
        const char* known = "Known Solution #      Press any key.";
        Goof(known, 0);
        numberIntoMessageLine(known, 16, number, 304, 348);
        Sounds(kSoundKnownSolution);
        flickerUntilKey();
        readAnswerKey();
        std::fclose(file);
        return 0;
    }
    case Lookup::unreadable:
        // A file that could not be read to its end gives no safe place to append.
        sayWithFileName("Cannot read %s file", fileName);
        std::fclose(file);
        return 1;
    case Lookup::absent:
        break;
    }

    Sounds(kSoundNewSolution);
    Goof("Store this new solution? \"Y\"es or \"N\"o", 0);
    flickerUntilKey();
    if (std::toupper(readAnswerKey()) != 'Y') {
        Goof("", 0);
        std::fclose(file);
        return 0;
    }
    if (!appendSolution(file, entryBytes, length)) {
        sayWithFileName("Solution NOT stored: cannot write %s", fileName);
        return 1;
    }
    Goof("New solution stored", 0);
    return 0;
}

} // namespace vexlor
