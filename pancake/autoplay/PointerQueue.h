#pragma once

#include <deque>

#include "engine/math/Vector2.h"

// The bot's finger: pointer steps planned ahead, fed to Input one a frame through its feeding
// calls, so a recording of the run holds them like any player's input.
class PointerQueue {
public:
    void Press(engine::Vector2 at) { steps_.push_back({Kind::Down, at}); }
    void Move(engine::Vector2 to) { steps_.push_back({Kind::Move, to}); }
    void Release() { steps_.push_back({Kind::Up, {}}); }
    void Wait(int frames);
    // Down in one frame, up in the next, then a pause for the screen to answer.
    void Tap(engine::Vector2 at);

    bool Empty() const { return steps_.empty(); }
    bool Held() const { return held_; }
    engine::Vector2 Position() const { return position_; }
    // Drops what is planned; a held pointer is let go in the next step.
    void Clear();

    // Feeds the step planned for this frame, if any.
    void FeedNext();

private:
    enum class Kind { Idle, Down, Move, Up };
    struct Step {
        Kind kind;
        engine::Vector2 at;
    };

    std::deque<Step> steps_;
    bool held_ = false;
    engine::Vector2 position_;
};
