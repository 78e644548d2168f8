/*
 * Fills the function table by asking SDL for each listed entry point, and stops at the first one
 * not found.
 */
#include "engine/backend/GlFunctions.h"

#include <SDL2/SDL_video.h>

namespace engine::backend {

std::optional<GlFunctions> GlFunctions::Load(std::string& missing) {
    GlFunctions gl;
// The name is pasted after "gl": ActiveTexture is looked up as "glActiveTexture". The return
// inside the macro leaves Load itself.
#define PANCAKE_GL_LOAD(name)                                                         \
    gl.name = reinterpret_cast<decltype(gl.name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!gl.name) {                                                                   \
        missing = "gl" #name;                                                         \
        return std::nullopt;                                                          \
    }
    PANCAKE_GL_FUNCTIONS(PANCAKE_GL_LOAD)
#undef PANCAKE_GL_LOAD
    return gl;
}

}  // namespace engine::backend
