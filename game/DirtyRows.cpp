/*
 * Keeps one bit per row in 64-bit words, so Mark sets a stretch of rows with one mask per word and
 * Runs turns the bits back into ranges.
 */
#include "game/DirtyRows.h"

#include <algorithm>
#include <bit>

namespace Assets::Scripts {

void DirtyRows::Mark(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, RowCount - 1);
    // Marking 60 to 70 sets bits 60 to 63 of word 0, then bits 0 to 6 of word 1.
    for (int row = first; row <= last;) {
        const int word = row / 64;
        const int from = row % 64;
        const int to = std::min(last - word * 64, 63);
        // A mask reaching bit 63 is its own case because shifting a 64-bit value by 64 is
        // undefined.
        const uint64_t high = to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
        _bits[word] |= high & (~uint64_t{0} << from);
        row = word * 64 + to + 1;
    }
}

bool DirtyRows::Contains(int row) const {
    if (row < 0 || row >= RowCount)
        return false;
    return (_bits[row / 64] >> (row % 64)) & 1;
}

bool DirtyRows::Empty() const {
    return std::all_of(_bits.begin(), _bits.end(), [](uint64_t word) { return word == 0; });
}

std::vector<RowRun> DirtyRows::Runs() const {
    std::vector<RowRun> runs;
    for (int row = 0; row < RowCount;) {
        if (!Contains(row)) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < RowCount && Contains(row))
            ++row;
        runs.push_back({first, row - first});
    }
    return runs;
}

int DirtyRows::RowTotal() const {
    int total = 0;
    for (uint64_t word : _bits)
        total += std::popcount(word);
    return total;
}

}  // namespace Assets::Scripts
