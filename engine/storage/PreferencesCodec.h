#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The on-disk text of the preferences: JSON that keeps each value's type,
//   {"version":1,"ints":{..},"floats":{..},"strings":{..}}
//
// Floats are written as the shortest decimal that reads back to the same bits. JSON has no
// NaN or infinities, so those are written as the strings "NaN", "-NaN", "Infinity" and
// "-Infinity" (a NaN reads back as the quiet NaN of its sign; its payload is not kept). Strings
// that are valid UTF-8 are written as JSON strings (NUL and control characters escaped); any other
// byte string is written as {"hex":"..."} so nothing is lost or rejected.
class PreferencesCodec {
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Thrown by Decode with the reason the text is not a preferences file.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Thrown by Decode for a file a newer game wrote: not damaged, only not ours to read.
    class NewerVersion : public FormatError {
    public:
        explicit NewerVersion(int64_t version)
            : FormatError("format version " + std::to_string(version)), version(version) {}
        int64_t version;
    };

    static constexpr int Version = 1;

    // Keys must be valid UTF-8 (Preferences refuses others).
    static std::string Encode(const Values& values);
    static Values Decode(std::string_view text);

    // Strict UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace engine
