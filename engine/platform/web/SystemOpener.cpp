#include <emscripten.h>

#include "engine/platform/Application.h"
#include "engine/platform/SystemOpener.h"

namespace engine {

const char* const kSystemOpener = "window.open";

// A new tab, cut off from this page; OpenURL has checked the address. With "noopener" the
// browser answers no window either way, so a blocked pop-up cannot be told from an opened one.
bool Application::SpawnOpener(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2)
        return false;
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, arguments.back().c_str());
    return true;
}

}  // namespace engine
