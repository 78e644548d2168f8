#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/RandomGenerator.h"

namespace BaseModule::Extensions {

// A lazy random permutation of a sequence. Each enumeration snapshots the source when it
// begins and draws one number per item taken (a Fisher-Yates shuffle produced front to back),
// continuing the generator's sequence, so every enumeration is a new permutation.
template <class Item>
class ShuffledSequence {
public:
    using Snapshot = std::function<std::vector<Item>()>;

    ShuffledSequence(Snapshot snapshot, std::shared_ptr<engine::RandomGenerator> rng)
        : snapshot_(std::move(snapshot)), rng_(std::move(rng)) {}

    class Iterator {
    public:
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator() = default;

        // The number for a position is drawn when the item is first read, or when it is
        // skipped, so taking k items draws exactly k numbers.
        Item operator*() const {
            state_->Draw();
            return state_->buffer[state_->chosen];
        }
        Iterator& operator++() {
            state_->Advance();
            return *this;
        }
        void operator++(int) { ++*this; }

        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return !it.state_ || it.state_->next >= it.state_->buffer.size();
        }

    private:
        friend class ShuffledSequence;

        struct State {
            std::vector<Item> buffer;
            std::shared_ptr<engine::RandomGenerator> rng;
            size_t next = 0;
            size_t chosen = 0;
            bool drawn = false;

            void Draw() {
                if (drawn)
                    return;
                chosen = static_cast<size_t>(
                    rng->Range(static_cast<int>(next), static_cast<int>(buffer.size())));
                drawn = true;
            }
            void Advance() {
                Draw();
                if (chosen != next)
                    buffer[chosen] = std::move(buffer[next]);
                ++next;
                drawn = false;
            }
        };

        explicit Iterator(std::shared_ptr<State> state) : state_(std::move(state)) {}

        std::shared_ptr<State> state_;
    };

    Iterator begin() const {
        auto state = std::make_shared<typename Iterator::State>();
        state->buffer = snapshot_();
        state->rng = rng_;
        return Iterator(std::move(state));
    }
    std::default_sentinel_t end() const { return {}; }

private:
    Snapshot snapshot_;
    std::shared_ptr<engine::RandomGenerator> rng_;
};

}  // namespace BaseModule::Extensions
