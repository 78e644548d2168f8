/*
 * Provides the fixture for localization tests. The constructor points the engine's resource root
 * at a temporary folder, writes an English and a Russian table there and sets the device language
 * to English; the destructor restores the root and device settings, which are shared by the whole
 * process. A test changes the language or the tables first and then calls CreateManager, because
 * the manager reads its table when it is created.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "base/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Resources.h"
#include "support/WorldFixture.h"
#include "tests/engine/storage/TempDir.h"

namespace localization_test {

// A world whose assets folder is a fresh temporary one holding the two tables below, on a
// device set to English unless a test says otherwise.
class LocalizationTest : public testing_support::WorldTest {
protected:
    // Five entries, three of them only here. "coins" needs an argument, "braces" mixes doubled
    // braces with a placeholder, and "broken" has a lone brace that cannot be formatted.
    static constexpr const char* kEnglish = R"({"items": [
        {"key": "play", "value": "Play"},
        {"key": "coins", "value": "{0} coins"},
        {"key": "greeting", "value": "hello there"},
        {"key": "braces", "value": "{{literal}} {0}"},
        {"key": "broken", "value": "a { b"}
    ]})";
    static constexpr const char* kRussian = R"({"items": [
        {"key": "play", "value": "Играть"},
        {"key": "greeting", "value": "привет"}
    ]})";

    // The old root is read in the initializer list, before the body replaces it.
    LocalizationTest() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(dir.Path());
        std::filesystem::create_directories(dir / "Localization");
        WriteTable("localizedText_en", kEnglish);
        WriteTable("localizedText_ru", kRussian);
        engine::DeviceInfo::Reset();
        engine::DeviceInfo::SetLanguage("en");
    }
    ~LocalizationTest() override {
        engine::DeviceInfo::Reset();
        // Members are destroyed after this body, so the root no longer points into the temporary
        // folder when the folder goes.
        engine::Resources::SetRoot(previousRoot_);
    }

    void WriteTable(const std::string& name, const std::string& text) {
        // Replaces an existing table of that name. The stream is a temporary, so the file is
        // flushed and closed by the end of the statement and can be read straight away.
        std::ofstream(dir / ("Localization/" + name + ".json"), std::ios::binary) << text;
    }
    void RemoveTable(const std::string& name) {
        std::filesystem::remove(dir / ("Localization/" + name + ".json"));
    }

    BaseModule::Localization::LocalizationManager& CreateManager() {
        return world.CreateObject("Localization")
            .AddComponent<BaseModule::Localization::LocalizationManager>();
    }
    void DestroyManager() {
        // Does nothing without a manager. Destruction is immediate so that a test can create the
        // next manager without stepping the world.
        if (auto* manager = BaseModule::Localization::LocalizationManager::Instance())
            engine::DestroyImmediate(manager->gameObject());
    }

    storage_testing::TempDir dir;

private:
    std::filesystem::path previousRoot_;
};

}  // namespace localization_test
