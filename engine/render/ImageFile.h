#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/FilterMode.h"
#include "engine/render/Texture2D.h"

namespace engine {

// PNG files as textures, read through the checked file reader. The size in the file's header
// is checked against the texture limit before anything is decoded. The file's top row becomes
// the texture's top row (the last one, since texture row 0 is the bottom).
class ImageFile {
public:
    struct Loaded {
        std::shared_ptr<Texture2D> texture;  // empty on failure
        std::string error;                   // names the file and what went wrong
    };

    // Decodes the whole picture now.
    static Loaded Load(const std::filesystem::path& file,
                       FilterMode filterMode = FilterMode::Bilinear);
    // Reads and checks the file now and decodes it when the texture's pixels are first read,
    // so that a picture never drawn costs its file's bytes only. Should it fail to decode then,
    // that is a warning naming the file and the texture stays transparent.
    static Loaded Open(const std::filesystem::path& file,
                       FilterMode filterMode = FilterMode::Bilinear);

    // The pixels of PNG bytes, rows bottom first, or an error saying why not (without the
    // file's name). Refuses a header that states a size over the texture limit.
    struct Decoded {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;
        std::string error;
    };
    static Decoded Decode(std::string_view bytes);

    ImageFile() = delete;
};

}  // namespace engine
