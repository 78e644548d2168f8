#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/PreferencesCodec.h"

namespace engine {

// A persistent store of 32-bit integers, floats and strings by key, kept in one JSON file.
//
// A key holds one type at a time: setting an int under a key that holds a string replaces
// the string. A read of a key that is missing, or holds another type, answers the default.
// Keys must be valid UTF-8 (they are the game's own constants); a set with any other key is
// refused with an error in the log.
//
// Changes stay in memory until Flush, which replaces the file atomically and durably. A file
// that cannot be read or parsed is moved aside (see DurableFile::KeepAside), reported in the
// log and the store starts empty; it is never overwritten.
class Preferences {
public:
    // A store that lives in memory only; Flush succeeds without writing anything.
    Preferences();
    // Loads the file at `path`; a missing file is an empty store.
    explicit Preferences(std::filesystem::path path);

    // "$XDG_DATA_HOME/pancake/prefs.json", else "~/.local/share/pancake/prefs.json".
    static std::filesystem::path DefaultPath();

    // Empty for an in-memory store.
    const std::filesystem::path& Path() const { return path_; }
    bool IsPersistent() const { return !path_.empty(); }

    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to disk. On failure logs an error with the path and the reason and
    // returns false; the values stay in memory for the next attempt.
    bool Flush();

private:
    void Load();
    bool KeepDamagedFileAside(const std::string& reason);
    void Set(std::string_view key, PreferencesCodec::Value value);

    std::filesystem::path path_;
    PreferencesCodec::Values values_;
    // A damaged file is still in place (moving it aside failed); it must not be overwritten.
    bool damagedFileInPlace_ = false;
    std::string damageReason_;
    // Something other than a file is at the path; nothing is ever written there.
    bool unusablePath_ = false;
};

}  // namespace engine
