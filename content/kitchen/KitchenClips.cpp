/*
 * Builds the state machines that move the kitchen's phases, the pan and the buyers' figures. Two
 * small helpers pack keyframes into curves and curves into clips; each builder then hangs its
 * clips on named states and links the states with transitions of source, target and trigger. A
 * trigger starts a clip, the clip moves children found by path, and its events call back by name,
 * which is how pouring, serving and the end of a flip reach the game code. Since one clip may cut
 * in on another, several clips also reset values that an earlier one may have left changed.
 */
#include "content/kitchen/KitchenClips.h"

#include <string>
#include <utility>
#include <vector>

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorController;
using engine::Easing;
using engine::Vector3;
using Property = engine::AnimationCurve::Property;

namespace content {

namespace {

// A key holds a time, a value and the easing used on the way to the next key, so the last key of a
// curve needs none.
AnimationCurve Curve(std::string path, Property property, std::vector<AnimationCurve::Key> keys) {
    return {std::move(path), property, std::move(keys)};
}

// The length is given apart from the keys and not checked against them, so a change of timing must
// touch both. Events and looping are off unless asked for.
std::shared_ptr<AnimationClip> Clip(std::string name, float length,
                                    std::vector<AnimationCurve> curves,
                                    std::vector<engine::AnimationEvent> events = {},
                                    bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->curves = std::move(curves);
    clip->events = std::move(events);
    return clip;
}

}  // namespace

// Curves with a single key pin a value instead of moving it. "pour" pins the pan at its place, and
// "serve" pins the plate's scale at one, since "give_order" leaves the plate at 0.6 for the next
// round.
std::shared_ptr<AnimatorController> KitchenClips::Phases() {
    constexpr float pour = kPourLength, serve = kServeLength, give = kGiveOrderLength;
    auto machine = std::make_shared<AnimatorController>();
    // "give_order" runs in two parts: the plate travels and shrinks from 0 to 0.5, while the pan
    // is held offstage by two equal keys, then the pan slides home from 0.5 to 0.9. Without the
    // second of those keys the pan would start back at once.
    machine->states = {
        {"idle", nullptr},
        // The jar is switched on as it starts sliding in, so the player sees it arrive.
        {"pour", Clip("pour", pour,
                      {Curve("Jar", Property::LocalPosition,
                             {{0, kJarOffstage, Easing::EaseInOut}, {pour, kJarPlace}}),
                       Curve("PanRig", Property::LocalPosition, {{0, Vector3::zero()}})},
                      {{0, "StartPouring"}})},
        // Serving starts once the plate stands where the pan was.
        {"serve", Clip("serve", serve,
                       {Curve("PanRig", Property::LocalPosition,
                              {{0, Vector3::zero(), Easing::EaseInOut}, {serve, kPanOffstage}}),
                        Curve("Plate", Property::LocalPosition,
                              {{0, kPlateOffstage, Easing::EaseInOut}, {serve, kPlatePlace}}),
                        Curve("Plate", Property::LocalScale, {{0, Vector3::one()}})},
                       {{serve, "ServePancakes"}})},
        {"give_order",
         Clip("give_order", give,
              {Curve("Plate", Property::LocalPosition,
                     {{0, kPlatePlace, Easing::EaseInOut}, {0.5f, kPlateAtBuyer}}),
               Curve("Plate", Property::LocalScale,
                     {{0, Vector3::one(), Easing::EaseInOut}, {0.5f, Vector3::one() * 0.6f}}),
               Curve("PanRig", Property::LocalPosition,
                     {{0, kPanOffstage},
                      {0.5f, kPanOffstage, Easing::EaseInOut},
                      {give, Vector3::zero()}})})},
    };
    // The phases come one after another, so each trigger is taken from wherever the kitchen is.
    for (const char* trigger : {"pour", "serve", "give_order"})
        machine->transitions.push_back({"", trigger, trigger});
    // These two return to idle without a trigger; "give_order" has no such way back and is left
    // only by the next phase's trigger.
    machine->transitions.push_back({"pour", "idle", ""});
    machine->transitions.push_back({"serve", "idle", ""});
    return machine;
}

std::shared_ptr<AnimatorController> KitchenClips::PanMachine() {
    constexpr float flip = kFlipLength;
    const Vector3 tilt{0, 0, 1.5f};
    // One rock goes from level to 1.5 degrees at 0.125, to -1.5 at 0.375 and back to level at 0.5.
    // It starts and ends at the same angle, so the looping clip repeats without a jump.
    auto rock = [&](const char* path) {
        return Curve(path, Property::LocalEulerAngles,
                     {{0, Vector3::zero()},
                      {0.125f, tilt},
                      {0.375f, tilt * -1.0f},
                      {0.5f, Vector3::zero()}});
    };
    // Takes out whatever tilt is left when baking is interrupted in the middle of a rock.
    auto level = [](const char* path) {
        return Curve(path, Property::LocalEulerAngles, {{0, Vector3::zero()}});
    };
    auto machine = std::make_shared<AnimatorController>();
    // With a flip of 0.8, the pancake rises from 0.31 to 2.21 at 0.4 and is back at 0.31 at 0.8,
    // while its turn runs only from 0.1 to 0.7. FlipFinish is called at the very end, once it has
    // landed.
    machine->states = {
        {"idle", nullptr},
        {"start_bake",
         Clip("start_bake", 0.3f,
              {Curve("Pan", Property::LocalPosition,
                     {{0, Vector3::zero()}, {0.15f, {0, -0.05f, 0}}, {0.3f, Vector3::zero()}})})},
        // The pancake rocks with the pan: tilted alone, the pan's inside would rise through it.
        {"bake", Clip("bake", 0.5f, {rock("Pan"), rock("PancakeContainer")}, {}, true)},
        {"stop_bake", Clip("stop_bake", 0.2f, {level("Pan"), level("PancakeContainer")})},
        // A whole turn, so the painted side faces up again when it lands. It lifts off and
        // lands flat: turning near the pan, its far edge would dip through the pan's inside.
        {"flip", Clip("flip", flip,
                      {level("Pan"),
                       Curve("PancakeContainer", Property::LocalPosition,
                             {{0, kPancakePlace, Easing::EaseInOut},
                              {flip / 2, kPancakePlace + Vector3{0, 1.9f, 0}, Easing::EaseInOut},
                              {flip, kPancakePlace}}),
                       Curve("PancakeContainer", Property::LocalEulerAngles,
                             {{0, Vector3::zero()},
                              {kFlipFlat, Vector3::zero(), Easing::EaseInOut},
                              {flip - kFlipFlat, {360, 0, 0}}})},
                      {{flip, "FlipFinish"}})},
    };
    // Bake triggers only act while baking goes on, so a late one cannot cut the flip short.
    for (const char* from : {"idle", "start_bake", "bake", "stop_bake"}) {
        machine->transitions.push_back({from, "start_bake", "start_bake"});
        machine->transitions.push_back({from, "bake", "bake"});
    }
    // Stopping is accepted from "bake" alone, as only its loop leaves a tilt to level out.
    machine->transitions.push_back({"bake", "stop_bake", "stop_bake"});
    machine->transitions.push_back({"", "flip", "flip"});
    // "bake" is left out here because it loops until a trigger ends it.
    for (const char* from : {"start_bake", "stop_bake", "flip"})
        machine->transitions.push_back({from, "idle", ""});
    return machine;
}

// Neither reaction has a transition back to idle; a buyer leaves one only by the trigger of a
// reaction.
std::shared_ptr<AnimatorController> KitchenClips::BuyerMachine() {
    // A reaction swaps the plain face for its own at once, then moves the figure.
    auto swap = [](const char* face) {
        // Faces are shown and hidden by scale. Step holds the first value until the key at 0.01,
        // so no face is ever seen half grown.
        return std::vector<AnimationCurve>{
            Curve("look", Property::LocalScale,
                  {{0, Vector3::one(), Easing::Step}, {0.01f, Vector3::zero()}}),
            Curve(face, Property::LocalScale,
                  {{0, Vector3::zero(), Easing::Step}, {0.01f, Vector3::one()}})};
    };
    std::vector<AnimationCurve> win = swap("win");
    // The empty path is the animated figure itself, so its faces move along. The second hop is
    // lower, and the last key puts the figure back where it stood.
    win.push_back(Curve("", Property::LocalPosition,
                        {{0, Vector3::zero(), Easing::EaseInOut},
                         {0.2f, {0, 0.25f, 0}, Easing::EaseInOut},
                         {0.4f, Vector3::zero(), Easing::EaseInOut},
                         {0.6f, {0, 0.15f, 0}, Easing::EaseInOut},
                         {0.8f, Vector3::zero()}}));
    std::vector<AnimationCurve> sad = swap("sad");
    // Unlike the hop, the slump ends away from the start, with the figure 0.12 lower.
    sad.push_back(Curve("", Property::LocalPosition,
                        {{0, Vector3::zero(), Easing::EaseInOut}, {0.8f, {0, -0.12f, 0}}}));
    auto machine = std::make_shared<AnimatorController>();
    machine->states = {
        {"idle", nullptr},
        {"win", Clip("win", 0.8f, std::move(win))},
        {"sad", Clip("sad", 0.8f, std::move(sad))},
    };
    machine->transitions = {{"", "win", "win"}, {"", "sad", "sad"}};
    return machine;
}

}  // namespace content
