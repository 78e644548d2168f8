#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DisplayText.h"
#include "engine/core/Ref.h"
#include "engine/text/SystemLanguage.h"

namespace BaseModule::Localization {

// The game's texts in the device language: Russian for Russian, Ukrainian and Belarusian
// devices, English for all others. The first manager created registers itself, loads its table
// at once and lives across scene loads; a later one removes its object.
class LocalizationManager : public engine::Behaviour {
public:
    static constexpr const char* LocalizeFileNameRu = "localizedText_ru";
    static constexpr const char* LocalizeFileNameEn = "localizedText_en";

    LocalizationManager() = default;
    // A copy starts without a table: it loads its own when it is created.
    LocalizationManager(const LocalizationManager& other) : engine::Behaviour(other) {}

    static LocalizationManager* Instance() { return _instance.Get(); }

    // False until a manager has been created.
    static bool HasLocalizedValue(std::string_view key);
    // The text of the key with "{0}", "{1}"... filled from `values`; for a missing key or a
    // text that does not fit the values, "Text with key {0} not found, args={1}".
    template <class... Args>
    static std::string GetLocalizedValue(std::string_view key, const Args&... values) {
        const std::vector<std::string> texts{engine::DisplayText::Of(values)...};
        return GetLocalizedValueOf(key, texts);
    }
    static std::string GetLocalizedValueOf(std::string_view key,
                                           std::span<const std::string> values);

    // The device language the table was chosen by, as read when this manager was created.
    engine::SystemLanguage Language() const { return _language; }
    // The resource name of the table it loaded.
    const std::string& FileName() const { return _fileName; }

    // The table a device language reads.
    static const char* FileNameFor(engine::SystemLanguage language);

protected:
    void Awake() override;

private:
    void LoadTable(const std::string& fileName);

    std::map<std::string, std::string, std::less<>> _localizedText;
    engine::SystemLanguage _language = engine::SystemLanguage::Unknown;
    std::string _fileName;

    static inline engine::Ref<LocalizationManager> _instance;
};

}  // namespace BaseModule::Localization
