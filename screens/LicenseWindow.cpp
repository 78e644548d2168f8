/*
 * Gates Play behind the agreement toggle and shows the agreement on request. Awake connects the
 * controls to their handlers. The link goes to the browser when AgreementUrl is set; otherwise the
 * panel opens, and its column is filled from the localized file on first use and kept for later
 * openings. Pressing Play stores the acceptance before it opens the order screen.
 */
#include "screens/LicenseWindow.h"

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "base/extensions/Extensions.h"
#include "base/localization/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/io/FileReader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "profile/Storage.h"
#include "screens/AgreementText.h"

using BaseModule::Extensions::Extensions;
using BaseModule::Localization::LocalizationManager;
using BaseModule::Tools::WindowType;

namespace {

constexpr const char* AgreementFileKey = "license_file";

}  // namespace

void LicenseWindow::Awake() {
    Window::Awake();
    if (engine::Button* play = playButton.Get())
        _playClick = play->onClick.Subscribe([this] { PlayButtonOnClick(); });
    if (engine::Toggle* toggle = licenseToggle.Get())
        _toggleChanged =
            toggle->onValueChanged.Subscribe([this](bool value) { LicenseToggleOnChanged(value); });
    if (auto* link = showLicenseAgreement.Get())
        _linkClick = link->onClick.Subscribe([this] { ShowLicenseAgreement(); });
    if (engine::Button* close = closeAgreementButton.Get())
        _closeClick = close->onClick.Subscribe([this] { ClosePanel(); });
}

// True only when an open panel was closed by this call, so a caller can tell whether there was
// anything to close.
bool LicenseWindow::ClosePanel() {
    engine::GameObject* panel = agreementPanel.Get();
    if (!panel || !panel->activeSelf())
        return false;
    panel->SetActive(false);
    return true;
}

void LicenseWindow::ShowLicenseAgreement() {
    if (!AgreementUrl.empty()) {
        engine::Application::OpenURL(AgreementUrl);
        return;
    }
    engine::GameObject* panel = agreementPanel.Get();
    engine::RectTransform* column = agreementContent.Get();
    // The checks run in this order on purpose: FillAgreement uses the column without checking it.
    // It runs until it succeeds once, so a failed read leaves the panel closed and is tried again
    // on the next click.
    if (!panel || !column || (!_agreementFilled && !FillAgreement()))
        return;
    // From the top each time.
    column->SetAnchoredPosition(engine::Vector2::zero());
    panel->SetActive(true);
}

bool LicenseWindow::FillAgreement() {
    // The localized value is a file name, not the agreement's text.
    const std::string file = LocalizationManager::GetLocalizedValue(AgreementFileKey);
    const engine::FileReader::Result read = engine::FileReader::Read(engine::Resources::Path(file));
    if (!read.ok()) {
        engine::Log::Error(
            engine::Format("The user agreement {0} cannot be read: {1}", file, read.reason));
        return false;
    }
    engine::RectTransform& column = *agreementContent;
    const engine::Text* look = agreementParagraph.Get();
    float top = 0.0f;
    if (look)
        for (const std::string& paragraph : AgreementText::Paragraphs(read.contents)) {
            engine::Text& text = engine::Instantiate(*look, &column.transform());
            text.text = paragraph;
            engine::RectTransform& rect = text.rectTransform();
            // The width comes from the paragraph template; only the height is worked out, so the
            // template decides where lines wrap.
            const float width = rect.sizeDelta().x;
            const float height = AgreementText::Height(paragraph, width, text.fontSize);
            rect.SetSizeDelta({width, height});
            // Paragraphs stack downwards, which is negative y, while top counts the distance as a
            // positive number.
            rect.SetAnchoredPosition({rect.anchoredPosition().x, -top});
            // The copy is inactive like its template, so it has to be switched on.
            text.gameObject().SetActive(true);
            // Leaves a gap of one font size: a paragraph 87 high at size 24 puts the next one 111
            // further down.
            top += height + static_cast<float>(text.fontSize);
        }
    // The column takes the full stacked height, including the gap after the last paragraph.
    column.SetSizeDelta({column.sizeDelta().x, top});
    _agreementFilled = true;
    return true;
}

// Nothing to prepare: the template holds the starting state and Awake has subscribed the handlers.
void LicenseWindow::Show(const std::any&) {}

// Runs only when the toggle changes. The template must therefore start with the toggle off and
// Play not interactable, or the two would disagree until the first change.
void LicenseWindow::LicenseToggleOnChanged(bool value) {
    engine::Button* play = playButton.Get();
    if (!play)
        return;
    play->interactable = value;
    Extensions::SetTextColor(*play, value ? activeColor : inactiveColor);
    if (auto* label = play->GetComponentInChildren<engine::Text>(true))
        label->outlineWidth = value ? activeOutline : 0;
    if (engine::GameObject* grey = playDisabledFace.Get())
        grey->SetActive(!value);
}

void LicenseWindow::PlayButtonOnClick() {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    if (BaseModule::Windows::WindowsManager* manager = windowsManager.Get())
        manager->OpenWindow(static_cast<int>(WindowType::Order));
}
