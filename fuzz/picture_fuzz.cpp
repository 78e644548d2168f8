// A pancake picture file (assets/pancakes/pancake_<type>.json). What loads must be what an
// independent reading of the JSON finds: the type and level in range, every part with a known
// batter, every outline with its first points (up to the limit) inside the picture.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "FuzzJson.h"
#include "content/PancakePicture.h"

namespace {

using nlohmann::json;

// The shipped batters' names, so the shipped pictures seed far into the loader.
const content::BatterPalette kPalette{
    {"Vanilla", {1, 0, 0, 255}},    {"Lemon", {2, 0, 0, 255}},     {"Orange", {3, 0, 0, 255}},
    {"Strawberry", {4, 0, 0, 255}}, {"Bubblegum", {5, 0, 0, 255}}, {"Chocolate", {6, 0, 0, 255}},
    {"Mint", {7, 0, 0, 255}},       {"Blueberry", {8, 0, 0, 255}}, {"Grape", {9, 0, 0, 255}}};

// The bounds are judged after narrowing to float, the precision the loaded points are compared in.
// Exactly 1 and -1 are inside, and 1.00000001 passes as well because it rounds to 1.
bool PointOk(const json& point) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
        return false;
    const float x = point[0].get<float>(), y = point[1].get<float>();
    return std::isfinite(x) && std::isfinite(y) && std::abs(x) <= 1 && std::abs(y) <= 1;
}

// Whether the independent reading accepts the picture.
bool Acceptable(const json& root) {
    if (!root.is_object())
        return false;
    // All four keys must be found before the next test indexes them, as a const json object may
    // not be indexed with a missing key.
    for (const char* key : {"type", "index", "name", "parts"})
        if (!root.contains(key))
            return false;
    // A picture without parts is refused, just as a part without outlines is below.
    if (!FuzzWholeIn(root["type"], 1, 16) || !FuzzWholeIn(root["index"], 1, INT32_MAX) ||
        !root["name"].is_string() || !root["parts"].is_array() || root["parts"].empty())
        return false;
    for (const json& part : root["parts"]) {
        // Each presence test stands before the read of the same key, and the batter is known to be
        // a string before it is looked up in the palette.
        if (!part.is_object() || !part.contains("name") || !part["name"].is_string() ||
            !part.contains("batter") || !part["batter"].is_string() ||
            !kPalette.contains(part["batter"].get<std::string>()) || !part.contains("outlines") ||
            !part["outlines"].is_array() || part["outlines"].empty())
            return false;
        for (const json& outline : part["outlines"]) {
            if (!outline.is_array() || outline.size() < 3)
                return false;
            // Only the points that will be kept are judged, so a bad point past the limit does not
            // refuse the picture. The minimum of three counts the whole outline.
            for (size_t i = 0; i < std::min(outline.size(), content::kMaxOutlinePoints); ++i)
                if (!PointOk(outline[i]))
                    return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One file object serves all inputs of the process; each Write replaces what the loader reads
    // next.
    static FuzzFile file;
    const auto loaded = content::LoadPancakePicture(file.Write(data, size), kPalette);
    const json root = FuzzJson(data, size);
    FUZZ_CHECK(static_cast<bool>(loaded) == (!root.is_discarded() && Acceptable(root)));
    if (!loaded) {
        // Searching backwards from position 0 makes this a prefix test: the error must begin with
        // the file's name and a colon. Writing the same bytes again is how that name is obtained
        // here.
        FUZZ_CHECK(loaded.error().rfind(file.Write(data, size) + ": ", 0) == 0);
        return 0;
    }
    const content::PancakePicture& picture = loaded.value();
    // Both readings accepted the file, so the keys and kinds tested in Acceptable can be indexed
    // from here on without further tests.
    FUZZ_CHECK(root["type"] == picture.type && root["index"] == picture.index);
    FUZZ_CHECK(root["name"] == picture.name);
    FUZZ_CHECK(picture.parts.size() == root["parts"].size());
    for (size_t p = 0; p < picture.parts.size(); ++p) {
        const json& part = root["parts"][p];
        FUZZ_CHECK(part["batter"] == picture.parts[p].batter);
        // The palette gives each batter a different red value, 1 to 9, so a colour taken from the
        // wrong batter shows up here.
        FUZZ_CHECK(picture.parts[p].color == kPalette.at(picture.parts[p].batter));
        FUZZ_CHECK(picture.parts[p].outlines.size() == part["outlines"].size());
        for (size_t o = 0; o < part["outlines"].size(); ++o) {
            const auto& outline = picture.parts[p].outlines[o];
            const json& points = part["outlines"][o];
            // A longer outline is cut to the limit, not refused, and its first points must be kept
            // in order.
            FUZZ_CHECK(outline.size() == std::min(points.size(), content::kMaxOutlinePoints));
            for (size_t i = 0; i < outline.size(); ++i)
                FUZZ_CHECK(outline[i].x == points[i][0].get<float>() &&
                           outline[i].y == points[i][1].get<float>());
        }
    }
    return 0;
}
