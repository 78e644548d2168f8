#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/BakingProgress.h"

namespace kitchen_test {

// A slider track `width` x 20 under `parent` whose zones go into the track itself, with its
// marker at the left edge. Works on templates and on live objects alike.
inline BakingProgress& AddSlider(engine::GameObject& parent, float width,
                                 std::vector<BakingProgress::ColorPart> parts, float increaseSpeed,
                                 float decreaseSpeed) {
    engine::GameObject& track = parent.CreateChild("track");
    auto& trackRect = track.AddComponent<engine::RectTransform>();
    trackRect.SetSizeDelta({width, 20});
    engine::GameObject& marker = track.CreateChild("marker");
    auto& markerRect = marker.AddComponent<engine::RectTransform>();
    markerRect.SetAnchorMin({0, 0.5f});
    markerRect.SetAnchorMax({0, 0.5f});
    markerRect.SetSizeDelta({4, 20});
    markerRect.SetAnchoredPosition({0, 0});
    auto& image = marker.AddComponent<engine::Image>();
    return track.AddComponentWith<BakingProgress>([&](BakingProgress& b) {
        b.parts = std::move(parts);
        b.partsContainer = trackRect;
        b.slider = image;
        b.increaseSpeed = increaseSpeed;
        b.decreaseSpeed = decreaseSpeed;
    });
}

}  // namespace kitchen_test
