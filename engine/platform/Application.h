#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Frame pacing and quitting, as the game sets them; the backend reads them back.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Ends the run after the current frame.
    static void Quit();
    static bool quitRequested();

    // Opens a web address in the desktop's browser. Only http and https addresses are
    // opened; anything else is refused with a warning and answers false. The address reaches
    // the opener as one argument, never through a shell.
    static bool OpenURL(std::string_view url);

    // Starts the opener from its argument vector ({"xdg-open", address}); answers whether it
    // started. The default is SpawnOpener; a run without a desktop installs LogOpener.
    using UrlOpener = std::function<bool(const std::vector<std::string>& arguments)>;
    static bool SpawnOpener(const std::vector<std::string>& arguments);
    static bool LogOpener(const std::vector<std::string>& arguments);
    // An empty opener puts back the default.
    static void SetUrlOpener(UrlOpener opener);

    // Installs an opener for its lifetime, then puts back the one it replaced.
    class UrlOpenerScope {
    public:
        explicit UrlOpenerScope(UrlOpener opener);
        ~UrlOpenerScope();
        UrlOpenerScope(const UrlOpenerScope&) = delete;
        UrlOpenerScope& operator=(const UrlOpenerScope&) = delete;

    private:
        UrlOpener previous_;
    };

private:
    static UrlOpener& InstalledOpener();
};

class QualitySettings {
public:
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace engine
