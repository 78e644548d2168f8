/*
 * Passes frame pacing and quit requests on to the current World, and opens web addresses through a
 * replaceable opener function. OpenURL checks the address first and only then calls whatever
 * InstalledOpener holds, so an address that fails the check never reaches an opener. SetUrlOpener
 * and UrlOpenerScope both change that one process-wide function.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SystemOpener.h"

namespace engine {

int Application::targetFrameRate() {
    return World::Current().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    World::Current().targetFrameRate = framesPerSecond;
}
void Application::Quit() {
    World::Current().quitRequested = true;
}
bool Application::quitRequested() {
    return World::Current().quitRequested;
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // Only the text is lower-cased, so the prefix must be lower case already. The size test keeps
    // std::equal from reading past the end of a shorter text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == wanted;
           });
}

// A control character would cut the argument short or smuggle a line into the opener's log.
bool IsOpenableAddress(std::string_view url) {
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size())
            return true;
    return false;
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        Log::Warning(Format("Refused to open '{0}': only http and https addresses are opened",
                            std::string(url)));
        return false;
    }
    return InstalledOpener()({kSystemOpener, std::string(url)});
}

bool Application::LogOpener(const std::vector<std::string>& arguments) {
    Log::Info("Open URL " + (arguments.size() > 1 ? arguments.back() : std::string()));
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
    InstalledOpener() = opener ? std::move(opener) : UrlOpener(&Application::SpawnOpener);
}

Application::UrlOpener& Application::InstalledOpener() {
    static UrlOpener opener = &Application::SpawnOpener;
    return opener;
}

// The current opener is copied before SetUrlOpener replaces it. Nested scopes must end in reverse
// order, or the wrong opener is left installed.
Application::UrlOpenerScope::UrlOpenerScope(UrlOpener opener) : previous_(InstalledOpener()) {
    SetUrlOpener(std::move(opener));
}

Application::UrlOpenerScope::~UrlOpenerScope() {
    InstalledOpener() = std::move(previous_);
}

int QualitySettings::vSyncCount() {
    return World::Current().vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    World::Current().vSyncCount = count;
}

}  // namespace engine
