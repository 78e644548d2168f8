/*
 * Holds the one process-wide device that textures upload to, in a function-local static that stays
 * empty until SetCurrent installs a device.
 */
#include "engine/render/IGraphicsDevice.h"

namespace engine {

namespace {

std::shared_ptr<IGraphicsDevice>& CurrentDevice() {
    static std::shared_ptr<IGraphicsDevice> device;
    return device;
}

}  // namespace

std::shared_ptr<IGraphicsDevice> IGraphicsDevice::Current() {
    return CurrentDevice();
}

void IGraphicsDevice::SetCurrent(std::shared_ptr<IGraphicsDevice> device) {
    CurrentDevice() = std::move(device);
}

}  // namespace engine
