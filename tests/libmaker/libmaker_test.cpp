// The library maker's pieces: board symmetries, carrying a solution through
// them, standard form, and the maker run in-process on small boards.
#include <algorithm>
#include <functional>
#include <set>

#include "libmaker_fixture.h"
#include "library/solmode.h"
#include "solver/enumerate.h"

namespace vexlor::testing {
namespace {

using S = BoardSymmetry;

// The same centre-hole picture as in command_test.cpp, without its '#' comment line.
const char kCentreHole8x8[] =
    "........\n........\n........\n...++...\n...++...\n........\n........\n........\n";
// Holes on the main diagonal at (0,0), (1,1), (6,6) and (7,7); a half turn and both diagonal flips
// keep them, but neither mirror does.
const char kDiagonalHoles8x8[] =
    "+.......\n.+......\n........\n........\n........\n........\n......+.\n.......+\n";
// No map but identity keeps this set of holes.
const char kLopsidedHoles8x8[] =
    "++......\n........\n........\n........\n...+....\n........\n........\n.......+\n";

// A 3 x 20 solution whose piece A is centred on the middle row.
const std::vector<Placement> kMiddleRow3x20 = {
    {'A', 1, 1, 1}, {'B', 1, 0, 3}, {'C', 1, 0, 9}, {'D', 2, 0, 19}, {'E', 1, 0, 11}, {'F', 1, 1, 6},
    {'G', 4, 2, 0}, {'T', 1, 1, 13}, {'I', 3, 2, 5}, {'J', 1, 0, 15}, {'W', 1, 2, 7}, {'X', 1, 2, 14},
};
// An 8 x 8 solution (default holes) whose piece A lies in the lower half.
const std::vector<Placement> kLowA8x8 = {
    {'A', 1, 6, 1}, {'B', 1, 0, 0}, {'C', 1, 1, 2}, {'D', 1, 0, 5}, {'E', 1, 1, 4}, {'R', 1, 4, 3},
    {'G', 4, 3, 0}, {'H', 3, 6, 7}, {'I', 2, 3, 7}, {'V', 2, 4, 0}, {'K', 3, 7, 6}, {'L', 2, 2, 2},
};

// Uses cm, the current board's width, so board() must be called before recordOf.
SolutionRecord recordOf(const std::vector<Placement>& pieces) { return asRecord(entryBytes(pieces, cm)); }

class LibraryMakerTest : public LibraryTest {
protected:
    // Sets up a board, with the holes of `picture` when given.
    void board(const char* name, const char* picture = nullptr) {
        std::string error;
        if (picture != nullptr) writeFile("holes.txt", Bytes(picture, picture + std::strlen(picture)));
        // An ASSERT in a void helper returns only from the helper, so a failed setup is reported
        // but the test itself keeps running.
        ASSERT_TRUE(setUpLibraryBoard(name, picture ? "holes.txt" : nullptr, 0, &error)) << error;
    }
};

// Where each map sends cell (r, c), written out independently of the maker.
std::pair<int, int> carried(S symmetry, int r, int c) {
    // R and C are the last row and column indices. For example, on an 8 x 8 board quarterTurnRight
    // sends (0, 0) to (0, 7) and quarterTurnLeft sends it to (7, 0). The four maps that swap rows
    // and columns only fit a square board.
    const int R = rm - 1, C = cm - 1;
    switch (symmetry) {
    case S::identity: return {r, c};
    case S::mirrorLeftRight: return {r, C - c};
    case S::mirrorUpDown: return {R - r, c};
    case S::halfTurn: return {R - r, C - c};
    case S::transpose: return {c, r};
    case S::antiTranspose: return {C - c, R - r};
    case S::quarterTurnRight: return {c, R - r};
    case S::quarterTurnLeft: return {C - c, r};
    }
    // Any value outside the eight named maps is treated as identity.
    return {r, c};
}

// The four reflections flip a piece over; the identity and the three turns do not.
bool turnsOver(S symmetry) {
    return symmetry == S::mirrorLeftRight || symmetry == S::mirrorUpDown || symmetry == S::transpose ||
           symmetry == S::antiTranspose;
}

// Whether (letter, rot) is an entry of its piece's orientation sequence.
bool inSequence(unsigned char letter, int rot) {
    if (!isValidLetter(letter) || rot < 1) return false;
    // The base letter of a chiral piece ('b' in chiralityString) ends its run at
    // isLastBaseRotation; any other letter ends at isLastOfSequence.
    const bool chiralBase = !isMirrorLetter(letter) && chiralityString()[letter - 'A'] == 'b';
    // Checks rotations 1 to 4 in order and stops at the entry that ends the sequence. For example,
    // if rotation 2 is the last, rot 3 gives false.
    for (int r = 1; r <= 4; ++r) {
        if (r == rot) return true;
        if (chiralBase ? isLastBaseRotation(letter, r) : isLastOfSequence(letter, r)) return false;
    }
    return false;
}

// Carrying a piece finds its new (letter, Rot) by shape: every one of the
// eight images of a piece must be exactly one entry of its orientation
// sequence, in both piece sets.
TEST_F(LibraryMakerTest, EveryImageOfAPieceIsOneEntryOfItsSequence) {
    using Cells = std::set<std::pair<int, int>>;
    // Shifts the cells so the smallest row and the smallest column are both 0, so two placements
    // compare by shape alone. It reads cells[0], so cells must not be empty.
    const auto normalised = [](const std::vector<std::pair<int, int>>& cells) {
        int top = cells[0].first, left = cells[0].second;
        for (const auto& [r, c] : cells) {
            top = std::min(top, r);
            left = std::min(left, c);
        }
        Cells out;
        for (const auto& [r, c] : cells) out.insert({r - top, c - left});
        return out;
    };
    // fF is global state that pieceShape and the sequence helpers read, so it is set for each
    // piece set before its pieces are walked.
    for (const int pieces : {12, 35}) {
        fF = static_cast<signed char>(pieces);
        for (int i = 0; i < pieces; ++i) {
            SCOPED_TRACE("set " + std::to_string(pieces) + " piece " + std::to_string(i));
            const unsigned char base = static_cast<unsigned char>('A' + i);
            const bool chiral = chiralityString()[i] == 'b';
            std::vector<Cells> sequence;
            unsigned char letter = base;
            // nextInSequence moves letter and rot forward, possibly onto the mirror letter, and
            // returns false after the last entry; 8 steps are the most a piece can have.
            for (int rot = 1, step = 0; step < 8; ++step) {
                const PieceShape& shape = pieceShape(letter, rot);
                std::vector<std::pair<int, int>> cells;
                for (int k = 0; k < shape.count; ++k) cells.push_back({shape.row[k], shape.col[k]});
                sequence.push_back(normalised(cells));
                if (!nextInSequence(letter, rot, chiral)) break;
            }
            // Putting the entries into a set drops any repeated shape, so a smaller set means two
            // entries had the same shape.
            const std::set<Cells> distinct(sequence.begin(), sequence.end());
            EXPECT_EQ(distinct.size(), sequence.size()) << "two entries with one shape";
            const PieceShape& first = pieceShape(base, 1);
            std::set<Cells> images;
            // Bit 1 negates columns, bit 2 negates rows, and bit 4 swaps the two; the 8 values
            // give all turns and reflections of the first shape.
            for (int map = 0; map < 8; ++map) {
                std::vector<std::pair<int, int>> cells;
                for (int k = 0; k < first.count; ++k) {
                    int r = first.row[k], c = first.col[k];
                    if (map & 1) c = -c;
                    if (map & 2) r = -r;
                    if (map & 4) std::swap(r, c);
                    cells.push_back({r, c});
                }
                images.insert(normalised(cells));
            }
            // The two sets must be equal: every entry is some image, and every image is some
            // entry.
            EXPECT_EQ(distinct, images);
        }
    }
}

// Compared as vectors, so boardSymmetries must also return the maps in this order.
TEST_F(LibraryMakerTest, SymmetriesAreThoseThatKeepTheHoles) {
    const struct {
        const char* board;
        const char* picture;
        std::vector<S> expected;
    } cases[] = {
        {"6X10", nullptr, {S::identity, S::mirrorLeftRight, S::mirrorUpDown, S::halfTurn}},
        {"3x20", nullptr, {S::identity, S::mirrorLeftRight, S::mirrorUpDown, S::halfTurn}},
        {"8X8", nullptr, {S::identity, S::mirrorLeftRight}},
        {"8X8", kCentreHole8x8,
         {S::identity, S::mirrorLeftRight, S::mirrorUpDown, S::halfTurn, S::transpose, S::antiTranspose,
          S::quarterTurnRight, S::quarterTurnLeft}},
        {"8X8", kDiagonalHoles8x8, {S::identity, S::halfTurn, S::transpose, S::antiTranspose}},
        {"8X8", kLopsidedHoles8x8, {S::identity}},
        {"10X15", nullptr, {S::identity, S::mirrorLeftRight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.board) + (c.picture ? " designed" : " default"));
        board(c.board, c.picture);
        EXPECT_EQ(boardSymmetries(), c.expected);
    }
}

// Each image is a solution of the board whose squares are the original's
// squares carried by the map, every piece re-derived as a sequence entry,
// turned over exactly when the map turns the board over.
TEST_F(LibraryMakerTest, CarriedSolutionsCoverTheCarriedSquares) {
    const struct {
        const char* board;
        const char* picture;
        const std::vector<Placement>& pieces;
    } cases[] = {
        {"6X10", nullptr, firstSolution6x10()},
        {"8X8", kCentreHole8x8, centreHoleSolution8x8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        board(c.board, c.picture);
        const SolutionRecord record = recordOf(c.pieces);
        // The source record must be a valid solution, or a failed image would prove nothing.
        ASSERT_TRUE(recordIsSolution(record.data(), fF));
        const std::vector<std::string> before = coverOf(record);
        for (S symmetry : boardSymmetries()) {
            SCOPED_TRACE(static_cast<int>(symmetry));
            SolutionRecord image;
            ASSERT_TRUE(transformRecord(record, symmetry, &image));
            ASSERT_EQ(image.size(), record.size());
            EXPECT_TRUE(recordIsSolution(image.data(), fF));
            // The two trailing bytes of a record are CR and LF, and the transform must keep them.
            EXPECT_EQ(image[36], 0x0D);
            EXPECT_EQ(image[37], 0x0A);
            const std::vector<std::string> after = coverOf(image);
            // coverOf draws base letters, so a piece drawn with its mirror letter still matches
            // the letter the original square held.
            for (int r = 0; r < rm; ++r)
                for (int col = 0; col < cm; ++col) {
                    const auto [toRow, toCol] = carried(symmetry, r, col);
                    ASSERT_EQ(after[toRow][toCol], before[r][col]) << "square " << r << "," << col;
                }
            for (int i = 0; i < fF; ++i) {
                const unsigned char letter = image[3 * i], original = record[3 * i];
                EXPECT_TRUE(inSequence(letter, image[3 * i + 1])) << "piece " << i;
                // For a chiral piece, its mirror flag must change exactly when the map turns the
                // board over.
                if (chiralityString()[i] == 'b') {
                    EXPECT_EQ(isMirrorLetter(letter), isMirrorLetter(original) != turnsOver(symmetry)) << "piece " << i;
                }
            }
        }
    }
}

TEST_F(LibraryMakerTest, MapsUndoThemselvesAndQuarterTurnsComeRound) {
    board("8X8", kCentreHole8x8);
    const SolutionRecord record = recordOf(centreHoleSolution8x8());
    const auto apply = [](const SolutionRecord& from, S symmetry) {
        SolutionRecord to;
        EXPECT_TRUE(transformRecord(from, symmetry, &to));
        return to;
    };
    // Each of these maps undoes itself when applied twice.
    for (S flip : {S::mirrorLeftRight, S::mirrorUpDown, S::halfTurn, S::transpose, S::antiTranspose})
        EXPECT_EQ(apply(apply(record, flip), flip), record) << static_cast<int>(flip);
    EXPECT_EQ(apply(apply(record, S::quarterTurnRight), S::quarterTurnLeft), record);
    SolutionRecord turned = record;
    for (int i = 0; i < 4; ++i) {
        turned = apply(turned, S::quarterTurnRight);
        // The first three quarter turns must each give a record different from the original; the
        // fourth must bring it back.
        if (i < 3) {
            EXPECT_NE(turned, record);
        }
    }
    EXPECT_EQ(turned, record);
    // No two of the eight images are equal here, so the class has all 8 members.
    EXPECT_EQ(solutionClass(record).size(), 8u);
}

TEST_F(LibraryMakerTest, RecordsThatAreNoSolutionDoNotDecode) {
    board("6X10");
    const SolutionRecord good = recordOf(firstSolution6x10());
    // A record stores 3 bytes per piece: letter, orientation, then position. In coverOf, position
    // p is on row (p-1)/(cm+1) and column (p-1)%(cm+1), where column cm is the row-end column. On
    // 6 x 10, position 11 is row 0, column 10; 255 is row 23, below the board.
    const struct {
        const char* what;
        int byte;
        unsigned char value;
    } cases[] = {
        {"piece in the wrong slot", 3, 'C'},
        {"mirror letter of a symmetric piece", 0, 'A' + 12},
        {"orientation 0", 1, 0},
        {"orientation 5", 1, 5},
        {"position 0", 2, 0},
        {"anchor in the row-end column", 2, 11},
        {"piece off the bottom", 2, 255},
        {"two pieces on one square", 2, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SolutionRecord bad = good;
        // Each case changes one byte of a valid record, which must then fail the transform, the
        // class, and the standard form.
        bad[static_cast<size_t>(c.byte)] = c.value;
        SolutionRecord image;
        EXPECT_FALSE(transformRecord(bad, S::identity, &image));
        EXPECT_TRUE(solutionClass(bad).empty());
        EXPECT_TRUE(standardForm(bad).empty());
    }
    SolutionRecord image;
    // A record cut to 20 bytes does not decode.
    EXPECT_FALSE(transformRecord(SolutionRecord(good.begin(), good.begin() + 20), S::identity, &image));
    // Only the maps that keep the board's holes are accepted; 6 x 10 keeps no quarter or diagonal
    // maps.
    EXPECT_FALSE(transformRecord(good, S::transpose, &image)) << "no quarter maps on a 6 x 10 board";
}

TEST_F(LibraryMakerTest, StandardFormPutsPieceOneUpperLeft) {
    // 6 x 10: only the record itself has A's centre (1, 2) in rows 0-2, columns 0-4.
    board("6X10");
    const SolutionRecord first = recordOf(firstSolution6x10());
    const std::vector<SolutionRecord> members = solutionClass(first);
    // 6X10 keeps four maps, and all four images differ, so the class has 4 members.
    ASSERT_EQ(members.size(), 4u);
    for (const SolutionRecord& member : members) EXPECT_EQ(standardForm(member), first);
}

// Where the quadrant rule does not pick one member, the smaller one is standard.
TEST_F(LibraryMakerTest, WhereTheQuadrantDoesNotDecideTheSmallerMemberIsStandard) {
    const struct {
        const char* board;
        const std::vector<Placement>* pieces;
        S mirror;
    } cases[] = {
        // A on the middle row: the record and its up-down mirror both have
        // A's centre in the quadrant.
        {"3X20", &kMiddleRow3x20, S::mirrorUpDown},
        // The default holes keep only the left-right mirror, and A lies in
        // the lower half in both members.
        {"8X8", &kLowA8x8, S::mirrorLeftRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        board(c.board);
        const SolutionRecord record = recordOf(*c.pieces);
        ASSERT_TRUE(recordIsSolution(record.data(), fF));
        SolutionRecord image;
        ASSERT_TRUE(transformRecord(record, c.mirror, &image));
        ASSERT_NE(image, record);
        // SolutionRecord compares byte by byte, so std::min picks the record whose bytes come
        // first.
        const SolutionRecord expected = std::min(record, image);
        EXPECT_EQ(standardForm(record), expected);
        EXPECT_EQ(standardForm(image), expected);
        for (const SolutionRecord& member : solutionClass(record)) EXPECT_EQ(standardForm(member), expected);
    }
}

// The maker in-process on the small boards (sanitizers see its code run):
// every class once, in standard form, sorted, and every image found.
TEST_F(LibraryMakerTest, MakerKeepsOneStandardRecordPerClass) {
    const struct {
        const char* board;
        const char* picture;
        // solutions counts every solution found; classes counts the records written. 504/252 and
        // 520/65 match the 2 and 8 maps each layout keeps.
        long solutions;
        size_t classes;
    } cases[] = {
        {"10X15", nullptr, 4, 2},
        {"8X8", nullptr, 504, 252},
        {"8X8", kCentreHole8x8, 520, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.board) + (c.picture ? " designed" : " default"));
        board(c.board, c.picture);
        long reports = 0;
        // The callback lambda captures nothing, so it reaches this case's counter through a static
        // pointer that is reset for each case.
        static long* reportCount;
        reportCount = &reports;
        const LibraryResult result = makeLibrary([](long, long) { ++*reportCount; });
        EXPECT_TRUE(result.exhausted);
        EXPECT_FALSE(result.undecodable);
        EXPECT_EQ(result.solutions, c.solutions);
        // Every solution found must be the image of some kept class, so the images of the kept
        // classes add up to the solution count.
        EXPECT_EQ(result.imagesOfClasses, c.solutions);
        // The progress callback runs at least once per class.
        EXPECT_GE(reports, static_cast<long>(c.classes));
        ASSERT_EQ(result.records.size(), c.classes);
        EXPECT_TRUE(std::is_sorted(result.records.begin(), result.records.end()));
        for (const SolutionRecord& record : result.records) EXPECT_EQ(standardForm(record), record);
    }
}

} // namespace
} // namespace vexlor::testing
