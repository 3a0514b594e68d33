// The library maker: board symmetries, carrying a solution record through
// them, standard form, and the --make-library command. Owns no shared state
// (a cache of the orientation sequences only); it sets up the board and runs
// the search through the game state.
#include "library/libmaker.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <string>

#include "core/boards.h"
#include "core/numbers.h"
#include "core/pieces.h"
#include "core/state.h"
#include "library/random_library.h"
#include "library/solfile.h"
#include "platform/files.h"
#include "screen/designer.h"
#include "solver/enumerate.h"
#include "solver/search.h"

namespace vexlor {

namespace {

// Solutions made on the hexomino board when --solutions is not given.
constexpr long kDefaultRandomSolutions = 100;

const std::string kMakeLibraryUsage =
    std::string("usage: vexlor --make-library BOARD [--holes FILE [--record N]] [--out FILE] [--replace]\n")
    + "                             [--solutions N] [--seed S]\n"
    + "  BOARD   " + boardNamesForUsage(false) + "\n"
    + "  --holes FILE  the layout of a holed board: a holes picture (one line per\n"
    + "                board row, '+' a hole, '.' a square) or a solution file of\n"
    + "                the board, whose record N (default 0) leaves the holes free\n"
    + "  --out FILE    the library to write (default: the board's file, 6X10.SOL ...)\n"
    + "  --replace     replace FILE if it exists (otherwise it is left alone)\n"
    + "  --solutions N on 12x20, the number of solutions to make (default 100)\n"
    + "  --seed S      on 12x20, the seed of their randomised starts (default 1)\n";

// The cells of one piece of a decoded record.
struct PieceCells {
    int count = 0;
    int row[6] = {};
    int col[6] = {};
};
using DecodedRecord = std::array<PieceCells, 35>;

// One entry of a piece's orientation sequence, with its cells moved to the
// top-left corner of their bounding box as the key to match placements by.
struct SequenceEntry {
    unsigned char letter = 0;
    int rot = 0;
    int minRow = 0, minCol = 0;   // of the cells relative to the anchor
    // Cell offsets packed and sorted as shapeKeyOf makes them, so two placements of one shape
    // compare equal wherever they lie.
    std::array<int, 6> shapeKey{};
};

// Shifts the cells so the topmost and leftmost reach zero, packs each as row*32+col and sorts the
// packed values, so the key depends on the shape and not on where or in what order the cells lie;
// the shift goes back through minRow and minCol. For cells (4,7), (4,8), (5,7) the key starts 0,
// 1, 32 and the shift is (4,7).
std::array<int, 6> shapeKeyOf(const int* rows, const int* cols, int count, int* minRow, int* minCol) {
    int top = rows[0], left = cols[0];
    for (int i = 1; i < count; ++i) {
        top = std::min(top, rows[i]);
        left = std::min(left, cols[i]);
    }
    // Insertion sort: at most six cells. Unused places stay -1.
    std::array<int, 6> key{};
    key.fill(-1);
    for (int i = 0; i < count; ++i) {
        const int cell = (rows[i] - top) * 32 + (cols[i] - left);
        int at = i;
        for (; at > 0 && key[static_cast<size_t>(at - 1)] > cell; --at)
            key[static_cast<size_t>(at)] = key[static_cast<size_t>(at - 1)];
        key[static_cast<size_t>(at)] = cell;
    }
    *minRow = top;
    *minCol = left;
    return key;
}

// This flag tells nextInSequence whether the sequence goes on into the piece's mirror letter.
bool isChiral(int piece) { return chiralityString()[piece] == 'b'; }

// Every (letter, Rot) of piece `piece` in the order the search tries them:
// base rotations, then for a chiral piece its mirror letter's rotations.
const std::vector<SequenceEntry>& orientationSequence(int piece) {
    // Each sequence is built once and kept for the life of the program, with a separate cache for
    // the 35-piece set; a non-empty sequence is returned as it stands.
    static std::vector<SequenceEntry> pentominoes[12], hexominoes[35];
    std::vector<SequenceEntry>& sequence = fF == 35 ? hexominoes[piece] : pentominoes[piece];
    if (!sequence.empty()) return sequence;
    unsigned char letter = static_cast<unsigned char>('A' + piece);
    int rot = 1;
    // At most eight entries; the walk stops early when nextInSequence reports no further (letter,
    // Rot).
    for (int step = 0; step < 8; ++step) {
        const PieceShape& shape = pieceShape(letter, rot);
        SequenceEntry entry;
        entry.letter = letter;
        entry.rot = rot;
        int rows[6], cols[6];
        for (int i = 0; i < shape.count; ++i) {
            rows[i] = shape.row[i];
            cols[i] = shape.col[i];
        }
        entry.shapeKey = shapeKeyOf(rows, cols, shape.count, &entry.minRow, &entry.minCol);
        sequence.push_back(entry);
        if (!nextInSequence(letter, rot, isChiral(piece))) break;
    }
    return sequence;
}

// The cells of every piece of a record, or false when the record is not fF
// pieces, each in its slot, lying on the board without overlap.
bool decodeRecord(const SolutionRecord& record, DecodedRecord* pieces) {
    // Only the 12- and 35-piece sets on a board within the cover limits are decoded; the
    // fixed-size covered table below is sized by those limits.
    if ((fF != 12 && fF != 35) || rm < 1 || rm > kCoverMaxRows || cm < 1 || cm > kCoverMaxCols) return false;
    if (static_cast<int>(record.size()) < 3 * fF) return false;
    bool covered[kCoverMaxRows][kCoverMaxCols] = {};
    for (int i = 0; i < fF; ++i) {
        // Each piece takes three bytes: letter, Rot and position. Piece i must carry letter 'A'+i
        // or the letter fF places after it.
        const unsigned char letter = record[static_cast<size_t>(3 * i)];
        const int rot = record[static_cast<size_t>(3 * i + 1)];
        const int position = record[static_cast<size_t>(3 * i + 2)];
        if ((letter != 'A' + i && letter != 'A' + i + fF) || !isValidLetter(letter)) return false;
        if (rot < 1 || rot > 4 || position < 1) return false;
        // Positions count from 1 over rows of cm+1 places: with cm 10, row 2 and column 3 give
        // 11*2+3+1 = 26, and (26-1)/11 = 2, (26-1)%11 = 3 decode it back. The anchor may fall in
        // the extra column; only the cells must lie on the board.
        const int anchorRow = (position - 1) / (cm + 1), anchorCol = (position - 1) % (cm + 1);
        const PieceShape& shape = pieceShape(letter, rot);
        if (shape.count != pieceSize()) return false;
        PieceCells& piece = (*pieces)[static_cast<size_t>(i)];
        piece.count = shape.count;
        for (int k = 0; k < shape.count; ++k) {
            const int r = anchorRow + shape.row[k], c = anchorCol + shape.col[k];
            // A cell off the board or already covered by an earlier piece makes the record
            // undecodable; squares nobody covers are allowed, as on a holed board.
            if (r < 0 || r >= rm || c < 0 || c >= cm || covered[r][c]) return false;
            covered[r][c] = true;
            piece.row[k] = r;
            piece.col[k] = c;
        }
    }
    return true;
}

// The record of pieces lying on the cells given: each piece as the first
// (letter, Rot) of its orientation sequence with that shape, anchored so
// that it covers them. False when a piece's cells are none of its shapes.
bool recordOfPieces(const DecodedRecord& pieces, SolutionRecord* record) {
    // 3*fF piece bytes plus the two closing bytes.
    SolutionRecord made(static_cast<size_t>(3 * fF + 2));
    for (int i = 0; i < fF; ++i) {
        const PieceCells& piece = pieces[static_cast<size_t>(i)];
        int top, left;
        const std::array<int, 6> key = shapeKeyOf(piece.row, piece.col, piece.count, &top, &left);
        const SequenceEntry* match = nullptr;
        // The first matching entry wins, so among orientations of the same shape the earliest in
        // the search order is written, giving each placement one record form.
        for (const SequenceEntry& entry : orientationSequence(i)) {
            if (entry.shapeKey == key) {
                match = &entry;
                break;
            }
        }
        if (match == nullptr) return false;
        // The anchor is where the matched shape starts once its offset is undone: a shape whose
        // cells start at row 0, column 1 of its anchor, found with its box at (3,4), is anchored
        // at (3,3).
        const int anchorRow = top - match->minRow, anchorCol = left - match->minCol;
        made[static_cast<size_t>(3 * i)] = match->letter;
        made[static_cast<size_t>(3 * i + 1)] = static_cast<unsigned char>(match->rot);
        made[static_cast<size_t>(3 * i + 2)] = static_cast<unsigned char>((cm + 1) * anchorRow + anchorCol + 1);
    }
    // Carriage return and line feed end each record.
    made[static_cast<size_t>(3 * fF)] = 0x0D;
    made[static_cast<size_t>(3 * fF + 1)] = 0x0A;
    *record = std::move(made);
    return true;
}

// Piece #1's centre: the centre of its bounding box, rounded up and left.
void firstPieceCentre(const SolutionRecord& record, int* row, int* col) {
    // Takes piece 0's bounding box; halving the span rounds toward the top and left, so rows 1 to
    // 3 give row 2 and columns 0 to 3 give column 1.
    DecodedRecord pieces;
    decodeRecord(record, &pieces);
    const PieceCells& first = pieces[0];
    int top = first.row[0], bottom = top, left = first.col[0], right = left;
    for (int k = 1; k < first.count; ++k) {
        top = std::min(top, first.row[k]);
        bottom = std::max(bottom, first.row[k]);
        left = std::min(left, first.col[k]);
        right = std::max(right, first.col[k]);
    }
    *row = top + (bottom - top) / 2;
    *col = left + (right - left) / 2;
}

// The holes picture of the squares record `recordNumber` of a solution file
// leaves free.
bool holesPictureFromSolutionFile(const char* path, long recordNumber, std::string* picture, std::string* error) {
    // Opened at its end so tellg gives the file's length.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        *error = std::string("cannot open ") + path;
        return false;
    }
    const long long length = static_cast<long long>(in.tellg());
    const int recordBytes = recordLength();
    // A trailing partial record is not counted: 100 bytes of 38-byte records hold 2 whole records,
    // numbered 0 and 1.
    const long long records = length > 0 ? length / recordBytes : 0;
    if (recordNumber < 0 || recordNumber >= records) {
        *error = std::string(path) + " holds " + std::to_string(records) + " whole records, no record " +
                 std::to_string(recordNumber);
        return false;
    }
    SolutionRecord record(static_cast<size_t>(recordBytes));
    // Records sit end to end, so record N starts at N times the record length.
    in.seekg(static_cast<std::streamoff>(recordNumber) * recordBytes);
    in.read(reinterpret_cast<char*>(record.data()), recordBytes);
    DecodedRecord pieces;
    if (!in || !decodeRecord(record, &pieces)) {
        *error = "record " + std::to_string(recordNumber) + " of " + path + " is not a solution of the " +
                 std::to_string(rm) + "X" + std::to_string(cm) + " board";
        return false;
    }
    // Every square starts as a hole '+' and each square a piece covers turns to '.', so what stays
    // '+' is what the record leaves free.
    std::vector<std::string> rows(static_cast<size_t>(rm), std::string(static_cast<size_t>(cm), '+'));
    for (int i = 0; i < fF; ++i) {
        const PieceCells& piece = pieces[static_cast<size_t>(i)];
        for (int k = 0; k < piece.count; ++k) rows[static_cast<size_t>(piece.row[k])][static_cast<size_t>(piece.col[k])] = '.';
    }
    picture->clear();
    for (const std::string& row : rows) *picture += row + "\n";
    return true;
}


// Every stored record begins with piece #1, whose letter is always 'A' (it
// is symmetric); a holes picture begins with '+', '.', '#' or a blank line.
bool looksLikeSolutionFile(const char* path) {
    // Only the first byte is looked at: a file beginning with 'A' is read as solution records,
    // anything else as a holes picture.
    std::ifstream in(path, std::ios::binary);
    return in && in.peek() == 'A';
}

// Progress of a running make, shared with the search's progress hook.
void (*reportProgress)(long, long) = nullptr;
// The latest counts, kept so the search's hook can repeat them between solutions.
long solutionsSoFar = 0;
long classesSoFar = 0;
// Installed as searchProgress while makeLibraryBySearch runs; it passes the latest counts to the
// reporter when one is set.
void searchStillRunning() {
    if (reportProgress) reportProgress(solutionsSoFar, classesSoFar);
}

// When the make began, when the line was last written, whether stderr is a terminal, and the board
// label; makeLibraryCommand fills it before the search.
struct ProgressLine {
    std::chrono::steady_clock::time_point start, lastShown;
    bool terminal = false;
    const char* board = "";
};
ProgressLine progressLine;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// On a terminal one line rewritten twice a second; in a build log a line
// every five seconds.
void showProgress(long solutions, long classes) {
    const auto now = std::chrono::steady_clock::now();
    const auto every = progressLine.terminal ? std::chrono::milliseconds(500) : std::chrono::milliseconds(5000);
    // A call sooner than the interval after the last written line writes nothing, so frequent
    // calls cost only a clock read.
    if (now - progressLine.lastShown < every) return;
    progressLine.lastShown = now;
    // On a terminal the line starts with a carriage return and has no newline, so each write
    // overwrites the last; elsewhere each write is a line of its own.
    std::fprintf(stderr, "%s%s: %ld solutions, %ld classes so far, %.0f s%s", progressLine.terminal ? "\r" : "",
                 progressLine.board, solutions, classes, secondsSince(progressLine.start),
                 progressLine.terminal ? "" : "\n");
    std::fflush(stderr);
}

bool fileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

} // namespace

std::vector<BoardSymmetry> boardSymmetries() {
    // A board outside the cover limits gets no symmetries, so every class and standard form built
    // on it comes out empty.
    if (rm < 1 || rm > kCoverMaxRows || cm < 1 || cm > kCoverMaxCols) return {};
    return layoutSymmetries(currentCoverLayout());
}

bool transformRecord(const SolutionRecord& record, BoardSymmetry symmetry, SolutionRecord* image) {
    // A symmetry isSquareOnly marks applies only when rows equal columns; on any other board it
    // fails at once.
    if (isSquareOnly(symmetry) && rm != cm) return false;
    DecodedRecord pieces;
    if (!decodeRecord(record, &pieces)) return false;
    for (int i = 0; i < fF; ++i) {
        PieceCells& piece = pieces[static_cast<size_t>(i)];
        // Every cell of every piece is moved by carryCell, then recordOfPieces writes each piece
        // as the first matching entry of its sequence, so the image's bytes depend only on the
        // cells covered.
        for (int k = 0; k < piece.count; ++k)
            carryCell(symmetry, rm, cm, piece.row[k], piece.col[k], &piece.row[k], &piece.col[k]);
    }
    return recordOfPieces(pieces, image);
}

SolutionRecord recordOfCover(const CoverSolution& solution) {
    DecodedRecord pieces;
    // The cover solution must hold exactly fF placements with placement i holding piece i;
    // anything else gives an empty record, which the makers count as undecodable.
    if (static_cast<int>(solution.size()) != fF) return {};
    for (int i = 0; i < fF; ++i) {
        const CoverPlacement& placement = solution[static_cast<size_t>(i)];
        if (placement.piece != i) return {};
        PieceCells& piece = pieces[static_cast<size_t>(i)];
        piece.count = placement.count;
        std::copy(placement.row, placement.row + placement.count, piece.row);
        std::copy(placement.col, placement.col + placement.count, piece.col);
    }
    SolutionRecord record;
    return recordOfPieces(pieces, &record) ? record : SolutionRecord{};
}

std::vector<SolutionRecord> solutionClass(const SolutionRecord& record) {
    std::vector<SolutionRecord> members;
    // One image per board symmetry; if any cannot be made the class is empty. Sorting and dropping
    // duplicates keeps each distinct record once, as a symmetric solution maps onto itself under
    // some symmetries.
    for (BoardSymmetry symmetry : boardSymmetries()) {
        SolutionRecord image;
        if (!transformRecord(record, symmetry, &image)) return {};
        members.push_back(std::move(image));
    }
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    return members;
}

SolutionRecord standardForm(const SolutionRecord& record) {
    const std::vector<SolutionRecord> members = solutionClass(record);
    if (members.empty()) return {};
    // Members are sorted, so the first one in the quadrant is the smallest there.
    for (const SolutionRecord& member : members) {
        int row, col;
        firstPieceCentre(member, &row, &col);
        if (row <= (rm - 1) / 2 && col <= (cm - 1) / 2) return member;
    }
    return members.front();
}

bool setUpLibraryBoard(const char* boardName, const char* layoutFile, long recordNumber, std::string* error) {
    const BoardSpec* board = boardByName(boardName);
    if (board == nullptr) {
        *error = std::string("unknown board ") + boardName;
        return false;
    }
    applyBoard(*board);
    resetHoleTables();
    // The layout file is read after applyBoard and resetHoleTables because decoding a solution
    // record uses rm, cm and fF as they stand at this point.
    if (layoutFile != nullptr) {
        std::string picture;
        // A file beginning with 'A' is read as a solution file whose record recordNumber gives the
        // holes, anything else as a holes picture; either way the picture goes through
        // loadHolesPicture.
        const bool read = looksLikeSolutionFile(layoutFile)
                              ? holesPictureFromSolutionFile(layoutFile, recordNumber, &picture, error)
                              : readHolesFile(layoutFile, &picture, error);
        if (!read || !loadHolesPicture(picture, error)) return false;
    }
    Holes(1);
    return true;
}

LibraryResult makeLibrary(void (*progress)(long solutions, long classes)) {
    LibraryResult result;
    std::set<SolutionRecord> classes;
    long found = 0;
    // One thread, with a callback per solution: its standard form goes into a set, so each class
    // is kept once however many of its images are found.
    const CoverCount count = countCoverSolutions(currentCoverLayout(), 1, [&](const CoverSolution& solution) {
        const SolutionRecord standard = standardForm(recordOfCover(solution));
        if (standard.empty()) result.undecodable = true;
        else classes.insert(standard);
        ++found;
        if (progress) progress(found, static_cast<long>(classes.size()));
    });
    // When countCoverSolutions reports it did not count, the whole make is redone by the
    // enumeration search and the classes gathered above are dropped.
    if (!count.counted) return makeLibraryBySearch(progress);
    result.solutions = static_cast<long>(count.solutions);
    result.exhausted = true;
    result.records.assign(classes.begin(), classes.end());
    // Summed class sizes are compared by the command with the solution count: every solution lies
    // in one class, so the two agree when each class was found whole.
    for (const SolutionRecord& record : result.records)
        result.imagesOfClasses += static_cast<long>(solutionClass(record).size());
    return result;
}

LibraryResult makeLibraryBySearch(void (*progress)(long solutions, long classes)) {
    LibraryResult result;
    std::set<SolutionRecord> classes;
    reportProgress = progress;
    solutionsSoFar = classesSoFar = 0;
    // The search's own hook is saved and put back afterwards, and the reporter cleared, so this
    // make's reporting does not outlive it.
    void (*previousHook)() = searchProgress;
    searchProgress = searchStillRunning;
    const EnumerationResult search = enumerateBoard([&](const unsigned char* bytes, int length) {
        const SolutionRecord standard = standardForm(SolutionRecord(bytes, bytes + length));
        if (standard.empty()) result.undecodable = true;
        else classes.insert(standard);
        // Every solution is counted, including one whose standard form is empty and so is not
        // kept.
        solutionsSoFar = ++result.solutions;
        classesSoFar = static_cast<long>(classes.size());
        if (reportProgress) reportProgress(solutionsSoFar, classesSoFar);
    });
    searchProgress = previousHook;
    reportProgress = nullptr;
    result.exhausted = search.exhausted;
    result.records.assign(classes.begin(), classes.end());
    for (const SolutionRecord& record : result.records)
        result.imagesOfClasses += static_cast<long>(solutionClass(record).size());
    return result;
}

bool writeLibraryFile(const std::string& path, const std::vector<SolutionRecord>& records, std::string* error) {
    std::string bytes;
    // Records go back to back in the order given; from the makers that is set order, sorted and
    // without duplicates.
    for (const SolutionRecord& record : records) bytes.append(record.begin(), record.end());
    return rewriteFile(path, "", bytes.data(), bytes.size(), error);
}

// The hexomino board's part of the command: `wanted` solutions from
// randomised starts, written to `out`.
int writeRandomLibrary(const std::string& out, int wanted, uint64_t seed) {
    // Processor time from clock() and wall time from the progress line's start are both reported;
    // the rate divides by processor time and shows 0 when none was measured.
    const std::clock_t processorStart = std::clock();
    const RandomLibraryResult result = makeRandomLibrary(wanted, seed, showProgress);
    const double processorSeconds = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    const double seconds = secondsSince(progressLine.start);
    // The escape sequence erases the rewritten progress line before the final messages.
    if (progressLine.terminal) std::fputs("\r\033[K", stderr);
    if (!result.error.empty()) {
        std::fprintf(stderr, "vexlor: %s\n", result.error.c_str());
        return 1;
    }
    std::string error;
    if (!writeLibraryFile(out, result.records, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr,
                 "%s: %zu solutions from %lld randomised starts (%lld placements tried, %.0f a second of processor "
                 "time; the first after %.3f seconds), two sharing %.1f of %d placements on average, written to %s, "
                 "%.2f seconds (%.2f of processor time)\n",
                 progressLine.board, result.records.size(), result.starts, result.nodes,
                 processorSeconds > 0 ? static_cast<double>(result.nodes) / processorSeconds : 0.0,
                 result.secondsToFirst, result.meanSharedPlacements, static_cast<int>(fF), out.c_str(), seconds,
                 processorSeconds);
    return 0;
}

int makeLibraryCommand(int argc, char** argv) {
    const char* boardName = nullptr;
    const char* holesFile = nullptr;
    const char* outFile = nullptr;
    long recordNumber = 0;
    long solutionsWanted = kDefaultRandomSolutions;
    long seed = 1;
    // Set by --solutions or --seed, which only the hexomino board accepts.
    bool randomOptions = false;
    bool replace = false;
    // Any option missing its value, and any second board name, ends in the unexpected-argument
    // branch; argument errors exit 2, later failures exit 1.
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--solutions") == 0 && hasValue) {
            randomOptions = true;
            if (!parseWholeNumber(argv[++i], 1, 100000, &solutionsWanted)) {
                std::fprintf(stderr, "vexlor: %s\n%s", badWholeNumber("--solutions", argv[i], 1, 100000).c_str(), kMakeLibraryUsage.c_str());
                return 2;
            }
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            randomOptions = true;
            if (!parseWholeNumber(argv[++i], 0, 2147483647, &seed)) {
                std::fprintf(stderr, "vexlor: %s\n%s", badWholeNumber("--seed", argv[i], 0, 2147483647).c_str(), kMakeLibraryUsage.c_str());
                return 2;
            }
        } else if (std::strcmp(argv[i], "--holes") == 0 && hasValue) {
            holesFile = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            outFile = argv[++i];
        } else if (std::strcmp(argv[i], "--record") == 0 && hasValue) {
            if (!parseWholeNumber(argv[++i], 0, 1L << 30, &recordNumber)) {
                std::fprintf(stderr, "vexlor: %s\n%s", badWholeNumber("--record", argv[i], 0, 1L << 30).c_str(), kMakeLibraryUsage.c_str());
                return 2;
            }
        } else if (std::strcmp(argv[i], "--replace") == 0) {
            replace = true;
        } else if (boardName == nullptr && argv[i][0] != '-') {
            boardName = argv[i];
        } else {
            std::fprintf(stderr, "vexlor: unexpected argument %s\n%s", argv[i], kMakeLibraryUsage.c_str());
            return 2;
        }
    }
    if (boardName == nullptr) {
        std::fprintf(stderr, "vexlor: no board named\n%s", kMakeLibraryUsage.c_str());
        return 2;
    }
    const BoardSpec* named = boardByName(boardName);
    if (named == nullptr) {
        std::fprintf(stderr, "vexlor: unknown board %s\n%s", boardName, kMakeLibraryUsage.c_str());
        return 2;
    }
    const bool hexominoes = !named->pentominoSet();
    if (randomOptions && !hexominoes) {
        std::fprintf(stderr, "vexlor: --solutions and --seed are for the hexomino board; %s gets every solution\n%s",
                     boardName, kMakeLibraryUsage.c_str());
        return 2;
    }

    std::string error;
    if (!setUpLibraryBoard(boardName, holesFile, recordNumber, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    // Without --out, solutionFileName() names the file, asked only after the board is set up.
    const std::string out = outFile != nullptr ? outFile : solutionFileName();
    // An existing file is left alone without --replace, checked before any search runs.
    if (!replace && fileExists(out)) {
        std::fprintf(stderr, "vexlor: %s exists and was left alone (--replace replaces it)\n", out.c_str());
        return 1;
    }
    std::string target;  // a link that points nowhere is refused before the search, not after
    if (!rewriteTarget(out, &target, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    // A layout that coverObstacle shows cannot be solved ends here, before the progress line
    // starts and before anything is written.
    const std::string obstacle = coverObstacle(currentCoverLayout());
    if (!obstacle.empty()) {
        std::fprintf(stderr, "vexlor: no solution: %s; nothing written\n", obstacle.c_str());
        return 1;
    }

    progressLine.terminal = isatty(STDERR_FILENO) != 0;
    progressLine.board = currentBoard()->label;
    progressLine.start = progressLine.lastShown = std::chrono::steady_clock::now();
    // The hexomino board takes the random route and returns its own status; the pentomino boards
    // get every solution below.
    if (hexominoes) return writeRandomLibrary(out, static_cast<int>(solutionsWanted), static_cast<uint64_t>(seed));
    const LibraryResult result = makeLibrary(showProgress);
    const double seconds = secondsSince(progressLine.start);
    if (progressLine.terminal) std::fputs("\r\033[K", stderr);

    if (result.undecodable) {
        std::fprintf(stderr, "vexlor: the search gave a solution that is no set of pieces on the board; nothing written\n");
        return 1;
    }
    // An unexhausted search is reported but does not stop the command: the classes found are still
    // written if there is at least one solution.
    if (!result.exhausted) std::fprintf(stderr, "vexlor: Board is way weird: no piece fits anywhere\n");
    if (result.solutions == 0) {
        std::fprintf(stderr, "vexlor: no solution: the pieces cannot fill this layout; nothing written\n");
        return 1;
    }
    // A mismatch is only a warning; the library is still written.
    if (result.imagesOfClasses != result.solutions)
        std::fprintf(stderr, "vexlor: warning: the classes kept have %ld images, the search found %ld solutions\n",
                     result.imagesOfClasses, result.solutions);
    if (!writeLibraryFile(out, result.records, &error)) {
        std::fprintf(stderr, "vexlor: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "%s: %ld solutions found, %zu classes written to %s, %.2f seconds\n", progressLine.board,
                 result.solutions, result.records.size(), out.c_str(), seconds);
    return 0;
}

} // namespace vexlor
