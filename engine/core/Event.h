#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
class HandlerListBase {
public:
    virtual ~HandlerListBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Keeps one handler subscribed; unsubscribes when reset or destroyed. A copy starts empty, so a
// copied component never inherits its original's subscriptions.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::HandlerListBase> list, uint64_t id)
        : list_(std::move(list)), id_(id) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other)
            Reset();
        return *this;
    }
    Subscription(Subscription&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    void Reset() {
        if (auto list = list_.lock())
            list->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<detail::HandlerListBase> list_;
    uint64_t id_ = 0;
};

// A multicast callback. Raising works on a snapshot, so handlers may subscribe or unsubscribe
// others; a handler unsubscribed during a raise is not called after that. A copy of an event
// starts without subscribers.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!list_)
            list_ = std::make_shared<List>();
        uint64_t id = ++list_->nextId;
        list_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return Subscription(list_, id);
    }

    bool HasSubscribers() const { return list_ && !list_->entries.empty(); }

    void Raise(Args... args) const {
        if (!HasSubscribers())
            return;
        // Keep the list alive even if a handler destroys the event's owner.
        std::shared_ptr<List> keep = list_;
        auto snapshot = keep->entries;
        for (const auto& entry : snapshot)
            if (entry->alive)
                entry->handler(args...);
    }

    void Clear() {
        if (list_) {
            for (auto& entry : list_->entries)
                entry->alive = false;
            list_->entries.clear();
        }
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    struct List : detail::HandlerListBase {
        std::vector<std::shared_ptr<Entry>> entries;
        uint64_t nextId = 0;
        void Remove(uint64_t id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->alive = false;
                    entries.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<List> list_;
};

}  // namespace engine
