// window.json, where the window was left. What loads must be what an independent reading
// finds (x and y within 100000 of the origin, sides from 100 to 16384, whole numbers never
// wrapped into range), and saving it must load back the same.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "FuzzJson.h"
#include "engine/backend/WindowPlacement.h"

using engine::backend::WindowPlacement;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file;
    static const std::filesystem::path saved =
        std::filesystem::temp_directory_path() /
        ("window_placement_fuzz." + std::to_string(::getpid()) + ".json");
    const auto loaded = WindowPlacement::Load(file.Write(data, size));
    const nlohmann::json root = FuzzJson(data, size);
    auto whole = [&](const char* key, int64_t least, int64_t most) {
        return root.contains(key) && FuzzWholeIn(root[key], least, most);
    };
    const bool acceptable = !root.is_discarded() && root.is_object() &&
                            whole("x", -100000, 100000) && whole("y", -100000, 100000) &&
                            whole("width", 100, 16384) && whole("height", 100, 16384);
    FUZZ_CHECK(loaded.has_value() == acceptable);
    if (!loaded)
        return 0;
    FUZZ_CHECK(root["x"] == loaded->geometry.x && root["y"] == loaded->geometry.y &&
               root["width"] == loaded->geometry.width &&
               root["height"] == loaded->geometry.height);
    FUZZ_CHECK(loaded->fullscreen == (root.contains("fullscreen") && root["fullscreen"] == true));
    std::string error;
    FUZZ_CHECK(loaded->Save(saved, error));
    const auto again = WindowPlacement::Load(saved);
    FUZZ_CHECK(again && again->geometry.x == loaded->geometry.x &&
               again->geometry.y == loaded->geometry.y &&
               again->geometry.width == loaded->geometry.width &&
               again->geometry.height == loaded->geometry.height &&
               again->fullscreen == loaded->fullscreen);
    return 0;
}
