// An autoplay --strategy file. What parses must be what an independent reading finds: an
// object of known keys, each value of its kind and range (whole numbers never wrapped into
// it), every field it names set and every other at its default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzJson.h"
#include "pancake/autoplay/Strategy.h"

namespace {

using nlohmann::json;

bool Number(const json& v, double above, double most, bool aboveIncluded) {
    if (!v.is_number())
        return false;
    const double d = v.get<double>();
    return (aboveIncluded ? d >= above : d > above) && d <= most;
}

// Whether `value` is a fine value for `key`; unknown keys are not.
bool Fits(const std::string& key, const json& value) {
    if (key == "pourCoverage")
        return Number(value, 0.7, 1.0, false);
    if (key == "adNetworkFillRate")
        return Number(value, 0.0, 1.0, true);
    // A json value that is not a string equals none of these, so no test of its kind is needed.
    if (key == "bakeZone")
        return value == "cold" || value == "good" || value == "excellent" || value == "burnt";
    if (key == "toppings")
        return FuzzWholeIn(value, 0, 4);
    if (key == "piecesPerTopping")
        return FuzzWholeIn(value, 1, 25);
    for (const char* flag :
         {"x3Video", "panVideo", "decorationVideo", "rewardedToppings", "storeBuys"})
        if (key == flag)
            return value.is_boolean();
    return false;
}

// A key that is present must have reached the field; an absent one must have left the field at its
// default. Only used once the file is accepted, when root is known to be an object.
template <class T>
bool Is(const json& root, const char* key, const T& field, const T& otherwise) {
    return root.contains(key) ? root[key] == field : field == otherwise;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Strategy::Loaded loaded = Strategy::Parse(text, "fuzz.json");
    const json root = FuzzJson(data, size);
    bool acceptable = !root.is_discarded() && root.is_object();
    // One unknown key or bad value refuses the whole file. An empty object has nothing to refuse,
    // so it is accepted and leaves every field at its default.
    if (acceptable)
        for (const auto& [key, value] : root.items())
            acceptable = acceptable && Fits(key, value);
    // Together these two checks demand a strategy without an error or an error without a strategy.
    FUZZ_CHECK(loaded.strategy.has_value() == acceptable);
    FUZZ_CHECK(loaded.error.empty() == acceptable);
    if (!loaded.strategy) {
        // The error must begin with the name that was handed to Parse.
        FUZZ_CHECK(loaded.error.rfind("fuzz.json: ", 0) == 0);
        return 0;
    }
    const Strategy& s = *loaded.strategy;
    // The defaults come from a fresh Strategy, so changing one in the game needs no change here.
    const Strategy defaults;
    FUZZ_CHECK(Is(root, "pourCoverage", s.pourCoverage, defaults.pourCoverage));
    FUZZ_CHECK(Is(root, "toppings", s.toppings, defaults.toppings));
    FUZZ_CHECK(Is(root, "piecesPerTopping", s.piecesPerTopping, defaults.piecesPerTopping));
    FUZZ_CHECK(Is(root, "x3Video", s.x3Video, defaults.x3Video));
    FUZZ_CHECK(Is(root, "panVideo", s.panVideo, defaults.panVideo));
    FUZZ_CHECK(Is(root, "decorationVideo", s.decorationVideo, defaults.decorationVideo));
    FUZZ_CHECK(Is(root, "rewardedToppings", s.rewardedToppings, defaults.rewardedToppings));
    FUZZ_CHECK(Is(root, "storeBuys", s.storeBuys, defaults.storeBuys));
    // The zone is turned back into its name to be compared with the text in the file, which also
    // checks that ZoneName agrees with what Parse accepts.
    FUZZ_CHECK(root.contains("bakeZone")
                   ? root["bakeZone"] == std::string(Strategy::ZoneName(s.bakeZone))
                   : s.bakeZone == defaults.bakeZone);
    // The fill rate has no default number: without the key it must stay unset. Its presence is
    // tested before it is read, so a lost value fails the check.
    FUZZ_CHECK(root.contains("adNetworkFillRate")
                   ? s.adNetworkFillRate && root["adNetworkFillRate"] == *s.adNetworkFillRate
                   : !s.adNetworkFillRate);
    return 0;
}
