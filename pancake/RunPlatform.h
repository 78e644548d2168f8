#pragma once

#include <string>

class GameSession;

namespace engine::backend {
class GlRenderer;
}

// What a platform adds to a run of the game (a desktop window, a headless runner, the autoplay
// bot, a browser page): where frames are drawn, where input comes from and what it says at the
// end. GameApp calls it; the platform keeps its state here, not on its loop's stack.
class RunPlatform {
public:
    virtual ~RunPlatform() = default;

    // Joins the opened session before its scene is built (a view, an input backend); a message
    // stops the run.
    virtual std::string Join(GameSession& session) = 0;
    // Game time follows the wall clock, as in a window; otherwise each frame is one step, so
    // the run is a function of its inputs.
    virtual bool FollowsWallClock() const { return false; }

    // Before each frame's steps: what happened since the last frame (the window's events).
    virtual void Poll() {}
    // Game time stands still (a window without focus).
    virtual bool Paused() const { return false; }
    // The platform has ended the run (its window was closed, its bot is done).
    virtual bool Finished() const { return false; }
    // After each step.
    virtual void Stepped() {}
    // After the frame's steps, `steps` of them (none when none was due): shows the frame.
    virtual void Present(int /*steps*/) {}

    // What draws the frames and the screenshots; none draws nothing.
    virtual engine::backend::GlRenderer* Renderer() { return nullptr; }
    // The picture at the end is of the screen as it stands, even when a numbered frame was
    // taken already (the screen a bot got stuck on).
    virtual bool PictureTheEnd() const { return false; }

    // The end of the run, after the last picture: its last words, and the exit code given
    // whether every picture was saved.
    virtual int Leave(bool picturesSaved) { return picturesSaved ? 0 : 1; }
};
