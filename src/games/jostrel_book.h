// Jostrel's opening books: proven values of positions early in a round on
// one board, and the move Ty Tanic opens with, made by --jostrel-book and
// read by Ty Tanic. A book is a text file:
//
//   vexlor jostrel book 2
//   board 6X10 squares 60 placements 1928 layout 0123456789abcdef
//   entries N
//   <empty squares, 16 hex digits> <free pieces, 3 hex digits> W <winning move's squares, 16 hex digits>
//   <empty squares, 16 hex digits> <free pieces, 3 hex digits> L
//   <empty squares, 16 hex digits> <free pieces, 3 hex digits> O <opening move's squares, 16 hex digits>
//   ... (N entries, positions in their symmetry class's form, ascending)
//   end <checksum of every line before this one, 16 hex digits>
//
// W: the contestant to move wins, with that move; L: loses whatever it does;
// O: not proven either way, and that is the move to play there (the
// replies the book holds follow it). Books of version 1 hold no O entries
// and are read as well. A file that is damaged in any way, or made for
// another board or other holes (the layout's fingerprint differs), is not
// used at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/jostrel_engine.h"

namespace vexlor::jostrel_engine {

struct BookEntry {
    Position position;     // as canonicalPosition gives it
    bool won = false;      // for the contestant to move
    bool opening = false;  // not proven: `move` is the one to play
    uint64_t move = 0;     // when won: the squares of a winning placement; when an opening, of that placement
};

class Book {
public:
    // The book's verdict on a position of its layout: true with *won set
    // when the book has it proven; a won position also gives a winning move
    // (an index into layout.placements, legal in `position`).
    bool lookUp(const Layout& layout, const Position& position, bool* won, int* winningMove) const;
    // The move the book opens with in a position it has not proven (an
    // index into layout.placements, legal in `position`), or -1.
    int openingMove(const Layout& layout, const Position& position) const;
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // Replaces the entries (sorted here); positions need not be canonical.
    void setEntries(const Layout& layout, std::vector<BookEntry> entries);
    const std::vector<BookEntry>& entries() const { return entries_; }

private:
    const BookEntry* find(const Layout& layout, const Position& position) const;
    std::vector<BookEntry> entries_;   // canonical positions, ascending
};

// A fingerprint of a layout's squares and placements: books of another
// board or other holes have another.
uint64_t layoutFingerprint(const Layout& layout);

// The book's file text for a board named `boardName`.
std::string bookText(const Layout& layout, const char* boardName, const Book& book);

// Reads a book's file text for `layout`. False with the reason in *problem
// (and the book left empty) when the text is damaged or for another layout;
// every entry is also checked: a position of the layout (the empty board, or
// one after some moves), and a winning move that is legal in it.
bool readBookText(const Layout& layout, const std::string& text, Book* book, std::string* problem);

// The file name of a board's book ("6X10.JOS" for the board named 6x10).
std::string bookFileName(const char* boardName);

} // namespace vexlor::jostrel_engine
