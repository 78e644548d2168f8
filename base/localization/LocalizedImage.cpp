/*
 * Builds a language-to-sprite look-up once, on Start or on the first SetSprite, whichever comes
 * first. SetSprite then reads the device language, picks a sprite from the look-up and overrides
 * the one on the cached image.
 */
#include "base/localization/LocalizedImage.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/text/LanguageCodes.h"

namespace BaseModule::Localization {

using engine::SystemLanguage;

void LocalizedImage::Start() {
    Prepare();
}

void LocalizedImage::Prepare() {
    if (_prepared)
        return;
    // Later calls return at once, so edits to `images` after this point do not reach `dict`.
    _prepared = true;
    dict.clear();
    for (const ImageLocaleSettings& setting : images) {
        // emplace leaves an existing entry untouched, where operator[] would let the last
        // duplicate win.
        if (!dict.emplace(setting.locale, setting.sprite).second)
            engine::Log::Error(engine::Format(
                "LocalizedImage on {0} has two sprites for the language {1}; the first is used",
                gameObject().name(), static_cast<int>(setting.locale)));
    }
    image = GetComponent<engine::Image>();
}

void LocalizedImage::SetSprite() {
    // A screen may ask before this component's first frame.
    Prepare();
    const SystemLanguage language =
        engine::LanguageCodes::FromCode(engine::DeviceInfo::SystemLanguage());
    auto found = dict.find(language);
    if (found == dict.end())
        found = dict.find(SystemLanguage::Russian);
    if (found == dict.end()) {
        if (!_warned)
            engine::Log::Warning(engine::Format(
                "LocalizedImage on {0} has no sprite for the language {1} nor for Russian; the "
                "image keeps its sprite",
                gameObject().name(), engine::DeviceInfo::SystemLanguage()));
        // Screens may call this repeatedly; the flag limits the warning to one per component.
        _warned = true;
        return;
    }
    if (engine::Image* target = image.Get())
        target->overrideSprite = found->second;
}

}  // namespace BaseModule::Localization
