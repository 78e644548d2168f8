#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Assets::Scripts {

// A run of consecutive texture rows: rows first .. first + count - 1.
struct RowRun {
    int first = 0;
    int count = 0;

    friend bool operator==(const RowRun&, const RowRun&) = default;
};

// The rows of a 256-row texture changed since the last upload, so an upload copies only those.
class DirtyRows {
public:
    static constexpr int RowCount = 256;

    // Marks rows first..last inclusive; rows outside the texture are ignored.
    void Mark(int first, int last);
    bool Contains(int row) const;
    bool Empty() const;
    // The marked rows as maximal runs, bottom row first.
    std::vector<RowRun> Runs() const;
    int RowTotal() const;
    void Clear() { _bits = {}; }

private:
    std::array<uint64_t, RowCount / 64> _bits{};
};

}  // namespace Assets::Scripts
