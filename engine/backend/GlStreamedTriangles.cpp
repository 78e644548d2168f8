/*
 * Streams vertices through one buffer used as a ring and draws them as triangles. The constructor
 * records the vertex layout once; Draw then only picks a free range, fills it and draws from it,
 * with capacity_ and next_ counted in vertices and turned into bytes by the stride.
 */
#include "engine/backend/GlStreamedTriangles.h"

#include <algorithm>
#include <utility>

#include "engine/backend/GlShader.h"

namespace engine::backend {

namespace {
// Vertices a buffer holds at first: a few frames of the busiest screen's 2D pass.
constexpr size_t kFirstCapacity = 16384;
}  // namespace

GlStreamedTriangles::GlStreamedTriangles(const GlFunctions& gl, int positionSize, size_t stride,
                                         size_t texCoordOffset, size_t colorOffset)
    : gl_(gl), stride_(stride) {
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.BindVertexArray(vao_);
    // Must be bound before the attribute pointers are set, since each of them records the buffer
    // bound at that moment.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto size = static_cast<GLsizei>(stride);
    gl_.EnableVertexAttribArray(kPosition);
    gl_.VertexAttribPointer(kPosition, positionSize, GL_FLOAT, GL_FALSE, size, nullptr);
    gl_.EnableVertexAttribArray(kTexCoord);
    gl_.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, size,
                            reinterpret_cast<const void*>(texCoordOffset));
    gl_.EnableVertexAttribArray(kColor);
    gl_.VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, size,
                            reinterpret_cast<const void*>(colorOffset));
    gl_.BindVertexArray(0);
}

// Zeroing the source's names keeps its destructor from deleting the objects that now belong here.
GlStreamedTriangles::GlStreamedTriangles(GlStreamedTriangles&& other) noexcept
    : gl_(other.gl_),
      vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      stride_(other.stride_),
      capacity_(other.capacity_),
      next_(other.next_) {}

GlStreamedTriangles::~GlStreamedTriangles() {
    if (vbo_)
        gl_.DeleteBuffers(1, &vbo_);
    if (vao_)
        gl_.DeleteVertexArrays(1, &vao_);
}

void GlStreamedTriangles::Draw(const void* vertices, size_t count) {
    if (count == 0)
        return;
    gl_.BindVertexArray(vao_);
    // The vertex array does not remember this binding, and the uploads below need it.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (count > capacity_) {
        // A first draw of 100 vertices allocates 16384; one of 20000 allocates 40000. The new
        // storage starts empty, so writing restarts at 0.
        capacity_ = std::max(count * 2, kFirstCapacity);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * stride_), nullptr,
                       GL_STREAM_DRAW);
        next_ = 0;
    } else if (next_ + count > capacity_) {
        // With 16384 held and next_ at 16000, 600 more would end at 16600, so they go to the
        // front; 384 would still fit exactly.
        next_ = 0;
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(next_ * stride_),
                      static_cast<GLsizeiptr>(count * stride_), vertices);
    gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(next_), static_cast<GLsizei>(count));
    next_ += count;
    gl_.BindVertexArray(0);
}

}  // namespace engine::backend
