#pragma once

#include "engine/platform/RunOptions.h"

// Whether a window can be opened here: a desktop (DISPLAY or WAYLAND_DISPLAY) or a video
// driver chosen through SDL_VIDEODRIVER.
bool HasDisplay();

// Runs the game in a desktop window until it is closed or the game quits; returns the process
// exit code.
int RunWindow(const engine::RunOptions& options);
