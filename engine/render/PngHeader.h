#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The picture size a PNG file states in its first chunk, read before anything is decoded so
// that a small file claiming a huge picture is refused before its pixels are made.
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    // Grey or RGB with no transparent colour (no tRNS chunk before the first IDAT): every pixel
    // decodes fully opaque.
    bool opaque = false;

    // Nullopt unless the bytes start with the PNG signature and an image header chunk.
    static std::optional<PngHeader> Read(std::string_view bytes);
};

}  // namespace engine
