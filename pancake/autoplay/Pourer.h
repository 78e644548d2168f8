#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "pancake/autoplay/PointerQueue.h"

class GameController;
class GameWindow;

// The bot's pour: for each batter colour it taps the colour's picker, presses on the jar,
// waits for the tilt and then leads the jar, one point a frame, over the pancake parts of that
// colour until the pancake is filled as far as the strategy aims.
class Pourer {
public:
    explicit Pourer(double coverage) : coverage_(coverage) {}

    // One frame on the pour screen: plans this frame's input into `finger`.
    void Step(GameWindow& window, GameController& game, PointerQueue& finger);
    // Let go of the jar: the aim is reached or every point was poured on.
    bool Finished() const { return stage_ == Stage::Done; }

private:
    enum class Stage { Plan, PickColor, Press, Tilt, Trace, Done };

    // Points above the parts of each picker's colour, in the pickers' order, as a serpentine
    // across each part; odd passes shift the grid by a quarter cell to fill what was missed.
    void PlanPoints(GameWindow& window, GameController& game, int pass);
    void NextColor();

    double coverage_;
    Stage stage_ = Stage::Plan;
    int pass_ = 0;
    size_t color_ = 0;
    size_t point_ = 0;
    int waited_ = 0;
    std::vector<std::vector<engine::Vector3>> points_;
};
