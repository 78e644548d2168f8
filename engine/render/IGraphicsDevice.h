#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Texture2D;

// Where textures go when they are applied. The headless build has no device: textures keep
// their pixels and count their uploads. A real backend installs one and mirrors the pixels on
// the GPU, so textures never need to know the graphics API.
class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    // Rows firstRow .. firstRow + rowCount - 1 of texture.pixels() changed since this device last
    // saw the texture. The first upload of a texture to a device carries every row. Sampling
    // settings (filter, wrap) are read from the texture when it is drawn.
    virtual void UploadTexture(const Texture2D& texture, int firstRow, int rowCount) = 0;
    // The texture with this id has gone; free whatever the device holds for it.
    virtual void ReleaseTexture(uint64_t textureId) = 0;

    // The device that Apply uploads to; empty when headless.
    static std::shared_ptr<IGraphicsDevice> Current();
    static void SetCurrent(std::shared_ptr<IGraphicsDevice> device);
};

}  // namespace engine
