#include "content/ApplicationScene.h"

#include <string>

#include "ads/AdPlacements.h"
#include "ads/AdsManager.h"
#include "app/ApplicationController.h"
#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "engine/platform/DeviceInfo.h"
#include "statistics/Statistic.h"

namespace content {

using BaseModule::Tools::WindowType;
using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;

namespace {

struct WindowSetUp {
    WindowType id;
    const char* name;
    bool isPopup;
    bool stayInStack;
};

// The pour screen stays hidden under the bake screen and the order screen under the store;
// every other screen is closed by the one opened after it.
constexpr WindowSetUp kWindows[] = {
    {WindowType::License, "License", false, false},
    {WindowType::Game, "Game", false, true},
    {WindowType::Result, "Result", false, false},
    {WindowType::Order, "Order", false, true},
    {WindowType::Bake, "Bake", false, false},
    {WindowType::Store, "Store", true, true},
    {WindowType::UnlockPan, "UnlockPan", false, false},
    {WindowType::UnlockDecor, "UnlockDecor", false, false},
    {WindowType::Serve, "Serve", false, false},
    {WindowType::Progress, "Progress", false, false},
};

}  // namespace

void BuildApplicationScene(engine::World& world, const engine::Settings& settings,
                           SceneAssets& assets) {
    std::vector<engine::Ref<Window>> windows;
    for (const WindowSetUp& setUp : kWindows) {
        auto windowTemplate = engine::CreateTemplate(std::string(setUp.name) + " window");
        auto& window = windowTemplate->AddComponent<Window>();
        window.id = static_cast<int>(setUp.id);
        window.isPopup = setUp.isPopup;
        window.stayInStack = setUp.stayInStack;
        windows.emplace_back(window);
        assets.templates.push_back(std::move(windowTemplate));
    }

    // Statistics first: it reports the focus the device gives at start.
    world.CreateObject("Statistics")
        .AddComponentWith<Statistics::Statistic>([&](Statistics::Statistic& statistic) {
            statistic.metricsEnabled = true;
            statistic.attributionEnabled = true;
            statistic.attributionDevKey = settings.GetString("attributionDevKey");
            statistic.applicationIdentifier = engine::DeviceInfo::ApplicationIdentifier();
        });

    world.CreateObject("Ads").AddComponentWith<AdsModule::AdsManager>(
        [&](AdsModule::AdsManager& ads) {
            ads.velmoraToken = settings.GetString("velmoraToken");
            ads.velmoraAppId = settings.GetInt("velmoraAppId");
            using AdsModule::AdPlacements;
            ads.placementIds = {AdPlacements::X3RewardPlacement,
                                AdPlacements::TakePanRewardPlacement,
                                AdPlacements::TakeDecorationRewardPlacement,
                                AdPlacements::UnlockTopping1RewardPlacement,
                                AdPlacements::UnlockTopping2RewardPlacement};
        });

    auto& manager =
        world.CreateObject("Windows").AddComponentWith<WindowsManager>([&](WindowsManager& m) {
            m.windows = windows;
            m.canExit = settings.GetBool("canExit", true);
        });
    world.CreateObject("Application")
        .AddComponentWith<ApplicationController>([&](ApplicationController& controller) {
            controller.frameRate = settings.GetInt("frameRate", 60);
            controller.windowsManager = manager;
        });
}

}  // namespace content
