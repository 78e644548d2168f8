#pragma once

#include "engine/platform/RunOptions.h"

// Runs the game without a window on a fixed time step; returns the process exit code.
int RunHeadless(const engine::RunOptions& options);
