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
    PngHeader header{BigEndian(bytes, 16), BigEndian(bytes, 20)};
    // The colour type follows the bit depth; 0 is grey and 2 RGB, neither with alpha.
    constexpr size_t kColourType = kHeaderEnd + 1;
    if (bytes.size() <= kColourType)
        return header;
    const auto colourType = static_cast<unsigned char>(bytes[kColourType]);
    if (colourType != 0 && colourType != 2)
        return header;
    // Past the image header's 13 bytes and its check, each chunk is its length, type, data and
    // check; a transparent colour comes before the image data.
    for (size_t at = 8 + 4 + 4 + 13 + 4; at + 8 <= bytes.size();) {
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "tRNS")
            return header;
        if (type == "IDAT") {
            header.opaque = true;
            return header;
        }
        const uint64_t next = uint64_t{at} + 12 + BigEndian(bytes, at);
        if (next > bytes.size())
            break;
        at = static_cast<size_t>(next);
    }
    return header;
}

}  // namespace engine
