/*
 * Draws the world and writes it to the requested PNG; Take does the work and marks the request as
 * served, after which Due and TakeLast have nothing left to do.
 */
#include "pancake/ScreenshotRequest.h"

#include <iostream>

#include "engine/backend/GlRenderer.h"

bool ScreenshotRequest::Take(engine::backend::GlRenderer& renderer) {
    // Set before the save, so TakeLast does not try a failed picture again.
    taken_ = true;
    renderer.DrawFrame();
    std::string error;
    if (!renderer.Capture().SavePng(*path_, error)) {
        std::cerr << "pancake: " << error << '\n';
        return false;
    }
    return true;
}

bool ScreenshotRequest::TakeLast(engine::backend::GlRenderer& renderer) {
    if (!path_ || taken_)
        return true;
    if (frame_) {
        std::cerr << "pancake: the run ended before frame " << *frame_
                  << ", so no screenshot was saved\n";
        return false;
    }
    return Take(renderer);
}
