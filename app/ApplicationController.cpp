/*
 * Applies the frame settings, then opens the first window: the order screen if storage says the
 * licence agreement was shown, otherwise the licence screen.
 */
#include "app/ApplicationController.h"

#include "app/WindowType.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "profile/Storage.h"

using BaseModule::Tools::WindowType;

void ApplicationController::Awake() {
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(frameRate);
    WindowType first = BaseModule::Tools::Storage::LicenseAgreementWasShown() ? WindowType::Order
                                                                              : WindowType::License;
    // Checked after the frame settings, so those apply even without a manager.
    if (!windowsManager) {
        engine::Log::Error("ApplicationController has no windows manager");
        return;
    }
    windowsManager->OpenWindow(static_cast<int>(first));
}
