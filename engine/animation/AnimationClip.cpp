/*
 * Samples keyframed curves and writes the values into an object's hierarchy, and calls the events
 * that a stretch of playback covers. Apply finds each curve's target by path, asks Sample for the
 * value and sets the matching property; FireEvents works apart from it. Neither keeps any playback
 * state: the caller holds the time, so one shared clip can pose several objects.
 */
#include "engine/animation/AnimationClip.h"

#include <string_view>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/IAnimatedAlpha.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Walks one name at a time: "Content/Panel" finds Content under the root, then Panel under that.
// An empty path gives the root itself, a missing child gives null.
GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* node = &root;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        Transform* child = node->transform().Find(name);
        node = child ? &child->gameObject() : nullptr;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

}  // namespace

Vector3 AnimationCurve::Sample(float time) const {
    if (keys.empty())
        return Vector3::zero();
    if (time <= keys.front().time)
        return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        // Stops at the first segment that ends at or after `time`, which relies on ascending keys.
        // Where two keys share a time, that exact moment takes the earlier one's value.
        if (time > b.time)
            continue;
        float span = b.time - a.time;
        float t = span > 0 ? (time - a.time) / span : 1.0f;
        switch (a.easing) {
            case Easing::Linear:
                break;
            case Easing::EaseInOut:
                // Halfway to a 1.1 peak from zero, t stays 0.5 and the scale is 0.55; nearer the
                // ends the easing slows the change.
                t = Mathf::SmoothStep(0.0f, 1.0f, t);
                break;
            case Easing::Step:
                t = t >= 1.0f ? 1.0f : 0.0f;
                break;
        }
        return Vector3::LerpUnclamped(a.value, b.value, t);
    }
    return keys.back().value;
}

void AnimationClip::Apply(GameObject& root, float time) const {
    for (const AnimationCurve& curve : curves) {
        GameObject* target = FindPath(root, curve.path);
        // A curve whose target is absent is skipped and the others still apply. Paths are looked
        // up afresh on each call, so children may come and go during playback.
        if (!target)
            continue;
        Vector3 value = curve.Sample(time);
        Transform& t = target->transform();
        switch (curve.property) {
            case AnimationCurve::Property::LocalPosition:
                t.SetLocalPosition(value);
                break;
            case AnimationCurve::Property::LocalEulerAngles:
                t.SetLocalEulerAngles(value);
                break;
            case AnimationCurve::Property::LocalScale:
                t.SetLocalScale(value);
                break;
            case AnimationCurve::Property::Alpha:
                if (auto* faded = target->GetComponent<IAnimatedAlpha>())
                    faded->SetAnimatedAlpha(value.x);
                break;
        }
    }
}

void AnimationClip::FireEvents(GameObject& root, float from, float to, bool includeFrom) const {
    Ref<GameObject> alive(root);
    for (const AnimationEvent& event : events) {
        // Leaving out `from` makes an event on the border of two consecutive steps fire once: one
        // at 0.5 fires in 0.48 to 0.5, not in the step after. An event at 0 needs includeFrom. If
        // `to` is before `from` nothing fires, so a loop's wrap takes two calls.
        bool due = (event.time > from || (includeFrom && event.time == from)) && event.time <= to;
        if (!due)
            continue;
        AnimationEvents::Send(root, event.functionName);
        // An event may destroy the animated object.
        if (!alive)
            return;
    }
}

}  // namespace engine
