#pragma once

#include <any>
#include <string>

#include "app/Window.h"
#include "base/ui/UIClickHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle.h needs it complete

// The first-run screen: the player accepts the user agreement with a toggle, which enables
// Play; a link opens the agreement page in the browser. Play remembers the agreement and opens
// the order screen; this screen stays hidden in the stack.
class LicenseWindow : public BaseModule::Windows::Window {
public:
    // Editor-set. The agreement page, from the "agreementUrl" setting.
    std::string AgreementUrl;
    engine::Ref<engine::Button> playButton;     // not interactable in the template
    engine::Ref<engine::Toggle> licenseToggle;  // off in the template
    engine::Ref<BaseModule::Tools::UI::UIClickHandler> showLicenseAgreement;
    // Play's label while it is enabled and disabled.
    engine::Color activeColor = engine::Color::white();
    engine::Color inactiveColor = engine::Color::gray();

    void Show(const std::any& parameters) override;

protected:
    void Awake() override;

private:
    void PlayButtonOnClick();
    void LicenseToggleOnChanged(bool value);

    engine::Subscription _playClick;
    engine::Subscription _toggleChanged;
    engine::Subscription _linkClick;
};
