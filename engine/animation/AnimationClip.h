#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

enum class Easing { Linear, EaseInOut, Step };

// One keyframed property of one object in the animated hierarchy: a transform's, or the
// opacity (the key value's x) of its IAnimatedAlpha component.
struct AnimationCurve {
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale, Alpha };
    struct Key {
        float time;
        Vector3 value;
        Easing easing = Easing::Linear;  // how the segment from this key to the next moves
    };

    std::string path;  // child names joined by '/', empty for the animated object itself
    Property property = Property::LocalPosition;
    std::vector<Key> keys;  // in ascending time

    Vector3 Sample(float time) const;
};

// A named operation called on the animated object's components when playback passes `time`.
struct AnimationEvent {
    float time;
    std::string functionName;
};

// A clip: curves and events over `length` seconds. Clips are assets shared by shared_ptr.
class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // Poses the hierarchy under `root` as the clip stands at `time`.
    void Apply(GameObject& root, float time) const;
    // Calls the events in (from, to], and at exactly `from` when `includeFrom`.
    void FireEvents(GameObject& root, float from, float to, bool includeFrom) const;
};

}  // namespace engine
