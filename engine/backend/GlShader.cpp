/*
 * Compiles two shader stages, links them into a program and turns a failure at any step into an
 * exception carrying the driver's log. The constructor calls Compile for each stage, fixes the
 * attribute slots and links; the stage objects are dropped once the link has run.
 */
#include "engine/backend/GlShader.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::backend {

GLuint GlShader::Compile(GLenum stage, std::string_view source) {
    GLuint shader = gl_.CreateShader(stage);
    const GLchar* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a null character.
    gl_.ShaderSource(shader, 1, &text, &length);
    gl_.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A longer log is cut to 1023 characters and its terminating null.
        std::vector<GLchar> log(1024);
        gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        gl_.DeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader: " + log.data());
    }
    return shader;
}

GlShader::GlShader(const GlFunctions& gl, std::string_view vertexSource,
                   std::string_view fragmentSource)
    : gl_(gl) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the vertex stage is freed
        // here.
        gl_.DeleteShader(vertex);
        throw;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vertex);
    gl_.AttachShader(program_, fragment);
    // Slots take effect at link time, so they are bound before it. Binding a name the sources do
    // not declare, such as "color" in the mesh shaders, is no error.
    gl_.BindAttribLocation(program_, kPosition, "position");
    gl_.BindAttribLocation(program_, kTexCoord, "texCoord");
    gl_.BindAttribLocation(program_, kColor, "color");
    gl_.LinkProgram(program_);
    // An attached shader is only marked for deletion and goes away with the program.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<GLchar> log(1024);
        gl_.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        gl_.DeleteProgram(program_);
        throw std::runtime_error(std::string("shader program: ") + log.data());
    }
}

GlShader::~GlShader() {
    gl_.DeleteProgram(program_);
}

}  // namespace engine::backend
