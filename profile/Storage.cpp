/*
 * Typed settings on top of PlayerPrefs. Ints, floats and strings pass straight through, while
 * bools are kept as 1 or 0 and int arrays as decimal text separated by spaces. The named switches
 * at the end build on the bool calls, and the sound and vibration setters also raise an event.
 * None of the setters calls Save; that is a separate step.
 */
#include "profile/Storage.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace BaseModule::Tools {

namespace {

using engine::PlayerPrefs;

// Stored values are found by these strings, so changing one makes the setting fall back to its
// default.
constexpr std::string_view kLicenseAgreementKey = "license_agreement_shown";
constexpr std::string_view kSoundsKey = "sounds_enabled";
constexpr std::string_view kVibroKey = "vibro_enabled";

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal 32-bit integer with an optional sign and white space around it.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus but not a plus; a plus must be followed by a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would be read as -5, since from_chars accepts the minus.
        if (text.empty() || text.front() == '-')
            return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the
    // end check refuses it. A number too large for int sets the error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

int Storage::GetInt(std::string_view key, int def) {
    return PlayerPrefs::GetInt(key, def);
}

float Storage::GetFloat(std::string_view key, float def) {
    return PlayerPrefs::GetFloat(key, def);
}

std::string Storage::GetString(std::string_view key, std::string_view def) {
    return PlayerPrefs::GetString(key, def);
}

void Storage::SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
}

void Storage::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
}

void Storage::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
}

bool Storage::GetBool(std::string_view key, bool defValue) {
    // Only an exact 1 is true: a stored 2 reads as false even when the default is true.
    return GetInt(key, defValue ? 1 : 0) == 1;
}

void Storage::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// The defaults stand in for a missing key only; text that does not parse gives an empty array
// instead.
std::vector<int> Storage::GetArray(std::string_view key, const std::vector<int>& defValues) {
    if (!PlayerPrefs::HasKey(key))
        return defValues;
    const std::string text = GetString(key, "");
    std::vector<int> values;
    size_t start = 0;
    for (;;) {
        size_t space = text.find(' ', start);
        // At the last piece `space` is npos, and substr cuts the huge length down to what is left.
        // "3 14" gives "3", then "14" from index 2. Two spaces in a row make an empty piece, which
        // fails the whole array.
        std::string_view piece = std::string_view(text).substr(start, space - start);
        std::optional<int> value = ParseInt(piece);
        if (!value) {
            engine::Log::Info("Problem with parse int array");
            return {};
        }
        values.push_back(*value);
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    return values;
}

void Storage::SetArray(std::string_view key, const std::vector<int>& array) {
    std::string text;
    for (size_t i = 0; i < array.size(); ++i) {
        // Separators go only between numbers, because a trailing space would read back as an empty
        // last piece.
        if (i > 0)
            text.push_back(' ');
        text += std::to_string(array[i]);
    }
    SetString(key, text);
}

void Storage::Clear() {
    PlayerPrefs::DeleteAll();
}

bool Storage::Save() {
    return PlayerPrefs::Save();
}

bool Storage::LicenseAgreementWasShown() {
    return GetBool(kLicenseAgreementKey, false);
}

void Storage::SetLicenseAgreementWasShown(bool value) {
    SetBool(kLicenseAgreementKey, value);
}

bool Storage::SoundsEnabled() {
    return GetBool(kSoundsKey, true);
}

void Storage::SetSoundsEnabled(bool value) {
    // The value is stored before the event, so a handler that asks SoundsEnabled gets the new one.
    // The event is raised even when nothing changed.
    SetBool(kSoundsKey, value);
    OnSoundEnableChanged.Raise(value);
}

bool Storage::VibroEnabled() {
    return GetBool(kVibroKey, true);
}

void Storage::SetVibroEnabled(bool value) {
    SetBool(kVibroKey, value);
    OnVibroEnableChanged.Raise(value);
}

}  // namespace BaseModule::Tools
