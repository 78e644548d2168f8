#pragma once

#include <cstddef>

#include "engine/backend/GlFunctions.h"

namespace engine::backend {

// A vertex array and its buffer for triangles sent anew every frame. Each vertex holds a
// position, two texture coordinates and four colour channels, all floats, at the shader's
// attribute locations. The buffer lives as long as the pass: each draw writes its vertices
// after the last one's and starts over at the front when they no longer fit, so a steady frame
// neither reallocates the buffer nor overwrites vertices a draw in flight still reads; it only
// grows, to twice what it must hold, when one draw needs more than all of it.
class GlStreamedTriangles {
public:
    // For vertices of type `Vertex`: a position of `positionSize` floats first, then the
    // texture coordinates from `u` and the colour from `r`.
    template <class Vertex>
    static GlStreamedTriangles Of(const GlFunctions& gl, int positionSize) {
        return GlStreamedTriangles(gl, positionSize, sizeof(Vertex), offsetof(Vertex, u),
                                   offsetof(Vertex, r));
    }

    ~GlStreamedTriangles();
    GlStreamedTriangles(GlStreamedTriangles&& other) noexcept;
    GlStreamedTriangles(const GlStreamedTriangles&) = delete;
    GlStreamedTriangles& operator=(const GlStreamedTriangles&) = delete;
    GlStreamedTriangles& operator=(GlStreamedTriangles&&) = delete;

    // Uploads `count` vertices and draws them, three to a triangle.
    void Draw(const void* vertices, size_t count);

    // Vertices the buffer holds.
    size_t capacity() const { return capacity_; }

private:
    GlStreamedTriangles(const GlFunctions& gl, int positionSize, size_t stride,
                        size_t texCoordOffset, size_t colorOffset);

    const GlFunctions& gl_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    size_t stride_ = 0;
    size_t capacity_ = 0;  // in vertices
    size_t next_ = 0;      // where the next draw's vertices go
};

}  // namespace engine::backend
