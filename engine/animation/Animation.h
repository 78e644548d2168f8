#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips by name, one at a time, without a state machine. A clip's events (an event at its
// length is its end) call named operations on the object's components.
class Animation : public Behaviour {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = false;

    // Starts the clip from its beginning; false when there is no such clip.
    bool Play(const std::string& clipName);
    bool Play();
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& clipName) const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool Begin(std::shared_ptr<AnimationClip> next);

    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0;
    bool fresh_ = false;
};

}  // namespace engine
