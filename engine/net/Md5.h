#pragma once

#include <string>
#include <string_view>

namespace engine {

// The MD5 digest (RFC 1321) of request signatures, through OpenSSL's EVP interface.
class Md5 {
public:
    // 32 lower-case hexadecimal digits, two per byte, leading zeros kept. Empty, with an error
    // in the log, when the crypto library refuses MD5 (a FIPS-only set-up).
    static std::string Hex(std::string_view bytes);
};

}  // namespace engine
