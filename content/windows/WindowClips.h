#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace content {

// The screens' show and hide clips. Paths name children of the animated object; positions are
// local positions, which for an element hung from the middle of a full-screen parent are its
// anchored positions.
class WindowClips {
public:
    WindowClips() = delete;

    // 0 -> 1.1 -> 1 over `length`, starting after `delay`.
    static engine::AnimationCurve Pop(std::string path, float length, float delay = 0);
    // From `from` times its size to its own over `length`.
    static engine::AnimationCurve Grow(std::string path, float from, float length,
                                       float overshoot = 1.0f);
    static engine::AnimationCurve Move(std::string path, engine::Vector3 from, engine::Vector3 to,
                                       float length, float delay = 0);
    // Opacity from `from` to `to` over `length`, starting after `delay`; the object at `path`
    // fades through its CanvasGroup (see Faded).
    static engine::AnimationCurve Fade(std::string path, float from, float to, float length,
                                       float delay = 0);
    // Gives `object` the CanvasGroup a fade drives.
    static engine::GameObject& Faded(engine::GameObject& object);
    // A turn about the screen's axis from `degrees` to upright.
    static engine::AnimationCurve SpinIn(std::string path, float degrees, float length);

    static std::shared_ptr<engine::AnimationClip> Clip(
        std::string name, float length, std::vector<engine::AnimationCurve> curves,
        std::vector<engine::AnimationEvent> events = {}, bool loop = false);

    // A panel's hide clip: it slides down off the screen from `at` as it fades (the panel needs
    // Faded), and its end tells the window it is hidden ("OnWindowHided"), which opens what comes
    // next.
    static std::shared_ptr<engine::AnimationClip> HidePanel(std::string name, std::string panel,
                                                            engine::Vector3 at, float length);

    // An Animation on `object` that plays `clip` as soon as the object first runs.
    static engine::Animation& PlayOnStart(engine::GameObject& object,
                                          std::shared_ptr<engine::AnimationClip> clip);
};

}  // namespace content
