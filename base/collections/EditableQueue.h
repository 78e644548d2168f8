#pragma once

#include <algorithm>
#include <deque>
#include <span>
#include <stdexcept>
#include <utility>

namespace BaseModule::Tools::Collections {

// A first-in first-out queue that can also be read, searched and edited at any position.
// Position 0 is the front, the next item to leave.
//
// Dequeue, Pop and Get answer a value-initialised T instead of failing when there is no such
// item. A negative position is a caller error and throws std::out_of_range.
//
// The positional removal is RemoveAt rather than a Remove overload: with T = int the two
// would be indistinguishable.
template <class T>
class EditableQueue {
public:
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    void Enqueue(T item) { _items.push_back(std::move(item)); }

    void Enqueue(std::span<const T> items) {
        _items.insert(_items.end(), items.begin(), items.end());
    }

    T Dequeue() {
        if (_items.empty())
            return T{};
        T front = std::move(_items.front());
        _items.pop_front();
        return front;
    }

    // The front item, left in place.
    T Pop() const { return Get(0); }

    T Get(int indx) const {
        if (indx < 0)
            throw std::out_of_range("EditableQueue::Get: negative position");
        if (indx >= Count())
            return T{};
        return _items[static_cast<size_t>(indx)];
    }

    // Throws std::out_of_range unless 0 <= itemAtPosition < Count().
    void RemoveAt(int itemAtPosition) {
        if (itemAtPosition < 0 || itemAtPosition >= Count())
            throw std::out_of_range("EditableQueue::RemoveAt: position out of range");
        _items.erase(_items.begin() + itemAtPosition);
    }

    // Removes the occurrence nearest the front; does nothing when the item is absent.
    void Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end())
            _items.erase(it);
    }

    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

    void Clear() { _items.clear(); }

private:
    std::deque<T> _items;
};

}  // namespace BaseModule::Tools::Collections
