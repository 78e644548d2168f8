#pragma once

#include <memory>

#include "engine/text/SystemLanguage.h"
#include "engine/ui/Sprite.h"

namespace BaseModule::Localization {

// The sprite an image shows for one device language.
struct ImageLocaleSettings {
    engine::SystemLanguage locale = engine::SystemLanguage::Unknown;
    std::shared_ptr<engine::Sprite> sprite;
};

}  // namespace BaseModule::Localization
