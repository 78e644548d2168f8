#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/FilterMode.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Image files (PNG and the other formats SDL2_image reads) as textures. The file's top row
// becomes the texture's top row (the last one, since texture row 0 is the bottom).
class ImageFile {
public:
    struct Loaded {
        std::shared_ptr<Texture2D> texture;  // empty on failure
        std::string error;                   // names the file and what went wrong
    };

    static Loaded Load(const std::filesystem::path& file,
                       FilterMode filterMode = FilterMode::Bilinear);
};

}  // namespace engine
