// The 64-square counter: every free square is one bit, numbered along the
// shorter side first so that the filled part ends in a short front; the
// search always fills the lowest empty bit. Owns no shared state.
#include "cover/counter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include <time.h>

namespace vexlor {

namespace {

constexpr int kMaxBits = 64;
constexpr int kMaxPieces = 35;
// Squares after the first empty one whose state picks the placement list.
constexpr int kWindow = 6;
// Weights are kept in units of 1/840, a multiple of 1/k for every k up to 8,
// the most images a solution can have.
constexpr long long kWeightUnit = 840;

struct Tables {
    int freeCount = 0;
    int bitCount = 0;
    int pieceCount = 0;
    uint64_t full = 0;
    uint64_t holes = 0;   // bits of holes, set in every board
    bool wholeRectangle = false;
    int inner = 0;        // squares in one line of the numbering
    uint64_t notFirstInLine = 0, notLastInLine = 0;
    int bitOf[kCoverMaxRows][kCoverMaxCols];
    int rowOf[kMaxBits], colOf[kMaxBits];
    // The placements of `piece` (not piece 0) whose lowest bit is `cell` and
    // that miss the filled squares of `pattern`, the state of the kWindow
    // bits after it: masks[first[list][piece]] up to masks[first[list][piece
    // + 1]], list = cell << kWindow | pattern.
    std::vector<uint64_t> masks;
    std::vector<int> placementOf;   // index into `placements` of each mask
    std::vector<std::array<uint32_t, kMaxPieces + 1>> first;
    std::vector<uint64_t> firstPieceMasks;   // kept positions of piece 0
    std::vector<int> firstPiecePlacements;
    std::vector<uint64_t> keptFirstPiece;    // sorted, for the images' test
    std::vector<std::array<int, kMaxBits>> carryBit;   // one per layout map
    std::vector<CoverPlacement> placements;
};

uint64_t maskOf(const Tables& tables, const CoverPlacement& placement) {
    uint64_t mask = 0;
    for (int i = 0; i < placement.count; ++i) mask |= uint64_t{1} << tables.bitOf[placement.row[i]][placement.col[i]];
    return mask;
}

uint64_t carriedMask(uint64_t mask, const std::array<int, kMaxBits>& carry) {
    uint64_t image = 0;
    for (; mask; mask &= mask - 1) image |= uint64_t{1} << carry[static_cast<size_t>(__builtin_ctzll(mask))];
    return image;
}

bool buildTables(const CoverLayout& layout, Tables* tables) {
    tables->pieceCount = layout.pieceCount;
    // The unused pieces are one 32-bit word.
    if (layout.pieceCount < 1 || layout.pieceCount > 32) return false;
    // Numbered down each column when the board is wider than high. Where the
    // whole rectangle fits in 64 bits its holes keep their bits (set from the
    // start), so that a neighbour is a shift away and lone empty squares are
    // found for all squares at once; otherwise only free squares are numbered.
    const bool acrossRows = layout.rows <= layout.cols;
    const int outer = acrossRows ? layout.cols : layout.rows, inner = acrossRows ? layout.rows : layout.cols;
    tables->wholeRectangle = outer * inner <= kMaxBits;
    tables->inner = inner;
    for (auto& row : tables->bitOf) std::fill(std::begin(row), std::end(row), -1);
    int bit = 0;
    for (int o = 0; o < outer; ++o) {
        for (int i = 0; i < inner; ++i) {
            const int r = acrossRows ? i : o, c = acrossRows ? o : i;
            if (!layout.free[r][c]) {
                if (tables->wholeRectangle) tables->holes |= uint64_t{1} << bit++;
                continue;
            }
            if (bit == kMaxBits) return false;
            tables->bitOf[r][c] = bit;
            tables->rowOf[bit] = r;
            tables->colOf[bit] = c;
            tables->freeCount++;
            ++bit;
        }
    }
    tables->bitCount = bit;
    tables->full = bit == kMaxBits ? ~uint64_t{0} : (uint64_t{1} << bit) - 1;
    if (tables->wholeRectangle) {
        for (int b = 0; b < bit; ++b) {
            if (b % inner != 0) tables->notFirstInLine |= uint64_t{1} << b;
            if (b % inner != inner - 1) tables->notLastInLine |= uint64_t{1} << b;
        }
    }

    for (BoardSymmetry symmetry : layoutSymmetries(layout)) {
        std::array<int, kMaxBits> carry{};
        for (int b = 0; b < bit; ++b) {
            if (tables->holes >> b & 1) continue;
            int toRow, toCol;
            carryCell(symmetry, layout.rows, layout.cols, tables->rowOf[b], tables->colOf[b], &toRow, &toCol);
            carry[static_cast<size_t>(b)] = tables->bitOf[toRow][toCol];
        }
        tables->carryBit.push_back(carry);
    }

    tables->placements = coverPlacements(layout);
    std::vector<std::vector<std::vector<int>>> byCell(static_cast<size_t>(bit),
                                                      std::vector<std::vector<int>>(static_cast<size_t>(layout.pieceCount)));
    for (size_t p = 0; p < tables->placements.size(); ++p) {
        const CoverPlacement& placement = tables->placements[p];
        const uint64_t mask = maskOf(*tables, placement);
        if (placement.piece == 0) {
            // Piece 0 is kept where its squares are the least of their images.
            bool least = true;
            for (const auto& carry : tables->carryBit) least = least && carriedMask(mask, carry) >= mask;
            if (least) {
                tables->firstPieceMasks.push_back(mask);
                tables->firstPiecePlacements.push_back(static_cast<int>(p));
            }
            continue;
        }
        byCell[static_cast<size_t>(__builtin_ctzll(mask))][static_cast<size_t>(placement.piece)].push_back(static_cast<int>(p));
    }
    tables->keptFirstPiece = tables->firstPieceMasks;
    std::sort(tables->keptFirstPiece.begin(), tables->keptFirstPiece.end());
    // One list per cell and pattern of the next kWindow squares, holding
    // only the placements those squares leave room for.
    tables->first.resize(static_cast<size_t>(bit) << kWindow);
    for (int cell = 0; cell < bit; ++cell) {
        for (uint32_t pattern = 0; pattern < (1u << kWindow); ++pattern) {
            auto& first = tables->first[(static_cast<size_t>(cell) << kWindow) | pattern];
            for (int piece = 0; piece < layout.pieceCount; ++piece) {
                first[static_cast<size_t>(piece)] = static_cast<uint32_t>(tables->masks.size());
                for (int p : byCell[static_cast<size_t>(cell)][static_cast<size_t>(piece)]) {
                    const uint64_t mask = maskOf(*tables, tables->placements[static_cast<size_t>(p)]);
                    if (((mask >> cell) >> 1) & pattern) continue;
                    tables->masks.push_back(mask);
                    tables->placementOf.push_back(p);
                }
            }
            for (int piece = layout.pieceCount; piece <= kMaxPieces; ++piece)
                first[static_cast<size_t>(piece)] = static_cast<uint32_t>(tables->masks.size());
        }
    }
    return true;
}

class Searcher {
public:
    Searcher(const Tables& tables, const std::function<void(const CoverSolution&)>* onFound)
        : tables_(tables), onFound_(onFound) {}

    void runFrom(size_t firstPiecePosition) {
        firstPiece_ = firstPiecePosition;
        ++nodes;
        const uint32_t all = tables_.pieceCount == 32 ? ~0u : (1u << tables_.pieceCount) - 1u;
        const uint32_t unused = all & ~1u;
        const uint64_t board = tables_.holes | tables_.firstPieceMasks[firstPiecePosition];
        if (!hasLoneSquare(board)) search(board, unused, 0);
    }

    long long nodes = 0;
    long long solutionWeight = 0;   // in kWeightUnit
    long long classWeight = 0;

private:
    void search(uint64_t board, uint32_t unused, int depth) {
        if (board == tables_.full) {
            solved(depth);
            return;
        }
        const size_t cell = static_cast<size_t>(__builtin_ctzll(~board));
        const uint64_t pattern = ((board >> cell) >> 1) & ((uint64_t{1} << kWindow) - 1);
        const auto& first = tables_.first[(cell << kWindow) | pattern];
        const uint64_t* masks = tables_.masks.data();
        for (uint32_t left = unused; left; left &= left - 1) {
            const size_t piece = static_cast<size_t>(__builtin_ctz(left));
            for (uint32_t m = first[piece]; m < first[piece + 1]; ++m) {
                if (masks[m] & board) continue;
                const uint64_t next = board | masks[m];
                if (hasLoneSquare(next)) continue;
                chosen_[depth] = m;
                ++nodes;
                search(next, unused & ~(1u << piece), depth + 1);
            }
        }
    }

    // An empty square, or two side by side, walled in by filled squares: no
    // piece fits there. Tested only where the board is the whole rectangle.
    bool hasLoneSquare(uint64_t board) const {
        if (!tables_.wholeRectangle) return false;
        const uint64_t empty = ~board & tables_.full;
        const uint64_t before = (empty << 1) & tables_.notFirstInLine, after = (empty >> 1) & tables_.notLastInLine;
        const uint64_t above = empty << tables_.inner, below = empty >> tables_.inner;
        const uint64_t any = before | after | above | below;
        if (empty & ~any) return true;
        const uint64_t two = (before & after) | (above & below) | ((before | after) & (above | below));
        const uint64_t oneOnly = empty & ~two;
        return ((oneOnly & (oneOnly >> 1) & tables_.notLastInLine) | (oneOnly & (oneOnly >> tables_.inner))) != 0;
    }

    // Weighs a found solution: its class has `images` members, `kept` of
    // which have piece 0 in its kept part and are found, one each.
    void solved(int depth) {
        std::array<unsigned char, kMaxBits> pieceAt{};
        auto paint = [&](uint64_t mask, int piece) {
            for (; mask; mask &= mask - 1) pieceAt[static_cast<size_t>(__builtin_ctzll(mask))] = static_cast<unsigned char>(piece);
        };
        paint(tables_.firstPieceMasks[firstPiece_], 0);
        for (int d = 0; d < depth; ++d) {
            const int placement = tables_.placementOf[chosen_[d]];
            paint(tables_.masks[chosen_[d]], tables_.placements[static_cast<size_t>(placement)].piece);
        }
        std::vector<std::array<unsigned char, kMaxBits>> images;
        int kept = 0;
        for (const auto& carry : tables_.carryBit) {
            std::array<unsigned char, kMaxBits> image{};
            uint64_t firstPieceImage = 0;
            for (int b = 0; b < tables_.bitCount; ++b) {
                if (tables_.holes >> b & 1) continue;
                const int to = carry[static_cast<size_t>(b)];
                image[static_cast<size_t>(to)] = pieceAt[static_cast<size_t>(b)];
                if (pieceAt[static_cast<size_t>(b)] == 0) firstPieceImage |= uint64_t{1} << to;
            }
            if (std::find(images.begin(), images.end(), image) != images.end()) continue;
            images.push_back(image);
            kept += std::binary_search(tables_.keptFirstPiece.begin(), tables_.keptFirstPiece.end(), firstPieceImage);
        }
        solutionWeight += kWeightUnit * static_cast<long long>(images.size()) / kept;
        classWeight += kWeightUnit / kept;
        if (onFound_ != nullptr && *onFound_) {
            CoverSolution solution(static_cast<size_t>(tables_.pieceCount));
            solution[0] = tables_.placements[static_cast<size_t>(tables_.firstPiecePlacements[firstPiece_])];
            for (int d = 0; d < depth; ++d) {
                const CoverPlacement& placement = tables_.placements[static_cast<size_t>(tables_.placementOf[chosen_[d]])];
                solution[static_cast<size_t>(placement.piece)] = placement;
            }
            (*onFound_)(solution);
        }
    }

    const Tables& tables_;
    const std::function<void(const CoverSolution&)>* onFound_;
    size_t firstPiece_ = 0;
    uint32_t chosen_[kMaxPieces] = {};
};

} // namespace

CoverCount countCoverSolutions(const CoverLayout& layout, int threads,
                               const std::function<void(const CoverSolution&)>& onFound) {
    CoverCount count;
    Tables tables;
    if (!buildTables(layout, &tables) || tables.freeCount != layout.pieceCount * layout.pieceSize) return count;
    count.counted = true;
    threads = std::clamp(threads, 1, 64);
    if (onFound) threads = 1;
    const size_t positions = tables.firstPieceMasks.size();
    std::vector<Searcher> searchers(static_cast<size_t>(threads), Searcher(tables, &onFound));
    // Each thread takes the next position of piece 0 when it is done with one.
    std::atomic<size_t> nextPosition{0};
    count.threadSeconds.assign(static_cast<size_t>(threads), 0.0);
    auto work = [&](size_t which) {
        for (size_t position = nextPosition++; position < positions; position = nextPosition++)
            searchers[which].runFrom(position);
        timespec used{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) == 0)
            count.threadSeconds[which] = static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
    };
    if (threads == 1) {
        work(0);
    } else {
        std::vector<std::thread> running;
        for (size_t which = 0; which < static_cast<size_t>(threads); ++which) running.emplace_back(work, which);
        for (std::thread& thread : running) thread.join();
    }
    long long solutionWeight = 0, classWeight = 0;
    for (const Searcher& searcher : searchers) {
        solutionWeight += searcher.solutionWeight;
        classWeight += searcher.classWeight;
        count.nodes += searcher.nodes;
    }
    count.solutions = solutionWeight / kWeightUnit;
    count.classes = classWeight / kWeightUnit;
    return count;
}

} // namespace vexlor
