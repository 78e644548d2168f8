/*
 * Turns the value map into JSON text and back. Encode sorts values by their variant type into
 * three sections, and on reading it is the section, not the look of the JSON value, that decides
 * the type. Decode checks the version before it looks at any section, then passes each one through
 * DecodeSection with the decoder for its type. Whatever these functions find wrong is thrown as a
 * FormatError that gives the reason, so the caller never gets a half-filled map.
 */
#include "engine/storage/PreferencesCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/BitCast.h"
#include "engine/core/CharConv.h"
#include "engine/io/JsonText.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr char kHexDigits[] = "0123456789abcdef";

std::string ToHex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps c >> 4 between 0 and 15; a negative char would index outside the
    // table. Byte 0xe9 gives "e9".
    for (unsigned char c : bytes) {
        out.push_back(kHexDigits[c >> 4]);
        out.push_back(kHexDigits[c & 0x0f]);
    }
    return out;
}

// Reads letters of either case, though ToHex writes lower case only. The result is -1 for any
// other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string FromHex(const std::string& key, std::string_view hex) {
    // An even length is also what keeps hex[i + 1] in the loop inside the text.
    if (hex.size() % 2 != 0)
        throw PreferencesCodec::FormatError("string \"" + key +
                                            "\" has an odd number of hex digits");
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = HexValue(hex[i]);
        int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0)
            throw PreferencesCodec::FormatError("string \"" + key + "\" has a bad hex digit");
        // For "e9" this is 14 * 16 + 9 = 233, the byte ToHex started from.
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

json EncodeFloat(float value) {
    // A NaN compares false with everything, so its sign has to come from signbit; the test used
    // for infinities would not tell the two apart.
    if (std::isnan(value))
        return std::signbit(value) ? "-NaN" : "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The file should say 0.1, not 0.10000000149011612: take the float's shortest decimal
    // as a double, unless narrowing that double would not give back the same bits. The
    // exact widening is the fallback; the double is written in its own round-trip form.
    char text[32];
    auto printed = ToChars(text, text + sizeof text, value);
    double shortest = 0.0;
    auto parsed = FromChars(text, printed.ptr, shortest);
    // The digits are the shortest for reading straight into a float. Going through a double rounds
    // twice and may end on a neighbouring float, hence the comparison of bits.
    if (printed.ec == std::errc() && parsed.ec == std::errc() &&
        BitCast<uint32_t>(static_cast<float>(shortest)) == BitCast<uint32_t>(value))
        return shortest;
    // Every float has an exact double, so nothing is lost here; the number in the file is only
    // longer.
    return static_cast<double>(value);
}

float DecodeFloat(const std::string& key, const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN")
            return std::numeric_limits<float>::quiet_NaN();
        if (text == "-NaN")
            return -std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (text == "-Infinity")
            return -std::numeric_limits<float>::infinity();
        throw PreferencesCodec::FormatError("float \"" + key + "\" is the text \"" + text + "\"");
    }
    // Whole numbers pass as well, so 1 in the file reads as 1.0f.
    if (!value.is_number())
        throw PreferencesCodec::FormatError("float \"" + key + "\" is not a number");
    double wide = value.get<double>();
    float narrow = static_cast<float>(wide);
    // The named infinities have returned above, so this one comes from a number too large for a
    // float, such as 1e39. A number too small, such as 1e-60, is accepted and becomes 0.
    if (std::isinf(narrow))
        throw PreferencesCodec::FormatError("float \"" + key + "\" is out of range");
    return narrow;
}

int32_t DecodeInt(const std::string& key, const json& value) {
    // Unsigned must be tested first: is_number_integer is true for unsigned numbers too, and a
    // huge one would wrap in int64_t. 2147483648 fails the range test and reaches the last throw,
    // while 5.0 is a floating-point number and is refused as not an integer.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        int64_t wide = value.get<int64_t>();
        if (wide >= std::numeric_limits<int32_t>::min() &&
            wide <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(wide);
    } else {
        throw PreferencesCodec::FormatError("int \"" + key + "\" is not an integer");
    }
    throw PreferencesCodec::FormatError("int \"" + key + "\" is out of range");
}

std::string DecodeString(const std::string& key, const json& value) {
    if (value.is_string())
        return value.get<std::string>();
    // The order matters: indexing a const object with a key it lacks is undefined, so contains
    // comes before value["hex"].
    if (value.is_object() && value.size() == 1 && value.contains("hex") && value["hex"].is_string())
        return FromHex(key, value["hex"].get_ref<const std::string&>());
    throw PreferencesCodec::FormatError("string \"" + key + "\" is neither text nor hex bytes");
}

// An absent section gives nullptr and is read as having no values; one of the wrong kind is an
// error.
const json* Section(const json& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end())
        return nullptr;
    if (!it->is_object())
        throw PreferencesCodec::FormatError(std::string("\"") + name + "\" is not an object");
    return &*it;
}

template <class Decoder>
void DecodeSection(const json& root, const char* name, PreferencesCodec::Values& values,
                   Decoder decode) {
    const json* section = Section(root, name);
    if (!section)
        return;
    for (const auto& [key, value] : section->items()) {
        // All three sections fill the same map, so a key found in both "ints" and "floats" is
        // caught while the floats are read.
        if (values.count(key))
            throw PreferencesCodec::FormatError("key \"" + key + "\" has more than one type");
        values.emplace(key, decode(key, value));
    }
}

}  // namespace

std::string PreferencesCodec::Encode(const Values& values) {
    // A default json is null, not an object. Without these explicit objects a section with no
    // values would be written as null, which Section refuses.
    json ints = json::object();
    json floats = json::object();
    json strings = json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            ints[key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            floats[key] = EncodeFloat(*f);
        } else {
            const auto& text = std::get<std::string>(value);
            // The JSON writer throws on invalid UTF-8, so such strings go out as hex: the single
            // byte 0xff becomes {"hex":"ff"}.
            if (IsValidUtf8(text))
                strings[key] = text;
            else
                strings[key] = json{{"hex", ToHex(text)}};
        }
    }
    json root = {{"version", Version}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    return root.dump(2) + "\n";
}

PreferencesCodec::Values PreferencesCodec::Decode(std::string_view text) {
    std::string error;
    json root = JsonText::Parse(text, &error);
    if (root.is_discarded())
        throw FormatError("not JSON: " + error);
    if (!root.is_object())
        throw FormatError("not a JSON object");
    auto version = root.find("version");
    if (version == root.end())
        throw FormatError("no \"version\"");
    // Only a plain value is printed: printing recurses, and a deeply nested one would overflow
    // the stack.
    if (!version->is_primitive())
        throw FormatError("\"version\" is not a number");
    // Version 2 ends here, while 0, -1 and 1.5 go on to the next check and count as damage. The
    // number is capped to fit the int64_t that NewerVersion carries.
    if (version->is_number_unsigned() && version->get<uint64_t>() > Version)
        throw NewerVersion(static_cast<int64_t>(
            std::min<uint64_t>(version->get<uint64_t>(), std::numeric_limits<int64_t>::max())));
    if (!version->is_number_integer() || version->get<int64_t>() != Version)
        throw FormatError("unknown version " + version->dump());

    Values values;
    DecodeSection(root, "ints", values, DecodeInt);
    DecodeSection(root, "floats", values, DecodeFloat);
    DecodeSection(root, "strings", values, DecodeString);
    return values;
}

bool PreferencesCodec::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
        unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        uint32_t code;
        // The smallest code that needs this many bytes. The pair c0 af decodes to 0x2f, which is
        // below 0x80, so it is refused as overlong.
        uint32_t minimum;
        if ((lead & 0xe0) == 0xc0) {
            length = 2, code = lead & 0x1f, minimum = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3, code = lead & 0x0f, minimum = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte with no lead, 0x80 to 0xbf, ends here, as does 0xf8 and above.
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        // Since i < n, the subtraction cannot wrap.
        if (n - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = byte(i + k);
            if ((next & 0xc0) != 0x80)
                return false;
            // Each further byte adds six bits: c3 a9 starts with 3, and 3 * 64 + 0x29 gives 0xe9.
            code = (code << 6) | (next & 0x3f);
        }
        if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

}  // namespace engine
