/*
 * Answers questions about the device and the application from one static State, which Configure
 * and the setters fill. The device id is worked out on the first request: LoadOrCreate reads the
 * file at DeviceIdPath, takes the id found there or makes a new one, and the answer is cached.
 * Setting the path drops the cached id, so the next request reads the new place. The language is
 * not cached but worked out on every call, from the override or the environment.
 */
#include "engine/platform/DeviceInfo.h"

#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/platform/Settings.h"
#include "engine/storage/DurableFile.h"
#include "engine/storage/Preferences.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxIdLength = 128;

struct State {
    std::string applicationIdentifier = DeviceInfo::kDefaultApplicationIdentifier;
    fs::path deviceIdPath;  // empty: the default
    std::string deviceId;   // empty until read or made
    std::string language;   // empty: the locale's
};

State& GetState() {
    static State state;
    return state;
}

// Sixteen random bytes become 32 digits, high half first: 0x3F gives "3f". std::random_device
// fills the bytes again, one draw for each, when getentropy fails.
std::string NewId() {
    unsigned char bytes[16];
    if (getentropy(bytes, sizeof bytes) != 0) {
        std::random_device device;
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char byte : bytes) {
        id.push_back(kHex[byte >> 4]);
        id.push_back(kHex[byte & 0x0F]);
    }
    return id;
}

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// The id travels in headers and addresses; anything but these characters means damage.
bool IsValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength)
        return false;
    for (char c : id) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// The id is returned even when the write fails, so the caller still has one for this run. Trim
// takes the added newline off at the next read.
std::string Keep(const fs::path& path) {
    std::string id = NewId();
    std::string error;
    if (!DurableFile::Replace(path, id + "\n", error))
        Log::Error(Format("Cannot keep the device id in {0}: {1}; it holds for this run only",
                          path.string(), error));
    return id;
}

// Writes a new id only when the file is missing, or was damaged and has been moved aside. If it
// cannot be read or moved, NewId is used without saving, and Keep never replaces what is at the
// path.
std::string LoadOrCreate(const fs::path& path) {
    FileReader::Result read = FileReader::Read(path);
    if (read.status == FileReader::Status::Missing)
        return Keep(path);
    // Unreadable, or not a file at all (a folder or a FIFO is never moved aside as if it were
    // damaged).
    if (!read.ok()) {
        Log::Error(
            Format("Cannot read the device id file {0}: {1}; a new id holds for this run only",
                   path.string(), read.reason));
        return NewId();
    }
    std::string_view id = Trim(read.contents);
    // Trim's result is a view into read.contents, so the id is copied before that buffer is
    // destroyed.
    if (IsValidId(id))
        return std::string(id);
    fs::path keptAs;
    std::string error;
    if (!DurableFile::KeepAside(path, keptAs, error)) {
        Log::Error(
            Format("The device id file {0} is damaged and cannot be moved aside: {1}; a new "
                   "id holds for this run only",
                   path.string(), error));
        return NewId();
    }
    Log::Warning(Format("The device id file {0} was damaged; kept aside as {1}, a new id is made",
                        path.string(), keptAs.string()));
    return Keep(path);
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string DeviceInfo::DeviceUniqueIdentifier() {
    State& state = GetState();
    // An id that could not be saved is cached too, which is what makes it hold for the run.
    if (state.deviceId.empty())
        state.deviceId = LoadOrCreate(DeviceIdPath());
    return state.deviceId;
}

std::string DeviceInfo::ApplicationVersion() {
    return PANCAKE_VERSION;
}

std::string DeviceInfo::ApplicationIdentifier() {
    return GetState().applicationIdentifier;
}

std::string DeviceInfo::SystemLanguage() {
    // The first variable that is set decides, as in the C library's message lookup.
    std::string_view locale = GetState().language;
    // An empty variable counts as unset, but one that names no language still ends the search:
    // LC_ALL=C with LANG=ru_RU gives "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!locale.empty())
            break;
        if (const char* value = std::getenv(name); value && *value)
            locale = value;
    }
    // "ru_RU.UTF-8", "uk_UA@euro", "be-BY", "de"
    size_t end = locale.find_first_of("_.@-");
    // "ru_RU.UTF-8" is cut at index 2 to "ru"; "C.UTF-8" becomes "C" and fails the length test
    // below. Without a separator, end is npos and the whole text is kept.
    std::string_view language = locale.substr(0, end);
    if (language.size() != 2 || !IsLetter(language[0]) || !IsLetter(language[1]))
        return "en";
    std::string code(language);
    for (char& c : code)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return code;
}

void DeviceInfo::Configure(const Settings& settings) {
    SetApplicationIdentifier(settings.GetString("appIdentifier", kDefaultApplicationIdentifier));
    // The path and the language keep their present values when the setting is absent, whereas the
    // identifier above goes back to its default.
    if (settings.Has("deviceIdPath"))
        SetDeviceIdPath(settings.GetString("deviceIdPath"));
    if (settings.Has("language"))
        SetLanguage(settings.GetString("language"));
}

void DeviceInfo::SetLanguage(std::string code) {
    GetState().language = std::move(code);
}

void DeviceInfo::SetApplicationIdentifier(std::string identifier) {
    GetState().applicationIdentifier =
        identifier.empty() ? std::string(kDefaultApplicationIdentifier) : std::move(identifier);
}

void DeviceInfo::SetDeviceIdPath(fs::path path) {
    State& state = GetState();
    state.deviceIdPath = std::move(path);
    state.deviceId.clear();
}

fs::path DeviceInfo::DeviceIdPath() {
    const State& state = GetState();
    return state.deviceIdPath.empty() ? DefaultDeviceIdPath() : state.deviceIdPath;
}

fs::path DeviceInfo::DefaultDeviceIdPath() {
    return Preferences::DefaultPath().parent_path() / "device-id";
}

void DeviceInfo::Reset() {
    GetState() = State{};
}

}  // namespace engine
