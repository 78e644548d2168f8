#pragma once

#include <string>
#include <string_view>

namespace engine {

// The MD5 digest (RFC 1321) of request signatures. Written out here rather than taken from a
// crypto library, so that every platform signs alike and none needs OpenSSL for it.
class Md5 {
public:
    // 32 lower-case hexadecimal digits, two per byte, leading zeros kept.
    static std::string Hex(std::string_view bytes);
};

}  // namespace engine
