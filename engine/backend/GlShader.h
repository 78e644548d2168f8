#pragma once

#include <string_view>

#include "engine/backend/GlFunctions.h"

namespace engine::backend {

// Attribute slots every program of the backend shares.
enum GlAttribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

// A linked program from GLSL ES 3.00 sources. Throws std::runtime_error with the compiler's
// log when a stage does not compile or the program does not link.
class GlShader {
public:
    GlShader(const GlFunctions& gl, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void Use() const { gl_.UseProgram(program_); }
    GLint Uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

private:
    GLuint Compile(GLenum stage, std::string_view source);

    const GlFunctions& gl_;
    GLuint program_ = 0;
};

}  // namespace engine::backend
