/*
 * Plays one clip at a time: Play and Start only note the clip through Begin, and LateUpdate then
 * moves time on, poses the object and fires the events. An event may stop or restart the clip or
 * destroy the component, so a frame works on its own reference to the clip and looks at the
 * members again after a loop pass.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

bool Animation::Play(const std::string& clipName) {
    for (const auto& candidate : clips)
        if (candidate && candidate->name == clipName)
            return Begin(candidate);
    // The default clip can be played by name without being listed in clips.
    if (clip && clip->name == clipName)
        return Begin(clip);
    Log::Warning(Format("Animation on '{0}' has no clip '{1}'", gameObject().name(), clipName));
    return false;
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning(Format("Animation on '{0}' has no default clip", gameObject().name()));
        return false;
    }
    return Begin(clip);
}

bool Animation::Begin(std::shared_ptr<AnimationClip> next) {
    playing_ = std::move(next);
    time_ = 0;
    // Makes the first frame stand at time 0 without adding deltaTime, so the opening pose shows
    // and events at 0 fire.
    fresh_ = true;
    return true;
}

void Animation::Stop() {
    playing_.reset();
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return playing_ && playing_->name == clipName;
}

void Animation::Start() {
    if (playAutomatically && clip && !playing_)
        Begin(clip);
}

void Animation::LateUpdate() {
    if (!playing_)
        return;
    std::shared_ptr<AnimationClip> current = playing_;
    Ref<Animation> self(*this);
    float from = time_;
    bool includeFrom = fresh_;
    if (!fresh_)
        time_ += Time::deltaTime();
    fresh_ = false;
    if (current->loop && current->length > 0) {
        // Each pass finishes one round of the loop. With length 1.0, time 0.9 and a step of 0.3,
        // the events in (0.9, 1.0] fire here, time_ wraps to 0.2, and the call at the end covers 0
        // to 0.2 with 0 included.
        while (time_ > current->length) {
            current->FireEvents(gameObject(), from, current->length, includeFrom);
            // An event may have destroyed us, or stopped or restarted the clip.
            if (!self || playing_ != current || fresh_)
                return;
            time_ -= current->length;
            from = 0;
            includeFrom = true;
        }
    }
    float reached = current->loop ? time_ : std::min(time_, current->length);
    current->Apply(gameObject(), reached);
    // Stopped before the events, so an end event may start the next clip.
    bool ended = !current->loop && time_ >= current->length;
    if (ended)
        playing_.reset();
    current->FireEvents(gameObject(), from, reached, includeFrom);
}

}  // namespace engine
