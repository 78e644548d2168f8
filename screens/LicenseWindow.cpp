/*
 * Holds the player at the agreement until the toggle is on: each flip enables or disables Play and
 * recolours its label, and Play records the agreement and opens the order screen.
 */
#include "screens/LicenseWindow.h"

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "base/extensions/Extensions.h"
#include "engine/platform/Application.h"
#include "profile/Storage.h"

using BaseModule::Extensions::Extensions;
using BaseModule::Tools::WindowType;

void LicenseWindow::Awake() {
    Window::Awake();
    if (engine::Button* play = playButton.Get())
        _playClick = play->onClick.Subscribe([this] { PlayButtonOnClick(); });
    if (engine::Toggle* toggle = licenseToggle.Get())
        _toggleChanged =
            toggle->onValueChanged.Subscribe([this](bool value) { LicenseToggleOnChanged(value); });
    if (auto* link = showLicenseAgreement.Get())
        _linkClick =
            link->onClick.Subscribe([this] { engine::Application::OpenURL(AgreementUrl); });
}

// Leaves out the base version; the starting state comes from the template.
void LicenseWindow::Show(const std::any&) {}

// Runs on changes only, so toggle and Play must already agree in the template.
void LicenseWindow::LicenseToggleOnChanged(bool value) {
    engine::Button* play = playButton.Get();
    if (!play)
        return;
    play->interactable = value;
    Extensions::SetTextColor(*play, value ? activeColor : inactiveColor);
}

void LicenseWindow::PlayButtonOnClick() {
    // Stored before the next screen opens, and even without a window manager.
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    if (BaseModule::Windows::WindowsManager* manager = windowsManager.Get())
        manager->OpenWindow(static_cast<int>(WindowType::Order));
}
