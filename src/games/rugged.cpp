// The Rugged Yarvlings record table: enters averages into RUGGED.YAR and
// shows it. Owns the record file and the table while it is being changed.
#include "games/rugged.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/state.h"
#include "games/gameline.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "screen/layout.h"
#include "screen/messages.h"
#include "screen/render.h"
#include "screen/viewport.h"

namespace vexlor {

namespace {

constexpr const char* kRecordFile = "RUGGED.YAR";
// The new table is written here first (beside the file a link names) and
// then renamed over the old file, so a write that fails half-way leaves the
// old table whole.
constexpr const char* kScratchFile = "RUGGED.NEW";

constexpr int kRecords = 12;
constexpr int kRecordSize = 23;
constexpr int kTableSize = kRecords * kRecordSize;   // 276 bytes
constexpr int kNameAt = 8;

const char* const mth[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

int fixedDay, fixedMonth, fixedYear;

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A slot holds a record when it is all blanks (an empty slot) or reads as
// "d.dd", a right-aligned turn count and printable name and date text.
// Anything else was not written by us and counts as an empty slot.
bool isRecord(const unsigned char* slot) {
    for (int i = 0; i < kRecordSize; ++i) {
        if (slot[i] < 0x20 || slot[i] > 0x7E) return false;
    }
    bool allBlank = true;
    for (int i = 0; i < kRecordSize; ++i) allBlank = allBlank && slot[i] == ' ';
    if (allBlank) return true;
    if (!isDigit(slot[0]) || slot[1] != '.' || !isDigit(slot[2]) || !isDigit(slot[3])) return false;
    int i = 4;
    while (i < 8 && slot[i] == ' ') ++i;
    if (i == 8) return false;
    for (; i < 8; ++i) {
        if (!isDigit(slot[i])) return false;
    }
    return true;
}

void blankRecord(char* record) {
    std::memset(record, ' ', kRecordSize);
    record[kRecordSize] = '\0';
}

// The 7-character date text: day, month, two-digit year.
void makeDateText(char (&dateS)[8]) {
    int day = fixedDay, month = fixedMonth, year = fixedYear;
    if (day == 0) {
        std::time_t now = std::time(nullptr);
        const std::tm* local = std::localtime(&now);
        day = local ? local->tm_mday : 1;
        month = local ? local->tm_mon + 1 : 1;
        year = local ? local->tm_year + 1900 : 2000;
    }
    // Two digits whatever the century, so the record keeps its 23 bytes.
    int shortYear = year <= 1999 ? year - 1900 : (year - 2000) % 100;
    if (shortYear < 0) shortYear = 0;
    if (month < 1 || month > 12) month = 1;
    if (day < 1 || day > 31) day = 1;
    std::snprintf(dateS, sizeof dateS, "%2d%3s%2d", day, mth[month - 1], shortYear);
}

// A record file that is there but no plain file (a folder, a device, a
// pipe) holds no table: it is opened by neither reader nor writer, since a
// pipe would block the open and a device would be read as an empty table and
// then replaced.
bool recordFileIsNoFile() {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(kRecordFile, error);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

enum class TableRead { Read, NoFile, Failed };

// Reads the twelve slots; missing, cut-off and foreign slots become blank.
TableRead readTable(char (&rugA)[kRecords + 1][kRecordSize + 1]) {
    for (auto& record : rugA) blankRecord(record);
    if (recordFileIsNoFile()) return TableRead::Failed;
    std::FILE* file = std::fopen(kRecordFile, "rb");
    if (!file) return errno == ENOENT ? TableRead::NoFile : TableRead::Failed;
    unsigned char bytes[kTableSize];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return TableRead::Failed;
    for (int i = 0; i < kRecords; ++i) {
        const size_t at = static_cast<size_t>(i) * kRecordSize;
        if (got >= at + kRecordSize && isRecord(bytes + at)) {
            std::memcpy(rugA[i], bytes + at, kRecordSize);
        }
    }
    return TableRead::Read;
}

// A RUGGED.YAR that links elsewhere is updated where it points; a link
// that points nowhere fails the write and is left as it is.
bool writeTable(const char (&rugA)[kRecords + 1][kRecordSize + 1]) {
    char bytes[kTableSize];
    for (int i = 0; i < kRecords; ++i) std::memcpy(bytes + i * kRecordSize, rugA[i], kRecordSize);
    std::string ignored;
    return rewriteFile(kRecordFile, kScratchFile, bytes, sizeof bytes, &ignored);
}

// From the bottom up, every record the new one beats moves down a row; the
// new record goes under the first one it does not beat. Row 12 is the spare
// row that takes the record pushed off the table.
void insertRecord(char (&rugA)[kRecords + 1][kRecordSize + 1], const char* rugNew) {
    int row = kRecords - 1;
    while (row >= 0 && std::strcmp(rugNew, rugA[row]) > 0) {
        std::memcpy(rugA[row + 1], rugA[row], kRecordSize + 1);
        --row;
    }
    std::memcpy(rugA[row + 1], rugNew, kRecordSize + 1);
}

void cannotOpenRecords() {
    Goof("Cannot open RUGGED.YAR file", 0);
    delay(5000);
}

} // namespace

void setRecordDate(int day, int month, int year) {
    fixedDay = day;
    fixedMonth = month;
    fixedYear = year;
}

void YarRcrd() {
    char dateS[8];
    makeDateText(dateS);
    char rugA[kRecords + 1][kRecordSize + 1];
    if (readTable(rugA) == TableRead::Failed) {
        cannotOpenRecords();
        return;
    }
    const int contestants = pyMax < 2 ? 1 : 2;
    for (int t = 0; t < contestants; ++t) {
        // `round` is the round in progress and `pn` the one who would play
        // next; lowering it in place leaves the turns contestant t finished.
        if (contestants == 1 || (t == 0 && pn == 0) || (t == 1 && pn == 1)) round -= 1;
        const int turns = round < 1 ? 1 : round;
        float average = gmTot[t] / static_cast<float>(turns);
        if (average < 0.0f) average = 0.0f;
        if (average > 9.99f) average = 9.99f;
        char rugNew[40];
        // A count beyond four digits is shown as 9999 so the record keeps its width.
        std::snprintf(rugNew, sizeof rugNew, "%1.2f%4d%-8.8s%s", static_cast<double>(average),
                      turns > 9999 ? 9999 : turns, name[t], dateS);
        rugNew[kRecordSize] = '\0';
        insertRecord(rugA, rugNew);
    }
    if (!writeTable(rugA)) cannotOpenRecords();
}

void ShowRugged() {
    if (inJostrel()) {
        Goof("I know no JosTrel masters", 1);
        return;
    }
    std::FILE* file = recordFileIsNoFile() ? nullptr : std::fopen(kRecordFile, "rb");
    if (!file) {
        Goof("Cannot open RUGGED.YAR file! Need qualifying game.", 0);
        return;
    }
    unsigned char bytes[kTableSize];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);

    wholeScreen();
    clearviewport();
    setcolor(14);
    settextstyle(0, 0, 2);
    outtextxy(170, 0, "RUGGED YARVLINGS");
    settextstyle(0, 0, 1);
    outtextxy(260, 50, "PYA      Rounds");
    setcolor(13);
    for (int i = 0; i < kRecords; ++i) {
        const size_t at = static_cast<size_t>(i) * kRecordSize;
        if (got <= at + kNameAt) break;   // the name cannot be read: end of the list
        char pya[5] = "", turns[5] = "", who[9] = "", date[8] = "";
        // A slot cut off by the end of the file, or not holding a record, shows its number only.
        if (got >= at + kRecordSize && isRecord(bytes + at)) {
            std::memcpy(pya, bytes + at, 4);
            std::memcpy(turns, bytes + at + 4, 4);
            std::memcpy(who, bytes + at + kNameAt, 8);
            std::memcpy(date, bytes + at + 16, 7);
        }
        char line[96];
        std::snprintf(line, sizeof line, "%2d)  %s   %s     %s     %s", i + 1, who, pya, turns, date);
        outtextxy(130, 70 + 30 * i, line);
    }
    setcolor(15);
    outtextxy(150, 442, "(At least 6 rounds needed to qualify)");
    outtextxy(220, 455, "Press any key to exit");

    if (getch() == 0) getch();
    wholeScreen();
    clearviewport();
    if (zF != 0) redrawGameLine();
    Messages();
    ShowMen();
}

} // namespace vexlor
