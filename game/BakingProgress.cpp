/*
 * Moves the marker by pointer input and turns its place into a percent. Awake measures the track
 * into _size before anything else, because the zone layout, the marker's limits and Progress all
 * work from that one measurement. While _active is false Update returns early, which freezes the
 * marker where it stands.
 */
#include "game/BakingProgress.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Vector2;

void BakingProgress::Awake() {
    if (auto* own = GetComponent<engine::RectTransform>())
        _size = own->rect().size();
    _active = true;
    CreateColorParts();
    _canMoveBack = true;
}

void BakingProgress::CreateColorParts() {
    engine::RectTransform* container = partsContainer.Get();
    if (!container)
        return;
    // Each zone starts where the previous one ended: on a track 400 units wide, parts of 20 and 46
    // percent get widths of 80 and 184 and are placed at x 40 and 172.
    float offset = 0.0f;
    for (const ColorPart& part : parts) {
        engine::GameObject& zone = gameObject().world()->CreateObject(
            engine::Format("Color part {0}", part.percent), &container->transform());
        auto& rect = engine::RectTransform::Require(zone);
        zone.AddComponent<engine::Image>().color = part.color;
        const float width = static_cast<float>(part.percent) / 100.0f * _size.x;
        rect.SetAnchorMin({0.0f, 0.5f});
        rect.SetAnchorMax({0.0f, 0.5f});
        rect.SetSizeDelta({width, _size.y});
        rect.SetAnchoredPosition({offset + width * 0.5f, 0.0f});
        // Zones draw behind whatever the container already shows, the marker included.
        zone.transform().SetAsFirstSibling();
        offset += width;
    }
}

engine::RectTransform* BakingProgress::Marker() const {
    engine::Image* marker = slider.Get();
    return marker ? &marker->rectTransform() : nullptr;
}

// On a track 400 units wide, x 84 gives 21 while x 83 is 20.75 and gives 20.
int BakingProgress::Progress() const {
    const engine::RectTransform* marker = Marker();
    // A track without width has no percent; the set-up gives it one.
    if (!marker || _size.x <= 0.0f)
        return 0;
    // Scaled before the division, so a marker on a whole percent reads as that percent.
    return static_cast<int>(marker->anchoredPosition().x * 100.0f / _size.x);
}

void BakingProgress::Update() {
    engine::RectTransform* marker = Marker();
    if (!_active || !marker)
        return;
    const float dt = engine::Time::deltaTime();
    Vector2 position = marker->anchoredPosition();
    if (Input::GetMouseButtonDown(0))
        _decreaseProgress = false;
    if (Input::GetMouseButton(0)) {
        position.x += increaseSpeed * dt;
        if (position.x >= _size.x)
            position.x = _size.x;
    }
    // The permission is read only at the moment of release, so clearing it does not halt a descent
    // already under way; the next press does.
    if (Input::GetMouseButtonUp(0) && _canMoveBack)
        _decreaseProgress = true;
    if (_decreaseProgress) {
        position.x -= decreaseSpeed * dt;
        if (position.x <= 0.0f)
            position.x = 0.0f;
    }
    marker->SetAnchoredPosition(position);
}
