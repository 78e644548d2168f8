// A --settings file. What parses must be what an independent reading finds: a JSON object
// (not nested past the limit), every key answered with its value when it is of the kind
// asked for (an int only within the int range, never wrapped) and with the default otherwise.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzCheck.h"
#include "FuzzJson.h"
#include "engine/platform/Settings.h"

namespace {

void CheckKey(const engine::Settings& settings, const nlohmann::json& root,
              const std::string& key) {
    const bool has = root.contains(key);
    const nlohmann::json value = has ? root[key] : nlohmann::json();
    FUZZ_CHECK(settings.Has(key) == has);
    FUZZ_CHECK(settings.GetString(key, "default") ==
               (value.is_string() ? value.get<std::string>() : "default"));
    FUZZ_CHECK(settings.GetInt(key, 7) ==
               (FuzzWholeIn(value, INT_MIN, INT_MAX) ? value.get<int>() : 7));
    FUZZ_CHECK(settings.GetDouble(key, -3.5) == (value.is_number() ? value.get<double>() : -3.5));
    FUZZ_CHECK(settings.GetBool(key, true) == (value.is_boolean() ? value.get<bool>() : true));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Settings::LoadResult loaded = engine::Settings::Parse(text, "fuzz.json");
    FUZZ_CHECK(loaded.settings.has_value() == loaded.error.empty());
    const nlohmann::json root = FuzzJson(data, size);
    const bool object = !root.is_discarded() && root.is_object();
    if (!loaded.settings) {
        // Refused although it is an object: only for nesting too deep.
        FUZZ_CHECK(!object || loaded.error == "fuzz.json: the settings nest too deeply");
        return 0;
    }
    FUZZ_CHECK(object);
    engine::Settings settings = std::move(*loaded.settings);
    for (const auto& [key, value] : root.items())
        CheckKey(settings, root, key);
    for (const char* key : {"frameRate", "canExit", "rotationUrl", "prefsPath", ""})
        CheckKey(settings, root, key);
    engine::Settings copy = settings;
    copy.Set("rotationUrl", "http://127.0.0.1:1");
    FUZZ_CHECK(copy.GetString("rotationUrl") == "http://127.0.0.1:1");
    FUZZ_CHECK(settings.GetString("rotationUrl", "default") ==
               (root.contains("rotationUrl") && root["rotationUrl"].is_string()
                    ? root["rotationUrl"].get<std::string>()
                    : "default"));
    return 0;
}
