#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PreferencesCodec.h"
#include "engine/storage/ProfileLock.h"

namespace engine {

// A persistent store of 32-bit integers, floats and strings by key, kept in one JSON file.
//
// A key holds one type at a time: setting an int under a key that holds a string replaces
// the string. A read of a key that is missing, or holds another type, answers the default.
// Keys must be valid UTF-8 (they are the game's own constants); a set with any other key is
// refused with an error in the log.
//
// Changes stay in memory until Flush, which replaces the file atomically and durably. A file
// that was read and does not parse is moved aside (see DurableFile::KeepAside), reported in the
// log and the store starts empty; it is never overwritten. A path that is not a regular file,
// a file that cannot be read (no permission, too large) and a symbolic link that loops or
// leads nowhere are left as they are: the store starts empty and never saves. A link to a file
// is followed: saves replace the target and the link stays.
class Preferences {
public:
    // A store that lives in memory only; Flush succeeds without writing anything.
    Preferences();
    // Loads the file at `path`; a missing file is an empty store. Problems go to the log.
    explicit Preferences(std::filesystem::path path);

    // The game's own store: as the constructor, but it also locks the profile for as long as
    // the store lives (see ProfileLock) and clears the temporary files a killed run left. A
    // profile in use by another process, or one the constructor could never save, is an error
    // with a message for the user, and nothing on disk is touched.
    struct Opened {
        std::shared_ptr<Preferences> preferences;
        std::string error;  // set exactly when preferences is empty
    };
    static Opened Open(std::filesystem::path path);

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
    // As Flush, but only when a value changed since the last attempt, so a save that keeps
    // failing is tried (and logged) once per change, not once per call. True when everything
    // is saved.
    bool FlushChanges();
    // A value changed since the last successful save.
    bool HasUnsavedChanges() const { return unsaved_; }

private:
    // Follows a link at the path to the file it names; false with problem_ set when it cannot.
    bool ResolveTarget();
    // Reads the target; false with problem_ set when the store can never save there.
    bool Load();
    bool KeepDamagedFileAside(const std::string& reason);
    void Set(std::string_view key, PreferencesCodec::Value value);
    void MarkChanged();

    std::filesystem::path path_;
    // The file itself: path_, or what a link at path_ leads to.
    std::filesystem::path target_;
    PreferencesCodec::Values values_;
    // A damaged file is still in place (moving it aside failed); it must not be overwritten.
    bool damagedFileInPlace_ = false;
    std::string damageReason_;
    // Why nothing is ever written (not a file, unreadable, a broken link); empty when saving
    // is possible.
    std::string problem_;
    std::optional<ProfileLock> lock_;
    bool unsaved_ = false;
    bool changedSinceAttempt_ = false;
};

}  // namespace engine
