/*
 * Keeps one GL texture per texture id and brings it up to date on upload or on first use.
 * UploadTexture chooses between allocating the whole image and sending some rows, and Bind uploads
 * a texture it does not know before setting its sampling state. Both work through the same map
 * entries, which remember the size and the last parameters so that repeated GL calls can be
 * skipped.
 */
#include "engine/backend/GlTextureCache.h"

#include "engine/render/Texture2D.h"

namespace engine::backend {

GlTextureCache::~GlTextureCache() {
    for (const auto& [id, entry] : textures_)
        gl_.DeleteTextures(1, &entry.name);
}

void GlTextureCache::UploadTexture(const Texture2D& texture, int firstRow, int rowCount) {
    // An unknown id gets an empty entry here; its name of 0 leads to the full upload below.
    Entry& entry = textures_[texture.textureId()];
    const auto rowPixels = static_cast<size_t>(texture.width());
    const auto* rows = texture.pixels().data() + static_cast<size_t>(firstRow) * rowPixels;
    // Three rows of a texture 256 wide make 3 * 256 * 4 = 3072 bytes.
    const uint64_t bytes = static_cast<uint64_t>(rowCount) * rowPixels * sizeof(Color32);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A changed size needs new storage, so the whole image is sent whatever rows were asked for.
    // The GL name stays, and with it the parameters already set.
    if (entry.name == 0 || entry.width != texture.width() || entry.height != texture.height()) {
        if (entry.name == 0)
            gl_.GenTextures(1, &entry.name);
        gl_.BindTexture(GL_TEXTURE_2D, entry.name);
        entry.width = texture.width();
        entry.height = texture.height();
        // Row 0 is the bottom row in both, so the buffer goes up as it is.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, texture.pixels().data());
        fullImageBytes_ += static_cast<uint64_t>(texture.pixels().size()) * sizeof(Color32);
    } else {
        gl_.BindTexture(GL_TEXTURE_2D, entry.name);
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.width(), rowCount, GL_RGBA,
                          GL_UNSIGNED_BYTE, rows);
        subImageBytes_ += bytes;
    }
    // The smaller levels derive from level 0, so they are rebuilt even after a partial upload.
    if (texture.mipmaps())
        gl_.GenerateMipmap(GL_TEXTURE_2D);
}

void GlTextureCache::ReleaseTexture(uint64_t textureId) {
    auto found = textures_.find(textureId);
    if (found == textures_.end())
        return;
    gl_.DeleteTextures(1, &found->second.name);
    textures_.erase(found);
}

void GlTextureCache::Bind(Texture2D& texture) {
    auto found = textures_.find(texture.textureId());
    if (found == textures_.end()) {
        // Apply works through the current device. When that is another one, the pixels are
        // uploaded here directly.
        if (IGraphicsDevice::Current().get() == this)
            texture.Apply();
        else
            UploadTexture(texture, 0, texture.height());
        found = textures_.find(texture.textureId());
    }
    Entry& entry = found->second;
    gl_.BindTexture(GL_TEXTURE_2D, entry.name);
    const bool point = texture.filterMode() == FilterMode::Point;
    const GLint mag = point ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    // Only minification can use mipmaps; the magnification filter has no such modes.
    if (texture.mipmaps())
        min = point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    GLint wrap = GL_REPEAT;
    if (texture.wrapMode() == TextureWrapMode::Clamp)
        wrap = GL_CLAMP_TO_EDGE;
    else if (texture.wrapMode() == TextureWrapMode::Mirror)
        wrap = GL_MIRRORED_REPEAT;
    // Entries start at 0, which is no GL filter or wrap value, so the first bind sets everything.
    // That matters because GL's default minification filter expects mipmaps, and a texture without
    // them would be incomplete.
    if (entry.minFilter != min || entry.magFilter != mag) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        entry.minFilter = min;
        entry.magFilter = mag;
    }
    if (entry.wrap != wrap) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        entry.wrap = wrap;
    }
}

}  // namespace engine::backend
