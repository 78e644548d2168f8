#pragma once

#include <any>
#include <string>

#include "app/Window.h"
#include "base/ui/UIClickHandler.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle.h needs it complete

// The first-run screen: the player accepts the user agreement with a toggle, which enables
// Play; a link opens the agreement page in the browser or, without a page address, shows the
// agreement shipped with the game on a scrolling panel. Play remembers the agreement and opens
// the order screen; this screen stays hidden in the stack.
class LicenseWindow : public BaseModule::Windows::Window {
public:
    // Editor-set. The agreement page, from the "agreementUrl" setting.
    std::string AgreementUrl;
    engine::Ref<engine::Button> playButton;     // not interactable in the template
    engine::Ref<engine::Toggle> licenseToggle;  // off in the template
    engine::Ref<BaseModule::Tools::UI::UIClickHandler> showLicenseAgreement;
    // The agreement read in the game: a panel over the screen (off in the template) whose
    // column scrolls the paragraphs, each made from the paragraph's look (off in the template),
    // and the button that closes it. The file's name is the text of the localization key
    // "license_file", so it comes in the player's language.
    engine::Ref<engine::GameObject> agreementPanel;
    engine::Ref<engine::RectTransform> agreementContent;
    engine::Ref<engine::Text> agreementParagraph;
    engine::Ref<engine::Button> closeAgreementButton;
    // Play's label while it is enabled and disabled; the label's outline is for white type on
    // the face's colour, so a disabled label has none.
    engine::Color activeColor = engine::Color::white();
    engine::Color inactiveColor = engine::Color::gray();
    float activeOutline = 0;
    // Optional: Play's grey face, over its own face while it is disabled.
    engine::Ref<engine::GameObject> playDisabledFace;

    void Show(const std::any& parameters) override;
    // The agreement's panel, by its Back button or the back key.
    bool ClosePanel() override;

protected:
    void Awake() override;

private:
    void PlayButtonOnClick();
    void LicenseToggleOnChanged(bool value);
    void ShowLicenseAgreement();
    // Makes the paragraphs from the file the first time; false when it cannot be read.
    bool FillAgreement();

    bool _agreementFilled = false;

    engine::Subscription _playClick;
    engine::Subscription _toggleChanged;
    engine::Subscription _linkClick;
    engine::Subscription _closeClick;
};
