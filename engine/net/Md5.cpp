/*
 * Hashes a byte string with OpenSSL's one-shot digest call and spells the result as hex text; a
 * failure goes to the log and comes back as an empty string.
 */
#include "engine/net/Md5.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 ||
        length != 16) {
        char reason[256] = "unknown reason";
        if (unsigned long code = ERR_get_error())
            ERR_error_string_n(code, reason, sizeof reason);
        // ERR_get_error took one entry; this drops the rest, so they are not blamed on a later
        // OpenSSL call.
        ERR_clear_error();
        Log::Error(std::string("MD5 digest failed: ") + reason);
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x0A gives "0a".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

}  // namespace engine
