#include "engine/render/PngHeader.h"

namespace engine {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// The signature, the chunk's length and type, then width and height.
constexpr size_t kHeaderEnd = 8 + 4 + 4 + 4 + 4;

uint32_t BigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<PngHeader> PngHeader::Read(std::string_view bytes) {
    if (bytes.size() < kHeaderEnd || bytes.substr(0, kSignature.size()) != kSignature ||
        bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    return PngHeader{BigEndian(bytes, 16), BigEndian(bytes, 20)};
}

}  // namespace engine
