#pragma once

#include "engine/math/Color.h"

namespace engine::backend {

// A translucent colour laid over the whole screen, folded into the shaders of what is drawn
// under it rather than drawn as a layer of its own: each of their colours becomes
// colour * keep + added. Blending over a faded frame buffer with a faded colour gives what the
// layer would have, so the picture is the same for a screen less of fill.
struct ScreenFade {
    Color added = Color(0, 0, 0, 0);
    float keep = 1;

    // Under a layer of `cover`.
    static ScreenFade Under(Color cover) {
        return {Color(cover.r * cover.a, cover.g * cover.a, cover.b * cover.a, 0), 1 - cover.a};
    }
    Color Apply(Color c) const {
        return Color(c.r * keep + added.r, c.g * keep + added.g, c.b * keep + added.b, c.a);
    }
    bool operator==(const ScreenFade&) const = default;
};

// The fragment shaders' end: `fade` holds the added colour and, in alpha, what is kept.
inline constexpr const char* kFadeUniform = "fade";

}  // namespace engine::backend
