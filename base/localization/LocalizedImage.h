#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/localization/ImageLocaleSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/SystemLanguage.h"
#include "engine/ui/Image.h"

namespace BaseModule::Localization {

// Puts the sprite of the device language on the image of its object when SetSprite is called;
// Russian stands in for a language without its own sprite.
class LocalizedImage : public engine::Behaviour {
public:
    LocalizedImage() = default;
    // A copy builds its own look-up when it starts.
    LocalizedImage(const LocalizedImage& other) : engine::Behaviour(other), images(other.images) {}

    // Editor-set; one entry per language.
    std::vector<ImageLocaleSettings> images;
    // Built from `images` when the component starts.
    std::map<engine::SystemLanguage, std::shared_ptr<engine::Sprite>> dict;
    engine::Ref<engine::Image> image;

    void SetSprite();

protected:
    void Start() override;

private:
    void Prepare();

    bool _prepared = false;
    bool _warned = false;
};

}  // namespace BaseModule::Localization
