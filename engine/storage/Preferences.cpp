#include "engine/storage/Preferences.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/DurableFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

fs::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

template <class T>
const T* Find(const PreferencesCodec::Values& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Preferences::Preferences() = default;

Preferences::Preferences(fs::path path) : path_(std::move(path)) {
    Load();
}

fs::path Preferences::DefaultPath() {
    // Relative values are ignored, as the base directory rules ask.
    fs::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        base = data;
    else if (fs::path home = HomeDirectory(); !home.empty())
        base = home / ".local" / "share";
    // With no home at all, the working directory is the only place left.
    return base / "pancake" / "prefs.json";
}

void Preferences::Load() {
    DurableFile::ReadResult read = DurableFile::Read(path_);
    if (read.status == DurableFile::ReadStatus::Missing)
        return;
    // A folder or device named by mistake is nobody's damaged preferences: leave it alone.
    if (read.status == DurableFile::ReadStatus::NotAFile) {
        unusablePath_ = true;
        Log::Error(
            Format("Preferences path {0} is not a file; started empty and will not save there",
                   path_.string()));
        return;
    }
    if (read.status == DurableFile::ReadStatus::Failed) {
        KeepDamagedFileAside(read.error);
        return;
    }
    try {
        values_ = PreferencesCodec::Decode(read.contents);
    } catch (const std::exception& error) {
        KeepDamagedFileAside(error.what());
    }
}

bool Preferences::KeepDamagedFileAside(const std::string& reason) {
    fs::path keptAs;
    std::string error;
    if (DurableFile::KeepAside(path_, keptAs, error)) {
        damagedFileInPlace_ = false;
        Log::Error(Format("Preferences file {0} is damaged ({1}); kept it as {2} and started empty",
                          path_.string(), reason, keptAs.string()));
        return true;
    }
    if (!damagedFileInPlace_)
        Log::Error(
            Format("Preferences file {0} is damaged ({1}) and could not be kept aside ({2}); "
                   "started empty and will not overwrite it",
                   path_.string(), reason, error));
    damagedFileInPlace_ = true;
    damageReason_ = reason;
    return false;
}

int32_t Preferences::GetInt(std::string_view key, int32_t def) const {
    const auto* value = Find<int32_t>(values_, key);
    return value ? *value : def;
}

float Preferences::GetFloat(std::string_view key, float def) const {
    const auto* value = Find<float>(values_, key);
    return value ? *value : def;
}

std::string Preferences::GetString(std::string_view key, std::string_view def) const {
    const auto* value = Find<std::string>(values_, key);
    return value ? *value : std::string(def);
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::Set(std::string_view key, PreferencesCodec::Value value) {
    if (!PreferencesCodec::IsValidUtf8(key)) {
        Log::Error("Preferences key is not valid UTF-8; the value is not stored");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
}

void Preferences::DeleteAll() {
    values_.clear();
}

bool Preferences::Flush() {
    if (!IsPersistent())
        return true;
    if (unusablePath_)
        return false;
    std::error_code code;
    if (damagedFileInPlace_ && !fs::exists(fs::symlink_status(path_, code)))
        damagedFileInPlace_ = false;  // Someone else moved it.
    // Try again to keep the damaged file; until that works, saving would destroy it.
    if (damagedFileInPlace_ && !KeepDamagedFileAside(damageReason_)) {
        Log::Error(
            Format("Failed to save preferences to {0}: the damaged file there could not be "
                   "kept aside",
                   path_.string()));
        return false;
    }
    std::string text;
    try {
        text = PreferencesCodec::Encode(values_);
    } catch (const std::exception& failure) {
        Log::Error(
            Format("Failed to save preferences to {0}: {1}", path_.string(), failure.what()));
        return false;
    }
    std::string error;
    if (!DurableFile::Replace(path_, text, error)) {
        Log::Error(Format("Failed to save preferences to {0}: {1}", path_.string(), error));
        return false;
    }
    return true;
}

}  // namespace engine
