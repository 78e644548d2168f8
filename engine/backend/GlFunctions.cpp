/*
 * Looks up the GL entry points by name and returns them as one table of function pointers. Load
 * expands the function list once to fill the table and, without NDEBUG, again to swap the pointers
 * for checked forwarders with the same signatures. The forwarders keep the real pointers in static
 * storage, so a later Load replaces them for tables made earlier too.
 */
#include "engine/backend/GlFunctions.h"

#include <SDL2/SDL_video.h>

#include <type_traits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine::backend {

#ifndef NDEBUG
namespace {

// Debug builds call every entry point but glGetError through a check that reads glGetError
// after it and logs the call that failed.
enum class Entry {
#define PANCAKE_GL_ENTRY(name) name,
    PANCAKE_GL_FUNCTIONS(PANCAKE_GL_ENTRY)
#undef PANCAKE_GL_ENTRY
};

// Stays unwrapped, because Check itself calls it. Load sets it while wrapping the list, before a
// caller can reach any forwarder.
decltype(&glGetError) getError = nullptr;

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "an unknown error";
    }
}

// The entry is a parameter so that functions of one signature, such as glEnable and glDisable, get
// separate static slots.
template <Entry entry, class Function>
struct Checked;

template <Entry entry, class Result, class... Args>
struct Checked<entry, Result (*)(Args...)> {
    static inline Result (*real)(Args...) = nullptr;
    static inline const char* name = nullptr;

    static Result Call(Args... args) {
        if constexpr (std::is_void_v<Result>) {
            real(args...);
            Check();
        } else {
            Result result = real(args...);
            Check();
            return result;
        }
    }

    static void Check() {
        // A driver keeps one flag per kind of error; a few reads clear them all.
        for (int i = 0; i < 8; ++i) {
            // The loop ends at the first GL_NO_ERROR; its bound keeps an error that is reported
            // without end from hanging the call.
            const GLenum error = getError();
            if (error == GL_NO_ERROR)
                return;
            Log::Error(Format("GL error {0} after {1}", ErrorName(error), name));
        }
    }
};

template <Entry entry, class Function>
void Wrap(Function& slot, const char* name) {
    if constexpr (entry == Entry::GetError) {
        getError = slot;
    } else {
        using Check = Checked<entry, Function>;
        Check::real = slot;
        Check::name = name;
        slot = &Check::Call;
    }
}

}  // namespace
#endif

std::optional<GlFunctions> GlFunctions::Load(std::string& missing) {
    GlFunctions gl;
// For Clear this fills gl.Clear from "glClear". The first null pointer ends Load before any
// wrapping, so a failed Load leaves the forwarders' pointers as they were.
#define PANCAKE_GL_LOAD(name)                                                         \
    gl.name = reinterpret_cast<decltype(gl.name)>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!gl.name) {                                                                   \
        missing = "gl" #name;                                                         \
        return std::nullopt;                                                          \
    }
    PANCAKE_GL_FUNCTIONS(PANCAKE_GL_LOAD)
#undef PANCAKE_GL_LOAD
#ifndef NDEBUG
#define PANCAKE_GL_WRAP(name) Wrap<Entry::name>(gl.name, "gl" #name);
    PANCAKE_GL_FUNCTIONS(PANCAKE_GL_WRAP)
#undef PANCAKE_GL_WRAP
#endif
    return gl;
}

}  // namespace engine::backend
