// Jostrel's opening books: the file text, its checks and the look-up of a
// position. Owns no game state.
#include "games/jostrel_book.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace vexlor::jostrel_engine {

namespace {

// Books with this first line may hold opening entries ("O"); under the other first line an "O"
// entry is read as a damaged entry.
constexpr char kFirstLine[] = "vexlor jostrel book 2";
constexpr char kFirstLineWithoutOpenings[] = "vexlor jostrel book 1";
// Checked before the reserve in readBookText, so a damaged count cannot make it reserve a huge
// block.
constexpr size_t kMaxEntries = 1000000;   // far beyond what a book of first moves holds

// Orders entries by empty squares, then by free pieces. find's lower_bound relies on it, and
// readBookText requires it to be strictly increasing, so two entries for the same position are
// refused.
bool before(const BookEntry& a, const BookEntry& b) {
    return a.position.empty != b.position.empty ? a.position.empty < b.position.empty
                                                : a.position.freePieces < b.position.freePieces;
}

// FNV-1a over bytes, for the fingerprint and the checksum.
uint64_t mixBytes(uint64_t hash, const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}
constexpr uint64_t kHashStart = 0xCBF29CE484222325ull;

// Exactly `digits` lower-case hex digits, nothing else.
bool parseHex(const std::string& word, size_t digits, uint64_t* value) {
    // The length must match exactly and upper-case digits are refused, so each value has exactly
    // one spelling. Sixteen digits fill all 64 bits without overflow.
    if (word.size() != digits) return false;
    uint64_t parsed = 0;
    for (char c : word) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return false;
        parsed = parsed << 4 | static_cast<uint64_t>(digit);
    }
    *value = parsed;
    return true;
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// readBookText rebuilds this line and compares it as text, so a change in square count, placement
// count or fingerprint rejects the book.
std::string headerLine(const Layout& layout, const char* boardName) {
    char line[160];
    std::snprintf(line, sizeof line, "board %s squares %d placements %zu layout %016" PRIx64, boardName,
                  layout.squareCount, layout.placements.size(), layoutFingerprint(layout));
    return line;
}

// The legal move of `position` whose image in the position's class form covers `squares`.
int moveFromClassForm(const Layout& layout, const Position& position, uint64_t squares) {
    // Tries each symmetry that carries this position's empty squares onto its class form, and
    // returns the first legal move whose mapped squares equal `squares`. Returns -1 when no legal
    // move matches.
    const Position canonical = canonicalPosition(layout, position);
    std::vector<int> moves;
    legalMoves(layout, position, &moves);
    for (int s = 0; s < layout.symmetryCount; ++s) {
        if (mapSquares(layout, s, position.empty) != canonical.empty) continue;
        for (int move : moves)
            if (mapSquares(layout, s, layout.placements[move].squares) == squares) return move;
    }
    return -1;
}

} // namespace

// Mixes every square's row and column, then each placement's squares and piece, in their stored
// order. Reordering the placements therefore changes the fingerprint as well.
uint64_t layoutFingerprint(const Layout& layout) {
    uint64_t hash = kHashStart;
    for (int i = 0; i < layout.squareCount; ++i) {
        const int8_t cell[2] = {layout.squareRow[i], layout.squareCol[i]};
        hash = mixBytes(hash, cell, sizeof cell);
    }
    for (const Placement& placement : layout.placements) {
        hash = mixBytes(hash, &placement.squares, sizeof placement.squares);
        hash = mixBytes(hash, &placement.piece, sizeof placement.piece);
    }
    return hash;
}

// The position is put into its class form first, so a position and any of its symmetric images
// find the same entry.
const BookEntry* Book::find(const Layout& layout, const Position& position) const {
    BookEntry wanted;
    wanted.position = canonicalPosition(layout, position);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), wanted, before);
    if (found == entries_.end() || found->position.empty != wanted.position.empty ||
        found->position.freePieces != wanted.position.freePieces)
        return nullptr;
    return &*found;
}

bool Book::lookUp(const Layout& layout, const Position& position, bool* won, int* winningMove) const {
    const BookEntry* found = find(layout, position);
    // Opening entries are not reported here. A lost entry gives won false and winningMove -1.
    if (found == nullptr || found->opening) return false;
    *won = found->won;
    *winningMove = -1;
    if (found->won) {
        *winningMove = moveFromClassForm(layout, position, found->move);
        if (*winningMove < 0) return false;   // checked when read: cannot happen
    }
    return true;
}

int Book::openingMove(const Layout& layout, const Position& position) const {
    const BookEntry* found = find(layout, position);
    // Only opening entries give a move; every other case gives -1.
    return found != nullptr && found->opening ? moveFromClassForm(layout, position, found->move) : -1;
}

void Book::setEntries(const Layout& layout, std::vector<BookEntry> entries) {
    for (BookEntry& entry : entries) {
        const Position canonical = canonicalPosition(layout, entry.position);
        // Lost entries carry no move. For the others, the move is mapped by the first symmetry
        // that takes the position to its class form, the same search moveFromClassForm makes.
        if (entry.won || entry.opening) {
            // The move as it lies in the class form.
            for (int s = 0; s < layout.symmetryCount; ++s)
                if (mapSquares(layout, s, entry.position.empty) == canonical.empty) {
                    entry.move = mapSquares(layout, s, entry.move);
                    break;
                }
        }
        entry.position = canonical;
    }
    // Sorted so that find can search with lower_bound.
    std::sort(entries.begin(), entries.end(), before);
    entries_ = std::move(entries);
}

std::string bookText(const Layout& layout, const char* boardName, const Book& book) {
    std::string text = std::string(kFirstLine) + "\n" + headerLine(layout, boardName) + "\n";
    text += "entries " + std::to_string(book.size()) + "\n";
    for (const BookEntry& entry : book.entries()) {
        char line[80];
        // Each entry is written as 16 hex digits of empty squares, 3 of free pieces, then W, O or
        // L; W and O entries add 16 hex digits of the move.
        if (entry.won || entry.opening) {
            std::snprintf(line, sizeof line, "%016" PRIx64 " %03x %c %016" PRIx64 "\n", entry.position.empty,
                          entry.position.freePieces, entry.won ? 'W' : 'O', entry.move);
        } else {
            std::snprintf(line, sizeof line, "%016" PRIx64 " %03x L\n", entry.position.empty, entry.position.freePieces);
        }
        text += line;
    }
    char end[40];
    // The checksum covers all of the text before this line, including its final newline, which is
    // exactly what readBookText sums.
    std::snprintf(end, sizeof end, "end %016" PRIx64 "\n", mixBytes(kHashStart, text.data(), text.size()));
    return text + end;
}

// The book is cleared first, so on any failure it is left empty and `problem` holds the reason.
bool readBookText(const Layout& layout, const std::string& text, Book* book, std::string* problem) {
    *book = Book{};
    auto fail = [problem](const std::string& why) {
        *problem = why;
        return false;
    };
    // The checksum line closes the text; everything before it is summed.
    const size_t endLine = text.rfind("\nend ");
    if (endLine == std::string::npos) return fail("no end line");
    const std::vector<std::string> endWords = wordsOf(text.substr(endLine + 1));
    uint64_t checksum = 0;
    if (endWords.size() != 2 || !parseHex(endWords[1], 16, &checksum) || text.back() != '\n')
        return fail("a damaged end line");
    // endLine + 1 includes the newline before "end", matching the text that bookText summed.
    if (checksum != mixBytes(kHashStart, text.data(), endLine + 1)) return fail("the checksum does not match");

    std::istringstream in(text.substr(0, endLine + 1));
    std::string line;
    if (!std::getline(in, line) || (line != kFirstLine && line != kFirstLineWithoutOpenings))
        return fail("not a Jostrel book");
    const bool openingsAllowed = line == kFirstLine;
    if (!std::getline(in, line)) return fail("no board line");
    const std::vector<std::string> header = wordsOf(line);
    if (header.size() != 8 || header[0] != "board" || header[2] != "squares" || header[4] != "placements" ||
        header[6] != "layout")
        return fail("a damaged board line");
    // The board name is taken from the file itself, so only the squares, placements and
    // fingerprint must match this layout.
    if (line != headerLine(layout, header[1].c_str())) return fail("made for another board or other holes");
    if (!std::getline(in, line)) return fail("no entry count");
    const std::vector<std::string> countWords = wordsOf(line);
    char* stop = nullptr;
    // When there are not exactly two words, stop stays null and the test below fails before
    // countWords[1] is ever read.
    const unsigned long long count =
        countWords.size() == 2 && countWords[0] == "entries" ? std::strtoull(countWords[1].c_str(), &stop, 10) : 0;
    // The leading-digit check refuses a sign, which strtoull would otherwise accept.
    if (stop == nullptr || *stop != '\0' || count > kMaxEntries || !std::isdigit(static_cast<unsigned char>(countWords[1][0])))
        return fail("a damaged entry count");

    const Position start = emptyPosition(layout);
    std::vector<BookEntry> entries;
    entries.reserve(count);
    while (std::getline(in, line)) {
        const std::vector<std::string> words = wordsOf(line);
        BookEntry entry;
        uint64_t empty = 0, freePieces = 0;
        if ((words.size() != 3 && words.size() != 4) || !parseHex(words[0], 16, &empty) ||
            !parseHex(words[1], 3, &freePieces))
            return fail("a damaged entry");
        entry.position.empty = empty;
        entry.position.freePieces = static_cast<uint16_t>(freePieces);
        // A position of this board, the empty board or one after some moves:
        // its squares on the board, five per placed piece, and in its class form.
        const int placed = kPieceCount - __builtin_popcount(static_cast<unsigned>(freePieces));
        if ((empty & ~start.empty) != 0 || (freePieces & ~uint64_t{start.freePieces}) != 0 ||
            __builtin_popcountll(start.empty & ~empty) != 5 * placed)
            return fail("an entry that is no position of this board");
        // Entries must already be stored in class form, as bookText writes them.
        if (canonicalPosition(layout, entry.position).empty != empty) return fail("an entry out of its class form");
        if ((words[2] == "W" || (words[2] == "O" && openingsAllowed)) && words.size() == 4) {
            entry.won = words[2] == "W";
            entry.opening = !entry.won;
            if (!parseHex(words[3], 16, &entry.move) || moveFromClassForm(layout, entry.position, entry.move) < 0)
                return fail("an entry whose move is not legal");
        } else if (!(words[2] == "L" && words.size() == 3)) {
            return fail("a damaged entry");
        }
        // Checked while reading, so the order rule also catches duplicates.
        if (!entries.empty() && !before(entries.back(), entry)) return fail("entries out of order");
        entries.push_back(entry);
        // Fails as soon as the count is passed, without reading the rest of the text.
        if (entries.size() > count) return fail("more entries than counted");
    }
    if (entries.size() != count) return fail("fewer entries than counted");
    Book read;
    // The entries are already canonical, so setEntries only re-maps the moves and sorts them.
    read.setEntries(layout, std::move(entries));
    *book = std::move(read);
    return true;
}

std::string bookFileName(const char* boardName) {
    std::string name = boardName;
    // The name is upper-cased and given the suffix ".JOS"; for example, "fivefold" becomes
    // "FIVEFOLD.JOS".
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + ".JOS";
}

} // namespace vexlor::jostrel_engine
