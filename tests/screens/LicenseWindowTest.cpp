/*
 * Taps through the licence screen and checks what it shows, what it remembers and which address it
 * hands to the opener. The fixture builds the screen and fills in its fields, and a test then
 * opens it, taps at fixed rectangles and reads back the window stack, the events, the log or the
 * recorded opener calls. Addresses are captured in a vector by the installed opener, so tapping
 * the link launches nothing.
 */
#include "screens/LicenseWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "profile/Storage.h"
#include "screens/LevelScreensFixture.h"
#include "support/Platform.h"

namespace {

using screens_test::WindowType;

// The three areas must not overlap, or one tap could reach two controls: the toggle spans x 100 to
// 200 and the link 300 to 800 in one row, with play in another.
constexpr engine::Rect kToggle{100, 600, 100, 100};
constexpr engine::Rect kLink{300, 600, 500, 100};
constexpr engine::Rect kPlay{340, 300, 400, 150};
constexpr engine::Color kActive = engine::Color::green();
constexpr engine::Color kInactive = engine::Color::gray();

class LicenseWindowTest : public screens_test::LevelScreensTest {
protected:
    LicenseWindowTest() {
        auto& w = Screen<LicenseWindow>(WindowType::License, "License", false, true);
        engine::GameObject& root = w.gameObject();
        w.AgreementUrl = "https://example.com/terms";
        w.activeColor = kActive;
        w.inactiveColor = kInactive;
        w.playButton = MakeButton(root, "play", kPlay);
        // Starts disabled because the first test taps play before the toggle and expects the stack
        // to hold only the licence window.
        w.playButton->interactable = false;
        w.activeOutline = 6;
        w.playDisabledFace = Element(w.playButton->gameObject(), "grey", kPlay);
        engine::GameObject& toggle = Element(root, "toggle", kToggle);
        toggle.AddComponent<engine::Image>();
        w.licenseToggle = toggle.AddComponent<engine::Toggle>();
        engine::GameObject& link = Element(root, "link", kLink);
        link.AddComponent<engine::Text>();
        w.showLicenseAgreement = link.AddComponent<BaseModule::Tools::UI::UIClickHandler>();
        // The link test writes AgreementUrl through this pointer before each Open, so the address
        // is set when the window appears.
        license = &w;
    }

    // Play's label and grey face follow whether it is enabled.
    static void ExpectPlayShows(const LicenseWindow& w, bool enabled) {
        const engine::Text& label = *w.playButton->GetComponentInChildren<engine::Text>();
        EXPECT_EQ(w.playButton->interactable, enabled);
        EXPECT_EQ(label.color, enabled ? kActive : kInactive);
        EXPECT_EQ(label.outlineWidth, enabled ? 6 : 0);
        EXPECT_EQ(w.playDisabledFace->activeSelf(), !enabled);
    }

    LicenseWindow* license = nullptr;
    std::vector<std::vector<std::string>> opened;
    // Declared after the vector it writes to, so it is destroyed first and cannot record into a
    // dead member.
    engine::Application::UrlOpenerScope recorder{[this](const std::vector<std::string>& args) {
        opened.push_back(args);
        return true;
    }};
};

TEST_F(LicenseWindowTest, TheToggleEnablesPlayWhichRemembersTheAgreementAndOpensTheOrder) {
    LicenseWindow* window = Open<LicenseWindow>(WindowType::License);
    Tap(kPlay);
    EXPECT_EQ(Stack(), std::vector<int>{Id(WindowType::License)});

    Tap(kToggle);
    ExpectPlayShows(*window, true);
    Tap(kToggle);
    ExpectPlayShows(*window, false);
    Tap(kPlay);
    EXPECT_FALSE(BaseModule::Tools::Storage::LicenseAgreementWasShown());

    Tap(kToggle);
    Tap(kPlay);
    EXPECT_TRUE(BaseModule::Tools::Storage::LicenseAgreementWasShown());
    EXPECT_EQ(Stack(), (std::vector<int>{Id(WindowType::License), Id(WindowType::Order)}));
    // The licence window stays in the stack under the order window but is no longer active.
    EXPECT_FALSE(window->Active());
    EXPECT_EQ(Events().back(), "main/level_start");
}

// The page comes from the set-up: whatever it holds reaches the opener as one argument, and
// an address that is not a web page is not opened at all.
// Without an address the link shows the agreement in the game instead (see the content's
// agreement test), so nothing is opened or refused.
TEST_F(LicenseWindowTest, TheLinkOpensTheConfiguredAgreementPageOnly) {
    // The first address holds quotes, a space and a semicolon, which would show up as a changed or
    // split argument if it were not passed on whole.
    const struct {
        std::string url;
        bool opens;
        bool refused;
    } cases[] = {
        {R"(https://example.com/terms?lang="en us";x=1)", true, false},
        {"file:///etc/passwd", false, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        opened.clear();
        license->AgreementUrl = c.url;
        LicenseWindow* window = Open<LicenseWindow>(WindowType::License);
        Tap(kLink);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens) {
            const std::string opener = testing_support::kOnTheWeb ? "window.open" : "xdg-open";
            EXPECT_EQ(opened[0], (std::vector<std::string>{opener, c.url}));
        }
        // The message contains the address, so the refusal of the file address cannot be mistaken
        // for one of the empty address, although the log is not cleared between cases.
        EXPECT_EQ(log.Contains(
                      engine::LogLevel::Warning,
                      "Refused to open '" + c.url + "': only http and https addresses are opened"),
                  c.refused)
            << c.url;
        window->Close();
        world.Step();
    }
}

}  // namespace
