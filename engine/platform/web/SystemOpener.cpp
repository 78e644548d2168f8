#include <emscripten.h>

#include "engine/platform/Application.h"
#include "engine/platform/SystemOpener.h"

namespace engine {

const char* const kSystemOpener = "window.open";

// A new tab, cut off from this page; the address is checked by OpenURL already.
bool Application::SpawnOpener(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2)
        return false;
    return EM_ASM_INT(
               { return window.open(UTF8ToString($0), "_blank", "noopener") != = null ? 1 : 0; },
               arguments.back().c_str()) != 0;
}

}  // namespace engine
