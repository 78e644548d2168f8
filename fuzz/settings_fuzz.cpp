// A --settings file. What parses answers every read with a value or the default, and copies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzCheck.h"
#include "engine/platform/Settings.h"

// Parses arbitrary text as settings, expects either settings or an error but not both, then
// exercises reads and a copy.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Settings::LoadResult loaded = engine::Settings::Parse(text, "fuzz.json");
    FUZZ_CHECK(loaded.settings.has_value() == loaded.error.empty());
    if (!loaded.settings)
        return 0;
    engine::Settings settings = std::move(*loaded.settings);
    // The results are dropped: a key may be absent or hold another type, and each typed read must
    // still return normally.
    for (const char* key : {"frameRate", "canExit", "rotationUrl", "velmoraAppId", "prefsPath",
                            "adNetworkFillRate", ""}) {
        settings.Has(key);
        settings.GetString(key);
        settings.GetInt(key, 7);
        settings.GetDouble(key);
        settings.GetBool(key);
    }
    engine::Settings copy = settings;
    // The new value must replace whatever the parsed text held under this key.
    copy.Set("rotationUrl", "http://127.0.0.1:1");
    FUZZ_CHECK(copy.GetString("rotationUrl") == "http://127.0.0.1:1");
    return 0;
}
