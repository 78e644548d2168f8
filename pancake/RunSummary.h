#pragma once

#include <optional>
#include <string>

#include "engine/core/World.h"

// Why a run ended.
enum class RunEnd {
    // The game quit (the back key on its last screen).
    Quit,
    // The run's --frames or --seconds were played.
    TimeUp,
    WindowClosed,
};

// One line for the person who started a run: how long it played (on the wall clock too, when
// given), the level and the screen it ended on, and why it ended.
std::string RunSummary(engine::World& world, RunEnd end,
                       std::optional<double> wallSeconds = std::nullopt);
