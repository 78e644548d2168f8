// The batter table (assets/pancakes/batter.json). What loads must be what an independent
// reading finds: a non-empty object whose every value is a colour "#RRGGBB".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "FuzzJson.h"
#include "content/PancakePicture.h"

namespace {

std::optional<engine::Color32> Colour(const nlohmann::json& value) {
    if (!value.is_string())
        return std::nullopt;
    const std::string text = value.get<std::string>();
    // Checking every digit first matters because stoul alone would also take a sign, leading
    // spaces or a 0x prefix, and would stop quietly at a bad character.
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return std::nullopt;
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    // Each cast keeps the low eight bits: "#FF8000" gives 255, 128 and 0.
    return engine::Color32(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                           static_cast<uint8_t>(rgb), 255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One memory file serves all inputs of the process, since Write truncates it each time.
    static FuzzFile file;
    const auto loaded = content::LoadBatterPalette(file.Write(data, size));
    const nlohmann::json root = FuzzJson(data, size);
    bool acceptable = !root.is_discarded() && root.is_object() && !root.empty();
    if (acceptable)
        for (const auto& [name, value] : root.items())
            acceptable = acceptable && Colour(value);
    // Fails both ways: when the loader takes a bad table and when it refuses a good one.
    FUZZ_CHECK(static_cast<bool>(loaded) == acceptable);
    if (!loaded)
        return 0;
    // Equal sizes, with every name looked up below, leave no room for extra entries.
    FUZZ_CHECK(loaded.value().size() == root.size());
    for (const auto& [name, value] : root.items())
        FUZZ_CHECK(loaded.value().at(name) == *Colour(value));
    return 0;
}
