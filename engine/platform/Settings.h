#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The values the game leaves to its set-up (service addresses, keys, pacing), read from a JSON
// object file. A missing key answers the default; a key of the wrong type is reported once in
// the log and answers the default too.
class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&);
    Settings& operator=(const Settings&);
    Settings(Settings&&);
    Settings& operator=(Settings&&) noexcept;

    // The settings in `path`, or an error message naming the file.
    struct LoadResult;
    static LoadResult Load(const std::string& path);
    static LoadResult Parse(std::string_view text, const std::string& origin);

    bool Has(std::string_view key) const;
    // Warns once for every key that is not among the known ones, naming the nearest known key
    // when one is close: a misspelt setting is otherwise silently ignored.
    void WarnAboutUnknownKeys(std::span<const std::string_view> known) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    int GetInt(std::string_view key, int def = 0) const;
    double GetDouble(std::string_view key, double def = 0) const;
    bool GetBool(std::string_view key, bool def = false) const;
    void Set(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

private:
    std::unique_ptr<nlohmann::json> values_;
};

struct Settings::LoadResult {
    std::optional<Settings> settings;
    std::string error;
};

}  // namespace engine
