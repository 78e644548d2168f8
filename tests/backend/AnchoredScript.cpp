/*
 * Moves the pointer positions of an input script from the screen it was written for to one of
 * another size. For() works out the new screen's scale and canvas, then goes through the script
 * once, line by line. An anchor comment sets the anchor for the pointer lines after it, until the
 * next one replaces it. Other lines are copied as they are, and the first error ends the work with
 * no script returned.
 */
#include "tests/backend/AnchoredScript.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "content/ScreenRoot.h"
#include "engine/math/Vector2.h"

namespace {

using content::ScreenRoot;
using engine::Vector2;

// The scripts' screen: the layout scaled by 1.5.
constexpr float kScriptScale = 1.5f;

// Each anchor as a share of the screen's width and height (y up).
constexpr struct {
    std::string_view name;
    Vector2 at;
} kAnchors[] = {{"C", {0.5f, 0.5f}}, {"T", {0.5f, 1}}, {"B", {0.5f, 0}},
                {"L", {0, 0.5f}},    {"R", {1, 0.5f}}, {"TL", {0, 1}},
                {"TR", {1, 1}},      {"BL", {0, 0}},   {"BR", {1, 0}}};

std::optional<Vector2> AnchorNamed(std::string_view name) {
    for (const auto& anchor : kAnchors)
        if (anchor.name == name)
            return anchor.at;
    return std::nullopt;
}

std::vector<std::string> Words(const std::string& line) {
    // Without a '#', find gives npos and the whole line is kept.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The action is the second word and the position the last two, hence at least four words.
bool IsPointer(const std::vector<std::string>& words) {
    if (words.size() < 4)
        return false;
    const std::string& action = words[1];
    return action == "press" || action == "release" || action == "move" || action == "touch";
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

std::optional<std::string> AnchoredScript::For(const std::string& script, int width, int height,
                                               std::string& error) {
    const Vector2 reference = ScreenRoot::kReferenceSize;
    const Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    const float aspect = screen.x / screen.y;
    const float referenceAspect = reference.x / reference.y;
    // As the camera fit sets the canvas scaler, and as the screen root moves the top band.
    const float scale = aspect < referenceAspect ? screen.x / reference.x : screen.y / reference.y;
    // The screen in layout units. With a 720 x 1280 reference, 1080 x 2520 has scale 1.5 and
    // canvas 720 x 1680, while 1536 x 2048 has scale 1.6 and canvas 960 x 1280.
    const Vector2 canvas = screen / scale;
    // The 0.01 margin keeps a screen only a hair narrower than the reference from getting the
    // inset.
    const float inset = aspect < referenceAspect - 0.01f ? ScreenRoot::kTallPhoneInset : 0.0f;

    std::istringstream in(script);
    std::ostringstream out;
    std::optional<Vector2> anchor;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream comment(line);
        std::string hash, keyword, name;
        // The '#' must stand apart from "anchor". The line then falls through and is copied too,
        // since Words finds nothing before the '#'.
        if (comment >> hash >> keyword >> name && hash == "#" && keyword == "anchor") {
            anchor = AnchorNamed(name);
            if (!anchor) {
                error = "line " + std::to_string(number) + ": no anchor is named " + name;
                return std::nullopt;
            }
        }
        std::vector<std::string> words = Words(line);
        if (!IsPointer(words)) {
            out << line << '\n';
            continue;
        }
        if (!anchor) {
            error = "line " + std::to_string(number) + ": a pointer line before any anchor";
            return std::nullopt;
        }
        const Vector2 tapped{std::stof(words[words.size() - 2]), std::stof(words.back())};
        // The tap's offset from its anchor in layout units: 540 1800 under T is (360, 1200) less
        // (360, 1280), so (0, -80). On a 720 x 1680 canvas it lands at (360, 1600) before the
        // inset, and at scale 1.5 that is 540 2400.
        const Vector2 from = tapped / kScriptScale - Vector2::Scale(*anchor, reference);
        Vector2 to = Vector2::Scale(*anchor, canvas) + from;
        // Only T, TL and TR have y at exactly 1; y points up, so subtracting moves the tap down.
        to.y -= anchor->y == 1.0f ? inset : 0.0f;
        words[words.size() - 2] = Number(to.x * scale);
        words.back() = Number(to.y * scale);
        // Rebuilt from the words, so a pointer line loses its trailing comment and extra spacing.
        for (size_t i = 0; i < words.size(); ++i)
            out << (i ? " " : "") << words[i];
        out << '\n';
    }
    return out.str();
}
