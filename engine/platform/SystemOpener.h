#pragma once

// Internal to engine/platform: how the platform opens a web address in a browser.

namespace engine {

// The first argument Application::OpenURL hands the opener, before the address: the program
// that Application::SpawnOpener starts on a desktop.
extern const char* const kSystemOpener;

}  // namespace engine
