/*
 * Spreads a window's root over its parent's whole rectangle as it wakes, then lowers the top band
 * on tall screens.
 */
#include "content/ScreenRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace content {

void ScreenRoot::Awake() {
    auto& rect = engine::RectTransform::Require(gameObject());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // The reference ratio is 720 / 1280 = 0.5625, so the inset starts below 0.5525: 1080 x 2400
    // gives 0.45.
    if (engine::RectTransform* top = safeArea.Get();
        top && aspect < kReferenceSize.x / kReferenceSize.y - 0.01f)
        top->SetOffsetMax({0, -kTallPhoneInset});
    engine::Log::Info("Screen " + screen + " opened");
}

}  // namespace content
