#pragma once

#include <GLES3/gl3.h>

#include <optional>
#include <string>

namespace engine::backend {

// Every OpenGL ES 3.0 entry point the backend calls.
#define PANCAKE_GL_FUNCTIONS(X) \
    X(ActiveTexture)            \
    X(AttachShader)             \
    X(BindAttribLocation)       \
    X(BindBuffer)               \
    X(BindTexture)              \
    X(BindVertexArray)          \
    X(BlendFuncSeparate)        \
    X(BufferData)               \
    X(BufferSubData)            \
    X(Clear)                    \
    X(ClearColor)               \
    X(ClearDepthf)              \
    X(CompileShader)            \
    X(CreateProgram)            \
    X(CreateShader)             \
    X(DeleteBuffers)            \
    X(DeleteProgram)            \
    X(DeleteShader)             \
    X(DeleteTextures)           \
    X(DeleteVertexArrays)       \
    X(DepthFunc)                \
    X(DepthMask)                \
    X(Disable)                  \
    X(DrawArrays)               \
    X(DrawElements)             \
    X(Enable)                   \
    X(EnableVertexAttribArray)  \
    X(Finish)                   \
    X(GenBuffers)               \
    X(GenTextures)              \
    X(GenVertexArrays)          \
    X(GenerateMipmap)           \
    X(GetError)                 \
    X(GetProgramInfoLog)        \
    X(GetProgramiv)             \
    X(GetShaderInfoLog)         \
    X(GetShaderiv)              \
    X(GetString)                \
    X(GetUniformLocation)       \
    X(LinkProgram)              \
    X(PixelStorei)              \
    X(ReadPixels)               \
    X(Scissor)                  \
    X(ShaderSource)             \
    X(TexImage2D)               \
    X(TexParameteri)            \
    X(TexSubImage2D)            \
    X(Uniform1i)                \
    X(Uniform2f)                \
    X(Uniform4f)                \
    X(UniformMatrix4fv)         \
    X(UseProgram)               \
    X(VertexAttribPointer)      \
    X(Viewport)

// The entry points, looked up through SDL in the context that is current when Load runs. In
// debug builds each call (of all but glGetError) that leaves an error logs
// "GL error <name> after gl<Call>".
struct GlFunctions {
// decltype takes the pointer type from the prototype in gl3.h without calling or linking the
// function, so a name the header lacks fails to compile. Members are null until Load fills them.
#define PANCAKE_GL_MEMBER(name) decltype(&gl##name) name = nullptr;
    PANCAKE_GL_FUNCTIONS(PANCAKE_GL_MEMBER)
#undef PANCAKE_GL_MEMBER

    // Empty, with the first missing name in `missing`, when the driver lacks one.
    static std::optional<GlFunctions> Load(std::string& missing);
};

}  // namespace engine::backend
