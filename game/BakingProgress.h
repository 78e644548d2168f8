#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The bake slider: coloured zones along its track and a marker that climbs while the pointer
// is held and sinks back after the release. The marker's place is the bake heat in percent.
class BakingProgress : public engine::Behaviour {
public:
    // One zone of the track, left to right.
    struct ColorPart {
        int32_t percent = 0;  // of the track's width
        engine::Color color;
    };

    BakingProgress() = default;
    BakingProgress(const BakingProgress&) = default;

    // Editor-set.
    std::vector<ColorPart> parts;
    engine::Ref<engine::RectTransform> partsContainer;
    float increaseSpeed = 0.0f;  // UI units a second while held
    float decreaseSpeed = 0.0f;  // UI units a second after the release
    // The marker: its anchored x is 0 at the track's left edge and the track's width at its
    // right edge.
    engine::Ref<engine::Image> slider;

    // Whether a release lets the marker sink back.
    bool CanMoveBack() const { return _canMoveBack; }
    void SetCanMoveBack(bool value) { _canMoveBack = value; }
    // Whether the slider reacts to input at all.
    bool Active() const { return _active; }
    void SetActive(bool value) { _active = value; }
    // The marker's place in whole percent of the track, truncated toward zero.
    int Progress() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateColorParts();
    engine::RectTransform* Marker() const;

    engine::Vector2 _size;
    bool _active = false;
    bool _canMoveBack = false;
    bool _decreaseProgress = false;
};
