#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace BaseModule::Tools::Collections {

// A stack that can also be searched and edited below its top. Index 0 is the bottom.
//
// Reads that find nothing (Pop/Peek on an empty stack, Get out of range) answer a
// value-initialised T, which is the empty handle for the pointer-like types kept here.
//
// The positional removal is RemoveAt rather than a Remove overload: with T = int the two
// would be indistinguishable.
template <class T>
class EditableStack {
public:
    void Push(T item) { items_.push_back(std::move(item)); }

    T Pop() {
        if (items_.empty())
            return T{};
        T top = std::move(items_.back());
        items_.pop_back();
        return top;
    }

    T Peek() const { return items_.empty() ? T{} : items_.back(); }

    T Get(int index) const {
        if (index < 0 || index >= Count())
            return T{};
        return items_[static_cast<size_t>(index)];
    }

    // Throws std::out_of_range unless 0 <= itemAtPosition < Count().
    void RemoveAt(int itemAtPosition) {
        if (itemAtPosition < 0 || itemAtPosition >= Count())
            throw std::out_of_range("EditableStack::RemoveAt: position out of range");
        items_.erase(items_.begin() + itemAtPosition);
    }

    // Removes the occurrence nearest the bottom; does nothing when the item is absent.
    void Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end())
            items_.erase(it);
    }

    bool Contains(const T& item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }

    // The underlying list, bottom first.
    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }

private:
    std::vector<T> items_;
};

}  // namespace BaseModule::Tools::Collections
