/*
 * Chooses one text table from the device language, loads it into memory and answers lookups by
 * key. Awake registers the manager, then reads the language and fills the table through LoadTable.
 * The static lookups reach that table through the registered instance, so they find nothing before
 * Awake has run. Load problems are logged rather than thrown and leave the table empty, after
 * which each lookup returns its fallback text.
 */
#include "base/localization/LocalizationManager.h"

#include "base/localization/LocalizedData.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/net/JsonMapper.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/LanguageCodes.h"
#include "engine/text/TextResources.h"

namespace BaseModule::Localization {

using engine::SystemLanguage;

namespace {

constexpr const char* kFolder = "Localization/";

}  // namespace

const char* LocalizationManager::FileNameFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Russian:
        case SystemLanguage::Ukrainian:
        case SystemLanguage::Belarusian:
            return LocalizeFileNameRu;
        default:
            // Also covers SystemLanguage::Unknown, so a table name is always returned.
            return LocalizeFileNameEn;
    }
}

// On creation rather than at the first frame: the first screen opens while the scene is built,
// and its labels look their texts up as they are created.
void LocalizationManager::Awake() {
    // A second manager leaves before touching _instance or loading anything, so the first one's
    // table stays in use. Its whole game object goes, not just this component.
    if (_instance) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = *this;
    engine::DontDestroyOnLoad(gameObject());
    _language = engine::LanguageCodes::FromCode(engine::DeviceInfo::SystemLanguage());
    LoadTable(FileNameFor(_language));
}

void LocalizationManager::LoadTable(const std::string& fileName) {
    // Emptied before anything can fail, so each early return below leaves no texts from a previous
    // table. _fileName is set even when the load then fails.
    _localizedText = {};
    _fileName = fileName;
    const engine::TextResources::LoadResult resource =
        engine::TextResources::Load(kFolder + fileName);
    if (resource.status != engine::TextResources::Status::Ok) {
        // An unreadable file logs two errors, the detailed cause and then the general message;
        // other failures log only the second.
        if (resource.status == engine::TextResources::Status::Unreadable)
            engine::Log::Error(engine::Format("Cannot read the localization file {0}: {1}",
                                              resource.file.string(), resource.error));
        engine::Log::Error("Cannot find localize file! " + fileName);
        return;
    }
    LocalizedData::LocalizationData data;
    const engine::JsonMapper::Result parsed = engine::JsonMapper::FromJson(resource.text, data);
    std::string problem = parsed ? std::string() : parsed.error;
    if (parsed && !data.valid)
        problem = "\"items\" is not an array";
    // Stops at the first bad item, since setting problem ends the loop; the reported index counts
    // from 0. All items are checked before any is stored, so a rejected file adds nothing.
    for (size_t i = 0; problem.empty() && i < data.items.size(); ++i)
        if (!data.items[i].valid)
            problem =
                engine::Format("item {0} is not an object with string members key and value", i);
    // A damaged table is no table: half of one would mix languages on screen.
    if (!problem.empty()) {
        engine::Log::Error(engine::Format("The localization file {0} is damaged: {1}",
                                          resource.file.string(), problem));
        engine::Log::Error("Cannot find localize file! " + fileName);
        return;
    }
    for (LocalizedData::LocalizationItem& item : data.items) {
        // The first occurrence of a key wins and later ones are skipped with a warning. The check
        // has to precede the emplace below, which moves the key out of the item.
        if (_localizedText.contains(item.key)) {
            engine::Log::Warning("Key " + item.key + " is already exist");
            continue;
        }
        _localizedText.emplace(std::move(item.key), std::move(item.value));
    }
    engine::Log::Info(engine::Format("Localization loaded {0} ({1} texts) for the language {2}",
                                     fileName, _localizedText.size(),
                                     engine::DeviceInfo::SystemLanguage()));
}

bool LocalizationManager::HasLocalizedValue(std::string_view key) {
    const LocalizationManager* manager = Instance();
    return manager && manager->_localizedText.find(key) != manager->_localizedText.end();
}

std::string LocalizationManager::GetLocalizedValueOf(std::string_view key,
                                                     std::span<const std::string> values) {
    // Joined up front because both the error log and the fallback text use it.
    const std::string joined = engine::CompositeFormat::Join(values, ",");
    if (HasLocalizedValue(key)) {
        // HasLocalizedValue has just confirmed both the instance and the key, so neither the
        // pointer nor the iterator needs another check.
        const std::string& text = Instance()->_localizedText.find(key)->second;
        engine::CompositeFormat::Result formatted = engine::CompositeFormat::Apply(text, values);
        if (formatted)
            return std::move(*formatted.text);
        engine::Log::Error("Localization exception " + std::string(key) + ", values=" + joined);
    }
    // Reached for a missing key and for a failed format alike. Key "gold" with values "5" and "7"
    // gives "Text with key gold not found, args=5,7".
    return "Text with key " + std::string(key) + " not found, args=" + joined;
}

}  // namespace BaseModule::Localization
