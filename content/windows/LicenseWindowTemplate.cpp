/*
 * Builds the licence screen's object tree in one call and returns the LicenseWindow component
 * placed on its root. Two panels of equal size and position go under one content object: the first
 * holds the picture, the link, the accept toggle and the play button, the second a scrolling sheet
 * for the agreement text. The sheet is made later, so it lies over the first panel, and it starts
 * hidden. No tap is handled here: the finished parts are handed to LicenseWindow at the end,
 * together with the colours and outline width for the play label's two looks.
 */
#include "content/windows/LicenseWindowTemplate.h"

#include "app/WindowType.h"
#include "base/ui/UIClickHandler.h"
#include "content/Hex.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/LicenseWindow.h"

using engine::GameObject;

namespace content {

namespace {

constexpr float kFadeIn = 0.25f;

}  // namespace

BaseModule::Windows::Window& LicenseWindowTemplate::Make(SceneAssets& assets,
                                                         std::string agreementUrl) {
    GameObject& root = WindowParts::Root(assets, "License");
    WindowParts::Dim(root, 0.45f);
    GameObject& content = WindowParts::Content(root);
    // Grow and Fade both run for kFadeIn, the clip's own length, so they finish together at 0.25
    // seconds. The content object goes through Faded first because the clip has a Fade curve.
    WindowClips::PlayOnStart(WindowClips::Faded(content),
                             WindowClips::Clip("FadeIn", kFadeIn,
                                               {WindowClips::Grow("", 0.9f, kFadeIn),
                                                WindowClips::Fade("", 0, 1, kFadeIn)}));
    GameObject& panel = WindowParts::Panel(content, "Panel", {Anchor::Center, {0, 0}, {620, 940}});
    const engine::Color ink = Hex(WindowParts::kInk);
    UiBuilder::Label(panel, "Title", {Anchor::Top, {0, -40}, {560, 64}}, "license_title",
                     UiBuilder::kH1, ink);
    UiBuilder::Picture(panel, "Art", {Anchor::Top, {0, -120}, {260, 260}}, "UI-pancake pile");
    engine::Text& body = UiBuilder::Label(panel, "Body", {Anchor::Top, {0, -380}, {540, 120}},
                                          "license_body", UiBuilder::kHint, ink);
    body.maxLines = 3;
    body.bold = false;

    // The link is a 540 by 96 strip with zero alpha. The click handler goes on the strip and not
    // on the words, so the tap area doesn't shrink to the length of the translated text. It spans
    // 512 to 608 units from the panel's top, leaving 12 before the toggle row at 620.
    engine::Image& link = UiBuilder::Panel(panel, "showLicenseAgreement",
                                           {Anchor::Top, {0, -512}, {540, 96}}, Hex(0xFFFFFF, 0));
    UiBuilder::Label(link.gameObject(), "Text", {Anchor::Center, {0, 0}, {540, 96}}, "license_read",
                     UiBuilder::kHint, Hex(0x2A6FD6))
        .underline = true;
    auto& agreementLink = link.gameObject().AddComponent<BaseModule::Tools::UI::UIClickHandler>();

    engine::Image& row = UiBuilder::Panel(panel, "licenseToggle",
                                          {Anchor::Top, {0, -620}, {540, 96}}, Hex(0xFFFFFF, 0));
    engine::Image& box = UiBuilder::Sprited(
        row.gameObject(), "Box", {Anchor::Left, {8, 0}, {72, 72}}, "UI-toggle off", false);
    // The tick picture is a child of the box with the same 72 by 72 size, so it covers the "off"
    // picture exactly when shown.
    engine::Image& check = UiBuilder::Sprited(
        box.gameObject(), "Check", {Anchor::Center, {0, 0}, {72, 72}}, "UI-toggle on", false);
    UiBuilder::Label(row.gameObject(), "Text", {Anchor::Left, {92, 0}, {440, 96}}, "license_accept",
                     UiBuilder::kLabel, ink, engine::TextAnchor::MiddleLeft);
    // The toggle sits on the row, so the words belong to its area as well as the box. The box ends
    // at 8 + 72 = 80 and the words start at 92.
    auto& toggle = row.gameObject().AddComponentWith<engine::Toggle>(
        [&](engine::Toggle& t) { t.graphic = check; });

    // Grey until the agreement is accepted.
    engine::Button& play =
        UiBuilder::Button(panel, "playButton", {Anchor::Bottom, {0, 40}, {400, 120}},
                          UiBuilder::Style::Primary, "play");
    play.interactable = false;
    // The grey face shows the state, rather than a tint that only fades the green one.
    play.colors.disabledColor = engine::Color::white();
    GameObject& grey =
        UiBuilder::Sprited(play.gameObject(), "Disabled", {Anchor::Center, {0, 0}, {400, 120}},
                           "Buttons-disabled", false)
            .gameObject();
    // The grey face is created after the button's label and would be drawn over it. As the first
    // sibling it goes under the label and still covers the button's own green face.
    grey.transform().SetAsFirstSibling();
    const engine::Color inactive = Hex(0x8C857B);
    // The result is dereferenced without a check, so this relies on UiBuilder::Button having put a
    // Text under the button.
    engine::Text& playLabel = *play.GetComponentInChildren<engine::Text>();
    // Read before the width is set to 0 below: LicenseWindow receives this value as activeOutline,
    // and a later read would hand it 0.
    const float outline = playLabel.outlineWidth;
    playLabel.color = inactive;
    playLabel.outlineWidth = 0;

    // The agreement shipped with the game, over the panel while it is read.
    GameObject& sheet =
        WindowParts::Panel(content, "agreementPanel", {Anchor::Center, {0, 0}, {620, 940}});
    // The sheet's own layout: the viewport ends at 40 + 720 = 760 from the top and the back button
    // starts at 940 - 40 - 120 = 780, so scrolled text stops 20 units short of the button.
    engine::Image& viewport =
        UiBuilder::Panel(sheet, "Viewport", {Anchor::Top, {0, -40}, {556, 720}}, Hex(0xFFFFFF, 0));
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    // The column starts with zero height, so there is nothing to scroll until it is given one.
    engine::RectTransform& column =
        UiBuilder::Node(viewport.gameObject(), "Content", {Anchor::Top, {0, 0}, {540, 0}});
    engine::Text& paragraph =
        UiBuilder::Caption(column.gameObject(), "Paragraph", {Anchor::Top, {0, 0}, {540, 40}},
                           UiBuilder::kSmall, ink, engine::TextAnchor::UpperLeft);
    paragraph.maxLines = 0;
    paragraph.bold = false;
    // The text takes no touches, which leaves dragging to the viewport behind it, where the
    // ScrollRect sits.
    paragraph.raycastTarget = false;
    // This paragraph stays inactive and goes to the window as agreementParagraph, beside the
    // column that holds it.
    paragraph.gameObject().SetActive(false);
    viewport.gameObject().AddComponentWith<engine::ScrollRect>([&](engine::ScrollRect& scroll) {
        scroll.content = column;
        scroll.horizontal = false;
        scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    });
    engine::Button& back =
        UiBuilder::Button(sheet, "closeAgreementButton", {Anchor::Bottom, {0, 40}, {400, 120}},
                          UiBuilder::Style::Secondary, "license_back");
    sheet.SetActive(false);

    return root.AddComponentWith<LicenseWindow>([&](LicenseWindow& w) {
        w.id = static_cast<int>(BaseModule::Tools::WindowType::License);
        // Closed by the order screen: kept below, it would show again each time the window
        // above it closes.
        w.stayInStack = false;
        w.AgreementUrl = std::move(agreementUrl);
        w.playButton = play;
        w.licenseToggle = toggle;
        w.showLicenseAgreement = agreementLink;
        w.agreementPanel = sheet;
        w.agreementContent = column;
        w.agreementParagraph = paragraph;
        w.closeAgreementButton = back;
        // These values mirror the label set up above: it starts with inactiveColor and no outline,
        // while activeColor and activeOutline describe its enabled look. A change to the starting
        // look has to be made in both places.
        w.activeColor = engine::Color::white();
        w.inactiveColor = inactive;
        w.activeOutline = outline;
        w.playDisabledFace = grey;
    });
}

}  // namespace content
