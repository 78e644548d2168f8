/*
 * Turns a few numbers into keyframed curves, packs curves into clips and attaches a clip to an
 * object. The curve makers return plain values for Clip to collect, and PlayOnStart hands the
 * finished clip to a new Animation. Paths are resolved later from the object that carries the
 * Animation, so nothing here checks that they lead anywhere.
 */
#include "content/windows/WindowClips.h"

#include <utility>

#include "engine/ui/CanvasGroup.h"

using engine::AnimationCurve;
using engine::Easing;
using engine::Vector3;
using Property = engine::AnimationCurve::Property;

namespace content {

// The zero key at `delay` keeps the object invisible until its turn. With length 0.3 and no delay
// the peak of 1.1 comes at 0.18 and rest at 0.3; the two keys at time 0 are then equal and do no
// harm.
AnimationCurve WindowClips::Pop(std::string path, float length, float delay) {
    return {std::move(path),
            Property::LocalScale,
            {{0, Vector3::zero()},
             {delay, Vector3::zero(), Easing::EaseInOut},
             {delay + length * 0.6f, Vector3::one() * 1.1f, Easing::EaseInOut},
             {delay + length, Vector3::one()}}};
}

AnimationCurve WindowClips::Grow(std::string path, float from, float length, float overshoot) {
    std::vector<AnimationCurve::Key> keys{{0, Vector3::one() * from, Easing::EaseInOut}};
    // Without an overshoot the middle key is dropped, leaving one eased segment from `from` to 1.
    if (overshoot != 1.0f)
        keys.push_back({length * 0.7f, Vector3::one() * overshoot, Easing::EaseInOut});
    keys.push_back({length, Vector3::one()});
    return {std::move(path), Property::LocalScale, std::move(keys)};
}

AnimationCurve WindowClips::Move(std::string path, Vector3 from, Vector3 to, float length,
                                 float delay) {
    return {std::move(path),
            Property::LocalPosition,
            {{0, from}, {delay, from, Easing::EaseInOut}, {delay + length, to}}};
}

AnimationCurve WindowClips::Fade(std::string path, float from, float to, float length,
                                 float delay) {
    // An alpha curve carries its opacity in x; y and z are ignored when the clip is applied.
    return {std::move(path),
            Property::Alpha,
            {{0, {from, 0, 0}},
             {delay, {from, 0, 0}, Easing::EaseInOut},
             {delay + length, {to, 0, 0}}}};
}

engine::GameObject& WindowClips::Faded(engine::GameObject& object) {
    // Reuses a group that is already there, so calling this twice on one object is harmless.
    if (!object.GetComponent<engine::CanvasGroup>())
        object.AddComponent<engine::CanvasGroup>();
    return object;
}

AnimationCurve WindowClips::SpinIn(std::string path, float degrees, float length) {
    // Angles are blended as plain numbers, so 270 degrees really sweeps through 270 rather than
    // taking the short way round.
    return {std::move(path),
            Property::LocalEulerAngles,
            {{0, {0, 0, degrees}, Easing::EaseInOut}, {length, Vector3::zero()}}};
}

std::shared_ptr<engine::AnimationClip> WindowClips::Clip(std::string name, float length,
                                                         std::vector<AnimationCurve> curves,
                                                         std::vector<engine::AnimationEvent> events,
                                                         bool loop) {
    // `length` is not worked out from the curves: pass one that covers the longest delay plus
    // length among them.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->curves = std::move(curves);
    clip->events = std::move(events);
    return clip;
}

engine::Animation& WindowClips::PlayOnStart(engine::GameObject& object,
                                            std::shared_ptr<engine::AnimationClip> clip) {
    auto& animation = object.AddComponent<engine::Animation>();
    // The list takes its copy before `clip` is moved from; the other way round it would hold a
    // null pointer.
    animation.clips = {clip};
    animation.clip = std::move(clip);
    animation.playAutomatically = true;
    return animation;
}

std::shared_ptr<engine::AnimationClip> WindowClips::HidePanel(std::string name, std::string panel,
                                                              engine::Vector3 at, float length) {
    // The event sits exactly at the clip's end and goes to the components of the animated object,
    // not of `panel`. Its spelling has to match the registered operation, or the window is never
    // told.
    return Clip(
        std::move(name), length,
        {Move(panel, at, at + engine::Vector3{0, -1000, 0}, length), Fade(panel, 1, 0, length)},
        {{length, "OnWindowHided"}});
}

}  // namespace content
