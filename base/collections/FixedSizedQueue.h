#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <utility>

namespace BaseModule::Tools::Collections {

// A first-in first-out queue that keeps only the newest Limit() items. The limit is applied
// on Enqueue, so lowering it leaves the queue as it is until the next Enqueue.
//
// Failures: a negative limit throws std::invalid_argument; Dequeue on an empty queue throws
// std::out_of_range. The queue has no count on purpose; callers track whether it holds items.
template <class T>
class FixedSizedQueue {
public:
    FixedSizedQueue() = default;
    explicit FixedSizedQueue(int limit) { SetLimit(limit); }

    int Limit() const { return limit_; }

    void SetLimit(int limit) {
        if (limit < 0)
            throw std::invalid_argument("FixedSizedQueue: limit must not be negative");
        limit_ = limit;
    }

    void Enqueue(T obj) {
        _queue.push_back(std::move(obj));
        while (_queue.size() > static_cast<size_t>(limit_))
            _queue.pop_front();
    }

    T Dequeue() {
        if (_queue.empty())
            throw std::out_of_range("FixedSizedQueue::Dequeue: queue is empty");
        T front = std::move(_queue.front());
        _queue.pop_front();
        return front;
    }

    bool Contains(const T& obj) const {
        return std::find(_queue.begin(), _queue.end(), obj) != _queue.end();
    }

    void Clear() { _queue.clear(); }

private:
    int limit_ = 0;
    // Used strictly first-in first-out; a deque rather than std::queue so Contains can look.
    std::deque<T> _queue;
};

}  // namespace BaseModule::Tools::Collections
