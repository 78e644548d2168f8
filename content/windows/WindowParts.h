#pragma once

#include <string>
#include <string_view>

#include "ads/RewardedVideoButton.h"
#include "content/SceneAssets.h"
#include "content/UiBuilder.h"
#include "content/UiPlace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

// Pieces several window templates share.
class WindowParts {
public:
    WindowParts() = delete;

    // Text colours of the art guide.
    static constexpr uint32_t kInk = UiBuilder::kInk;
    static constexpr uint32_t kMuted = 0x8C6E55;

    // A template root that covers the canvas and logs its opening under the screen's name.
    static engine::GameObject& Root(SceneAssets& assets, const std::string& screen);
    // A full-screen child for the top band, which keeps clear of a tall phone's cut-out.
    static engine::GameObject& SafeArea(engine::GameObject& root);
    // A full-screen child that clips move and scale as a whole.
    static engine::GameObject& Content(engine::GameObject& root);
    // Darkens the kitchen behind a panel by `alpha` of the guide's dim colour, fading in, and
    // keeps taps off it.
    static void Dim(engine::GameObject& parent, float alpha);
    // Keeps taps off the kitchen behind a panel that leaves it bright.
    static void TapShield(engine::GameObject& parent);
    // A cream panel with its ink edge.
    static engine::GameObject& Panel(engine::GameObject& parent, std::string name,
                                     const UiPlace& place);
    // The coins counter: a coin and the number, kept up to date by CoinsPlate.
    static engine::GameObject& CoinsPlate(engine::GameObject& parent, const UiPlace& place);
    // A dark pill with a localized hint in it, after the icon of `iconKey`.
    static engine::GameObject& Hint(engine::GameObject& parent, std::string name,
                                    const UiPlace& place, std::string key,
                                    std::string_view iconKey);

    // The ribbon across a panel's top edge; its text is localized when `key` is given.
    static engine::Text& Ribbon(engine::GameObject& panel, std::string name, engine::Vector2 size,
                                std::string key = {});
    // An orange button with the video badge that asks for a rewarded video of `placement`.
    static AdsModule::RewardedVideoButton& RewardButton(engine::GameObject& parent,
                                                        std::string name, const UiPlace& place,
                                                        std::string key, int32_t placement);

    // The order card of the pour and serve screens, in the top-left corner of `top`: a caption
    // on top, the picture below. It slides in as the screen opens.
    struct OrderCard {
        engine::Ref<engine::Text> caption;
        engine::Ref<engine::Image> picture;
    };
    static OrderCard SlidingCard(engine::GameObject& top);
    // A white mark (Next's arrow, Done's tick) by the right end of a button's face, the label
    // moved left to make room for it.
    struct Mark {
        std::string_view key;
        engine::Vector2 size;
    };
    static constexpr Mark kArrow{"UI-arrow", {32, 44}};
    static constexpr Mark kTick{"UI-tick", {48, 48}};
    static void AddMark(engine::Button& button, Mark mark);
    // The green top-right button that goes on (Next, Done), with its mark: hidden until its
    // screen shows it, it pops in as it appears.
    static engine::Button& GoOnButton(engine::GameObject& top, std::string name, std::string key,
                                      Mark mark);
};

}  // namespace content
