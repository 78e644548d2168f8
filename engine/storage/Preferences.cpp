/*
 * Keeps typed values in a map and moves them between memory and one JSON file. Opening resolves a
 * link at path_ to target_, then Load reads and decodes that target. The setters change only the
 * map and raise two flags, from which FlushChanges decides whether a save is due. Once problem_ is
 * set, saving stays blocked for the object's whole life, while damagedFileInPlace_ blocks it only
 * until the damaged file is out of the way.
 */
#include "engine/storage/Preferences.h"

#include <cctype>
#include <utility>

#include "engine/core/BitCast.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/ErrorText.h"
#include "engine/io/FileReader.h"
#include "engine/storage/DurableFile.h"
#include "engine/storage/UserFolders.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A key that holds another type gives nullptr just as a missing one does, which is how the getters
// come to answer their default. The pointer leads into the map, so it must not be kept across a
// change to that entry.
template <class T>
const T* Find(const PreferencesCodec::Values& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Floats by their bits: 0 and -0 are different values to keep, and a NaN is the same as itself.
bool SameValue(const PreferencesCodec::Value& a, const PreferencesCodec::Value& b) {
    const auto* x = std::get_if<float>(&a);
    const auto* y = std::get_if<float>(&b);
    if (x && y)
        return BitCast<uint32_t>(*x) == BitCast<uint32_t>(*y);
    // Variants of different types compare unequal, so setting int 1 over float 1.0 counts as a
    // change.
    return a == b;
}

}  // namespace

Preferences::Preferences() = default;

Preferences::Preferences(fs::path path) : path_(std::move(path)) {
    if (ResolveTarget())
        Load();
    if (!problem_.empty()) {
        std::string line = problem_ + "; started empty and will not save there";
        // problem_ begins in lower case because Open puts "the " before it, whereas here it starts
        // the sentence. The cast to unsigned char is needed because toupper is undefined for
        // negative values.
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
        Log::Error(line);
    }
}

Preferences::Opened Preferences::Open(fs::path path) {
    // Begins with an empty store because the constructor that takes a path would read the file
    // before the lock is held.
    std::shared_ptr<Preferences> store(new Preferences());
    store->path_ = std::move(path);
    if (!store->ResolveTarget())
        return {nullptr, "the " + store->problem_};
    // Before the lock, which would put a lock file beside a device or in a folder's parent.
    std::error_code code;
    // A missing file passes this check, since the first save will create it.
    if (auto status = fs::status(store->target_, code);
        fs::exists(status) && !fs::is_regular_file(status))
        return {nullptr, Format("the preferences path {0} is not a file", store->path_.string())};
    std::string warning;
    ProfileLock::Acquired locked = ProfileLock::Acquire(store->target_, &warning);
    if (!locked.lock)
        return {nullptr, locked.error};
    if (!warning.empty())
        Log::Warning(warning);
    // With the lock held nobody else is writing: what is left over comes from a killed run.
    DurableFile::RemoveStaleTemporaries(store->target_);
    if (!store->Load())
        return {nullptr, "the " + store->problem_};
    // Until here the lock belongs to the local result, so a failed Load gives it up on return;
    // from now on it lives as long as the store.
    store->lock_ = std::move(locked.lock);
    return {std::move(store), {}};
}

fs::path Preferences::DefaultPath() {
    const fs::path folder = UserFolder(UserFolderKind::Data);
    // With no home at all, the working directory is the only place left.
    return (folder.empty() ? fs::path("pancake") : folder) / "prefs.json";
}

bool Preferences::ResolveTarget() {
    target_ = path_;
    std::error_code code;
    // symlink_status looks at the link itself, where status would look at what it leads to. A path
    // with nothing there is no link either, so it passes and Load finds it missing.
    if (!fs::is_symlink(fs::symlink_status(path_, code)))
        return true;
    // Saving renames a new file over the target, so the link itself must never be the target.
    fs::path resolved = fs::canonical(path_, code);
    if (!code) {
        target_ = std::move(resolved);
        return true;
    }
    if (code == std::errc::too_many_symbolic_link_levels) {
        problem_ = Format("preferences path {0} is a symbolic link that loops", path_.string());
    } else if (code == std::errc::no_such_file_or_directory) {
        problem_ = Format("preferences path {0} is a symbolic link to {1}, which does not exist",
                          path_.string(), fs::read_symlink(path_, code).string());
    } else {
        problem_ = Format("preferences path {0} is a symbolic link that cannot be followed: {1}",
                          path_.string(), ErrorText(code));
    }
    return false;
}

bool Preferences::Load() {
    FileReader::Result read = FileReader::Read(target_);
    switch (read.status) {
        case FileReader::Status::Missing:
            // No file is the normal first run: the store is empty, problem_ stays empty too, and a
            // later Flush creates the file.
            return true;
        case FileReader::Status::Ok:
            break;
        // A folder or device named by mistake is nobody's damaged preferences, and a file
        // that could not be read was never seen: leave either where it is, as it is.
        case FileReader::Status::NotAFile:
            problem_ = Format("preferences path {0} is not a file", path_.string());
            return false;
        case FileReader::Status::TooLarge:
        case FileReader::Status::Failed:
            problem_ =
                Format("preferences file {0} cannot be read: {1}", path_.string(), read.reason);
            return false;
    }
    // NewerVersion derives from std::exception through FormatError, so its handler must come
    // first, or a newer file would be moved aside as damaged. Decode throws before the assignment
    // happens, so values_ stays empty in both cases.
    try {
        values_ = PreferencesCodec::Decode(read.contents);
    } catch (const PreferencesCodec::NewerVersion& newer) {
        // Saving over it would lose a newer game's progress; moving it aside would hide it.
        problem_ = Format(
            "preferences file {0} was written by a newer version of the game ({1}); it is left "
            "as it is",
            path_.string(), newer.what());
        return false;
    } catch (const std::exception& error) {
        // The result is not needed here: either way the store is usable in memory, and Flush tries
        // the move again if it failed.
        KeepDamagedFileAside(error.what());
    }
    return true;
}

bool Preferences::KeepDamagedFileAside(const std::string& reason) {
    fs::path keptAs;
    std::string error;
    if (DurableFile::KeepAside(target_, keptAs, error)) {
        damagedFileInPlace_ = false;
        Log::Error(Format("Preferences file {0} is damaged ({1}); kept it as {2} and started empty",
                          path_.string(), reason, keptAs.string()));
        return true;
    }
    // The flag is still false only on the first failure, so this message is logged once and not
    // again at each retry from Flush.
    if (!damagedFileInPlace_)
        Log::Error(
            Format("Preferences file {0} is damaged ({1}) and could not be kept aside ({2}); "
                   "started empty and will not overwrite it",
                   path_.string(), reason, error));
    damagedFileInPlace_ = true;
    // Kept for those retries, which run long after the decoding error is gone and still have to
    // name it in the log.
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
    // Keys go into the JSON as they are, and its writer throws on invalid UTF-8, so a single bad
    // key would make each later save fail.
    if (!PreferencesCodec::IsValidUtf8(key)) {
        Log::Error("Preferences key is not valid UTF-8; the value is not stored");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Storing the same value again leaves both flags alone, so it causes no write in
        // FlushChanges.
        if (SameValue(it->second, value))
            return;
        it->second = std::move(value);
    }
    MarkChanged();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        MarkChanged();
    }
}

void Preferences::DeleteAll() {
    // Tested before the clear, because afterwards the map is empty in any case. Clearing an empty
    // store is not a change.
    if (!values_.empty())
        MarkChanged();
    values_.clear();
}

// The flags part ways on a failed save: Flush clears changedSinceAttempt_ on every attempt but
// unsaved_ only on success.
void Preferences::MarkChanged() {
    unsaved_ = true;
    changedSinceAttempt_ = true;
}

bool Preferences::FlushChanges() {
    // After a set and a failed Flush, changedSinceAttempt_ is false and unsaved_ is true, so this
    // returns false without going to the disk. The next real change makes it try again.
    return changedSinceAttempt_ ? Flush() : !unsaved_;
}

bool Preferences::Flush() {
    // Cleared before the first return, so that an attempt which fails below still counts as one.
    changedSinceAttempt_ = false;
    if (!IsPersistent()) {
        unsaved_ = false;
        return true;
    }
    if (!problem_.empty())
        return false;
    std::error_code code;
    if (damagedFileInPlace_ && !fs::exists(fs::symlink_status(target_, code)))
        damagedFileInPlace_ = false;  // Someone else moved it.
    // Try again to keep the damaged file; until that works, saving would destroy it.
    if (damagedFileInPlace_ && !KeepDamagedFileAside(damageReason_)) {
        Log::Error(
            Format("Failed to save preferences to {0}: the damaged file there could not be "
                   "kept aside",
                   path_.string()));
        return false;
    }
    // The whole text is built before Replace is called, so a value that cannot be encoded means
    // nothing is written.
    std::string text;
    try {
        text = PreferencesCodec::Encode(values_);
    } catch (const std::exception& failure) {
        Log::Error(
            Format("Failed to save preferences to {0}: {1}", path_.string(), failure.what()));
        return false;
    }
    std::string error;
    if (!DurableFile::Replace(target_, text, error)) {
        Log::Error(Format("Failed to save preferences to {0}: {1}", path_.string(), error));
        return false;
    }
    unsaved_ = false;
    return true;
}

}  // namespace engine
