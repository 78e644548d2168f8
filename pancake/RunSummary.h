#pragma once

#include <string>

#include "engine/core/World.h"

// One line for the person who started a run: how long it played, the level and the screen it
// ended on, and why it ended.
std::string RunSummary(engine::World& world, bool quit);
