#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings;

// What the platform tells about the device and the application. Main thread only.
class DeviceInfo {
public:
    static constexpr const char* kDefaultApplicationIdentifier = "com.example.pancake";

    // A random id (32 lower-case hexadecimal digits) made on the first call and kept in
    // DeviceIdPath(), so it stays the same from run to run. A damaged file is kept aside and
    // replaced; when the file cannot be read or written the id holds for this run only. Either
    // is reported in the log.
    static std::string DeviceUniqueIdentifier();
    // The build's version string.
    static std::string ApplicationVersion();
    // The application's package name: the setting "appIdentifier", else the default above.
    static std::string ApplicationIdentifier();
    // The two-letter lower-case language code of the user's locale (LC_ALL, else LC_MESSAGES,
    // else LANG); "en" when none is set, for the "C"/"POSIX" locale, or when it names no
    // two-letter language.
    static std::string SystemLanguage();
    // A language chosen by the player's set-up (the setting "language", the --language
    // option) in place of the locale's, read the same way ("ru", "uk_UA"); empty goes back to
    // the locale.
    static void SetLanguage(std::string code);

    // Takes "appIdentifier", "deviceIdPath" and "language" from the application's settings.
    static void Configure(const Settings& settings);
    static void SetApplicationIdentifier(std::string identifier);
    // Where the device id is kept; changing it forgets the id read so far.
    static void SetDeviceIdPath(std::filesystem::path path);
    static std::filesystem::path DeviceIdPath();
    // "$XDG_DATA_HOME/pancake/device-id", else "~/.local/share/pancake/device-id".
    static std::filesystem::path DefaultDeviceIdPath();
    // Back to the defaults, with no id read yet.
    static void Reset();
};

}  // namespace engine
