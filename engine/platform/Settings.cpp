/*
 * Holds settings as one JSON object and answers typed lookups from it. Load reads a file and
 * passes its text to Parse, which refuses bad input with a message naming the origin and otherwise
 * fills a Settings. The typed getters all go through Read, which checks a value's type before
 * converting it. Every constructor allocates the object and Parse admits nothing but an object, so
 * the lookups use values_ without checking it.
 */
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"

namespace engine {

using nlohmann::json;

Settings::Settings() : values_(std::make_unique<json>(json::object())) {}
Settings::~Settings() = default;
Settings::Settings(const Settings& other) : values_(std::make_unique<json>(*other.values_)) {}
Settings& Settings::operator=(const Settings& other) {
    if (this != &other)
        *values_ = *other.values_;
    return *this;
}
// The moved-from settings are left empty, never without values.
Settings::Settings(Settings&& other) : Settings() {
    std::swap(values_, other.values_);
}
// Swapping hands the other side this object's former values, so both still own a JSON object and
// nothing is allocated.
Settings& Settings::operator=(Settings&& other) noexcept {
    std::swap(values_, other.values_);
    return *this;
}

Settings::LoadResult Settings::Load(const std::string& path) {
    FileReader::Result read = FileReader::Read(path);
    if (read.status == FileReader::Status::Missing)
        return {std::nullopt, "cannot read the settings file " + path + ": there is no such file"};
    if (!read.ok())
        return {std::nullopt, "cannot read the settings file " + path + ": " + read.reason};
    return Parse(read.contents, path);
}

namespace {
// Settings are a flat object. Copying a JSON value recurses, so a deeply nested one (a damaged
// or hostile file) would overflow the stack later; such files are refused here.
constexpr int kMaxDepth = 32;

// " (line L, column C)" of the first byte that makes the text invalid JSON.
std::string WhereInvalid(std::string_view text) {
    // Stays at the end of the text if the strict parse below finds no error.
    size_t byte = text.size();
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        byte = nul;  // the JSON reader would stop there
    else
        try {
            const json unused = json::parse(text);
        } catch (const json::parse_error& error) {
            byte = error.byte > 0 ? error.byte - 1 : 0;
        } catch (const json::exception&) {
            return {};  // a number too large to hold, which the reader does not place
        }
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return Format(" (line {0}, column {1})", line, column);
}

// Letters to change, add or drop to turn one key into the other, ignoring case.
size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the edit table, reused for each letter of a: row[j] is the distance from the
    // letters of a taken so far to the first j letters of b. For "ab" and "b" the row goes 0 1,
    // then 1 1, then 2 1, and the answer is 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Kept before row[j] is overwritten, since the next column needs it as its diagonal.
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Brackets inside strings do not count, and a backslash skips the next character so that an
// escaped quote does not end the string. The 33rd bracket open at once is refused.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

Settings::LoadResult Settings::Parse(std::string_view text, const std::string& origin) {
    // Must come before any parsing, including the second parse in WhereInvalid, so that no deeply
    // nested value is ever built.
    if (NestsTooDeep(text))
        return {std::nullopt, origin + ": the settings nest too deeply"};
    json parsed = JsonText::Parse(text);
    if (parsed.is_discarded())
        return {std::nullopt, origin + ": the settings are not valid JSON" + WhereInvalid(text)};
    if (!parsed.is_object())
        return {std::nullopt, origin + ": the settings must be a JSON object"};
    Settings settings;
    *settings.values_ = std::move(parsed);
    return {std::move(settings), {}};
}

bool Settings::Has(std::string_view key) const {
    return values_->contains(key);
}

void Settings::WarnAboutUnknownKeys(std::span<const std::string_view> known) const {
    for (const auto& [key, value] : values_->items()) {
        // Exact, unlike EditDistance: a key that differs only in case is reported, with the known
        // spelling at distance 0.
        if (std::find(known.begin(), known.end(), key) != known.end())
            continue;
        std::string_view nearest;
        size_t best = 3;  // farther than that is no longer a typing slip
        for (std::string_view candidate : known) {
            // A distance of 3 still counts. Each match lowers the bar, and on a tie the later
            // candidate wins: distances 3, 2, 2 suggest the third.
            if (const size_t distance = EditDistance(key, candidate); distance <= best) {
                nearest = candidate;
                best = distance;
            }
        }
        if (nearest.empty())
            Log::Warning(Format("Setting '{0}' is not one the game knows; it is ignored", key));
        else
            Log::Warning(Format("Setting '{0}' is not one the game knows; did you mean '{1}'?", key,
                                nearest));
    }
}

namespace {
// A missing key gives the default silently; a present value of the wrong type, null included,
// gives it with a warning. The check must precede get, which throws on some mismatches and
// converts others.
template <class T, class Check>
T Read(const json& values, std::string_view key, T def, Check isRightType, const char* kind) {
    auto it = values.find(key);
    if (it == values.end())
        return def;
    if (!isRightType(*it)) {
        Log::Warning(Format("Setting '{0}' should be {1}; using its default", key, kind));
        return def;
    }
    return it->template get<T>();
}
}  // namespace

std::string Settings::GetString(std::string_view key, std::string_view def) const {
    return Read<std::string>(
        *values_, key, std::string(def), [](const json& j) { return j.is_string(); }, "a string");
}

int Settings::GetInt(std::string_view key, int def) const {
    // A number past the int range would otherwise wrap into some other value.
    auto fitsInt = [](const json& j) {
        // Unsigned values are tested first because is_number_integer is true for them too:
        // 18446744073709551615 read as int64_t would become -1 and pass the range test below. A
        // number with a fraction part, even 5.0, is refused.
        if (j.is_number_unsigned())
            return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        if (!j.is_number_integer())
            return false;
        const auto value = j.get<int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    };
    return Read<int>(*values_, key, def, fitsInt, "an integer in the int range");
}

// Whole numbers are accepted too, so 2 reads as 2.0.
double Settings::GetDouble(std::string_view key, double def) const {
    return Read<double>(
        *values_, key, def, [](const json& j) { return j.is_number(); }, "a number");
}

bool Settings::GetBool(std::string_view key, bool def) const {
    return Read<bool>(
        *values_, key, def, [](const json& j) { return j.is_boolean(); }, "true or false");
}

// Adds the key or replaces its value, whatever type that had. The value stays a string: after
// setting "5", GetInt answers its default.
void Settings::Set(std::string_view key, std::string_view value) {
    (*values_)[std::string(key)] = std::string(value);
}

// Stores a JSON boolean, the one type GetBool accepts; the string "true" would not do.
void Settings::SetBool(std::string_view key, bool value) {
    (*values_)[std::string(key)] = value;
}

}  // namespace engine
