/*
 * Looks a key up in LocalizationManager, upper-cases the text if asked and writes it to the
 * object's label; Awake does so for `key`.
 */
#include "base/localization/LocalizedText.h"

#include "base/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Text.h"

namespace BaseModule::Localization {

void LocalizedText::Awake() {
    SetText(key);
}

std::string LocalizedText::Cased(std::string text) const {
    if (!upperCase)
        return text;
    // Casing rules differ by language, hence the second argument: a Turkish i gets a dotted
    // capital.
    return engine::TextCase::ToUpper(text, engine::DeviceInfo::SystemLanguage());
}

void LocalizedText::SetText(std::string_view textKey) {
    if (!LocalizationManager::HasLocalizedValue(textKey))
        return;
    if (auto* label = GetComponent<engine::Text>())
        label->text = Cased(LocalizationManager::GetLocalizedValue(textKey));
}

void LocalizedText::Append(std::string_view value, std::string_view delimeter) {
    if (auto* label = GetComponent<engine::Text>()) {
        // Starts again from `key`, so a second Append replaces the first one's value instead of
        // adding to it.
        std::string text = Cased(LocalizationManager::GetLocalizedValue(key));
        text += delimeter;
        text += value;
        label->text = std::move(text);
    }
}

}  // namespace BaseModule::Localization
