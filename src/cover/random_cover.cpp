// Dancing links over the layout's placements, rebuilt in a new shuffled
// order for every attempt. Owns no shared state.
#include "cover/random_cover.h"

#include <algorithm>
#include <numeric>

namespace vexlor {

uint64_t nextCoverRandom(uint64_t* state) {
    uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomCoverSearch::RandomCoverSearch(const CoverLayout& layout)
    : placements_(coverPlacements(layout)), pieceCount_(layout.pieceCount) {
    // Columns 1..pieceCount are the pieces, then one per free square.
    columns_ = pieceCount_;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.cols; ++c) columnOfSquare_[r][c] = layout.free[r][c] ? ++columns_ : 0;
}

void RandomCoverSearch::build(uint64_t* randomState) {
    std::vector<int> order(placements_.size());
    std::iota(order.begin(), order.end(), 0);
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(nextCoverRandom(randomState) % i)]);

    const size_t entries = static_cast<size_t>(columns_) + 1 + placements_.size() * 7;
    for (std::vector<int>* links : {&left_, &right_, &up_, &down_, &columnOf_, &rowOf_}) {
        links->clear();
        links->reserve(entries);
    }
    size_.assign(static_cast<size_t>(columns_) + 1, 0);
    for (int column = 0; column <= columns_; ++column) {
        left_.push_back(column == 0 ? columns_ : column - 1);
        right_.push_back(column == columns_ ? 0 : column + 1);
        up_.push_back(column);
        down_.push_back(column);
        columnOf_.push_back(column);
        rowOf_.push_back(-1);
    }
    auto append = [&](int column, int row, int rowFirst) {
        const int at = static_cast<int>(left_.size());
        const size_t col = static_cast<size_t>(column);
        left_.push_back(rowFirst < 0 ? at : left_[static_cast<size_t>(rowFirst)]);
        right_.push_back(rowFirst < 0 ? at : rowFirst);
        if (rowFirst >= 0) {
            right_[static_cast<size_t>(left_[static_cast<size_t>(rowFirst)])] = at;
            left_[static_cast<size_t>(rowFirst)] = at;
        }
        up_.push_back(up_[col]);
        down_.push_back(column);
        down_[static_cast<size_t>(up_[col])] = at;
        up_[col] = at;
        columnOf_.push_back(column);
        rowOf_.push_back(row);
        ++size_[col];
        return at;
    };
    for (int row : order) {
        const CoverPlacement& placement = placements_[static_cast<size_t>(row)];
        const int first = append(placement.piece + 1, row, -1);
        for (int i = 0; i < placement.count; ++i)
            append(columnOfSquare_[placement.row[i]][placement.col[i]], row, first);
    }
}

void RandomCoverSearch::cover(int column) {
    const size_t c = static_cast<size_t>(column);
    right_[static_cast<size_t>(left_[c])] = right_[c];
    left_[static_cast<size_t>(right_[c])] = left_[c];
    for (int i = down_[c]; i != column; i = down_[static_cast<size_t>(i)])
        for (int j = right_[static_cast<size_t>(i)]; j != i; j = right_[static_cast<size_t>(j)]) {
            const size_t k = static_cast<size_t>(j);
            up_[static_cast<size_t>(down_[k])] = up_[k];
            down_[static_cast<size_t>(up_[k])] = down_[k];
            --size_[static_cast<size_t>(columnOf_[k])];
        }
}

void RandomCoverSearch::uncover(int column) {
    const size_t c = static_cast<size_t>(column);
    for (int i = up_[c]; i != column; i = up_[static_cast<size_t>(i)])
        for (int j = left_[static_cast<size_t>(i)]; j != i; j = left_[static_cast<size_t>(j)]) {
            const size_t k = static_cast<size_t>(j);
            ++size_[static_cast<size_t>(columnOf_[k])];
            up_[static_cast<size_t>(down_[k])] = j;
            down_[static_cast<size_t>(up_[k])] = j;
        }
    right_[static_cast<size_t>(left_[c])] = column;
    left_[static_cast<size_t>(right_[c])] = column;
}

bool RandomCoverSearch::search(int depth) {
    if (right_[0] == 0) return true;
    int best = right_[0];
    for (int column = right_[0]; column != 0; column = right_[static_cast<size_t>(column)])
        if (size_[static_cast<size_t>(column)] < size_[static_cast<size_t>(best)]) best = column;
    if (size_[static_cast<size_t>(best)] == 0) return false;
    cover(best);
    for (int r = down_[static_cast<size_t>(best)]; r != best; r = down_[static_cast<size_t>(r)]) {
        if (++nodes_ > budgetEnd_) {
            // Given up: the links are rebuilt before the next attempt.
            gaveUp_ = true;
            return false;
        }
        chosen_[static_cast<size_t>(depth)] = rowOf_[static_cast<size_t>(r)];
        for (int j = right_[static_cast<size_t>(r)]; j != r; j = right_[static_cast<size_t>(j)]) cover(columnOf_[static_cast<size_t>(j)]);
        if (search(depth + 1)) return true;
        if (gaveUp_) return false;
        for (int j = left_[static_cast<size_t>(r)]; j != r; j = left_[static_cast<size_t>(j)]) uncover(columnOf_[static_cast<size_t>(j)]);
    }
    uncover(best);
    return false;
}

bool RandomCoverSearch::findOne(uint64_t* randomState, long long nodeBudget, int attempts, CoverSolution* solution) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        ++attempts_;
        build(randomState);
        chosen_.assign(static_cast<size_t>(pieceCount_), -1);
        gaveUp_ = false;
        budgetEnd_ = nodes_ + nodeBudget;
        if (!search(0)) {
            if (!gaveUp_) return false;   // the whole space holds no solution
            continue;
        }
        solution->assign(static_cast<size_t>(pieceCount_), CoverPlacement{});
        for (int row : chosen_) {
            const CoverPlacement& placement = placements_[static_cast<size_t>(row)];
            (*solution)[static_cast<size_t>(placement.piece)] = placement;
        }
        return true;
    }
    return false;
}

} // namespace vexlor
