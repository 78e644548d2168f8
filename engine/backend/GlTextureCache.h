#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/backend/GlFunctions.h"
#include "engine/render/IGraphicsDevice.h"

namespace engine {
class Texture2D;
}

namespace engine::backend {

// The GPU copies of the textures: the graphics device a window installs. The first upload of
// a texture allocates it whole; later ones send only the changed rows with glTexSubImage2D.
// The GL context must be current whenever it is called and when it goes.
class GlTextureCache : public IGraphicsDevice {
public:
    explicit GlTextureCache(const GlFunctions& gl) : gl_(gl) {}
    ~GlTextureCache() override;
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    void UploadTexture(const Texture2D& texture, int firstRow, int rowCount) override;
    void ReleaseTexture(uint64_t textureId) override;

    // Binds `texture` to the active unit with its sampling settings. A texture this device has
    // never seen is applied first; one it holds is drawn as last applied.
    void Bind(Texture2D& texture);

    // Bytes sent with glTexSubImage2D and with glTexImage2D since the cache was made.
    uint64_t subImageBytes() const { return subImageBytes_; }
    uint64_t fullImageBytes() const { return fullImageBytes_; }

private:
    struct Entry {
        GLuint name = 0;
        int width = 0;
        int height = 0;
        // What was last set on the GL texture, to skip repeating it.
        GLint minFilter = 0;
        GLint magFilter = 0;
        GLint wrap = 0;
    };

    const GlFunctions& gl_;
    std::unordered_map<uint64_t, Entry> textures_;
    uint64_t subImageBytes_ = 0;
    uint64_t fullImageBytes_ = 0;
};

}  // namespace engine::backend
