#pragma once

#include "engine/platform/RunOptions.h"

// --autoplay: the bot plays the levels asked for through the screens of a headless run,
// printing a line a level; returns the exit code (2 for bad input, 3 for a stuck bot).
int RunAutoplay(const engine::RunOptions& options);
