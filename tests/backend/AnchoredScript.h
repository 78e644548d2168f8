#pragma once

#include <optional>
#include <string>

// An input script written for the 1080 x 1920 screen, played on a screen of another shape.
// Each tap follows what it taps: a line "# anchor NAME" (C, T, B, L, R, TL, TR, BL or BR) names
// the point of the screen the pointer lines below it keep their distance from, in layout units.
// The layout is 720 x 1280 scaled to keep a narrower screen's width and a wider one's height,
// top anchors hang in the safe area below a tall phone's cut-out, and the kitchen's camera keeps
// the middle of the screen, so a tap on the kitchen is anchored to C.
class AnchoredScript {
public:
    // The script for a `width` x `height` screen, the same line for line but for the pointer
    // positions; empty, with `error` set, when a pointer line has no anchor above it or a name
    // is unknown.
    static std::optional<std::string> For(const std::string& script, int width, int height,
                                          std::string& error);
};
