#include "content/ApplicationScene.h"

#include <string>

#include "ads/AdPlacements.h"
#include "ads/AdsManager.h"
#include "app/WindowsManager.h"
#include "base/localization/LocalizationManager.h"
#include "base/tools/ResourceManager.h"
#include "content/ApplicationStart.h"
#include "content/kitchen/KitchenScene.h"
#include "content/windows/BakeWindowTemplate.h"
#include "content/windows/GameWindowTemplate.h"
#include "content/windows/LicenseWindowTemplate.h"
#include "content/windows/OrderWindowTemplate.h"
#include "content/windows/ProgressWindowTemplate.h"
#include "content/windows/ResultWindowTemplate.h"
#include "content/windows/ServeWindowTemplate.h"
#include "content/windows/StoreWindowTemplate.h"
#include "content/windows/UnlockWindowTemplates.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/KitchenSounds.h"
#include "statistics/Statistic.h"

namespace content {

using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;

namespace {

// In window id order. Only the order screen stays in the stack, below the store, which is a
// popup; every other screen is closed by the one opened after it, so no finished screen comes
// back when the one above it closes.
std::vector<engine::Ref<Window>> WindowTemplates(SceneAssets& assets,
                                                 const engine::Settings& settings) {
    return {
        LicenseWindowTemplate::Make(assets, settings.GetString("agreementUrl")),
        GameWindowTemplate::Make(assets),
        ResultWindowTemplate::Make(assets),
        OrderWindowTemplate::Make(assets),
        BakeWindowTemplate::Make(assets),
        StoreWindowTemplate::Make(assets),
        UnlockWindowTemplates::MakePan(assets),
        UnlockWindowTemplates::MakeDecoration(assets),
        ServeWindowTemplate::Make(assets),
        ProgressWindowTemplate::Make(assets),
    };
}

}  // namespace

void BuildApplicationScene(engine::World& world, const engine::Settings& settings,
                           SceneAssets& assets) {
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
    BuildGameScene(world, settings, assets);
}

void BuildGameScene(engine::World& world, const engine::Settings& settings, SceneAssets& assets) {
    // The sprites first: the templates below look theirs up as they are made.
    world.CreateObject("Resources")
        .AddComponentWith<BaseModule::Tools::ResourceManager>(
            [&](BaseModule::Tools::ResourceManager& registry) {
                registry.spites = assets.sprites;
            });
    world.CreateObject("Localization")
        .AddComponent<BaseModule::Localization::LocalizationManager>();

    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    world.CreateObject("Sounds").AddComponent<KitchenSounds>();

    KitchenScene::Build(world, assets);

    // The windows open on the canvas of the manager's object, laid out for 720 x 1280; the
    // camera fit chooses whether the scaler keeps the width or the height.
    std::vector<engine::Ref<Window>> windows = WindowTemplates(assets, settings);
    engine::GameObject& ui = world.CreateObject("Windows");
    ui.AddComponentWith<engine::CanvasScaler>([](engine::CanvasScaler& scaler) {
        scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({720, 1280});
    });
    ui.AddComponent<engine::Canvas>();
    auto& manager = ui.AddComponentWith<WindowsManager>([&](WindowsManager& m) {
        m.windows = windows;
        m.canExit = settings.GetBool("canExit", true);
    });
    world.CreateObject("Start").AddComponentWith<ApplicationStart>([&](ApplicationStart& start) {
        start.frameRate = settings.GetInt("frameRate", 60);
        start.windowsManager = manager;
    });
}

}  // namespace content
