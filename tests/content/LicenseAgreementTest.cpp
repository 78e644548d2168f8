#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/io/FileReader.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/AgreementText.h"
#include "screens/LicenseWindow.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using content_test::WindowType;

// The first-run screen of a set-up without an agreement page, in English and in Russian.
class LicenseAgreementTest : public content_test::ContentSceneTest,
                             public testing::WithParamInterface<const char*> {
protected:
    ~LicenseAgreementTest() override { engine::DeviceInfo::SetLanguage({}); }

    void SetUp() override {
        engine::DeviceInfo::SetLanguage(GetParam());
        Build();
        license = manager->GetOpennedWindow(static_cast<int>(WindowType::License))
                      .Get()
                      ->GetComponent<LicenseWindow>();
        ASSERT_TRUE(license);
    }

    static std::string Middle(const engine::RectTransform& rect) {
        const engine::Rect r = rect.worldRect();
        return engine::Format("{0} {1}", r.x + r.width / 2, r.y + r.height / 2);
    }

    // The paragraphs on the panel, top to bottom.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (auto* text : license->agreementContent->GetComponentsInChildren<engine::Text>())
            texts.push_back(text->text);
        return texts;
    }

    engine::Ref<LicenseWindow> license;
};

// The link shows the agreement shipped for the player's language on a panel that scrolls and
// closes again; nothing is refused or missing on the way.
TEST_P(LicenseAgreementTest, TheLinkShowsTheShippedAgreementToScrollAndClose) {
    const auto file = engine::FileReader::Read(engine::Resources::Path(
        engine::Format("agreement/user_agreement_{0}.txt", std::string(GetParam()))));
    ASSERT_TRUE(file.ok()) << file.reason;
    const std::vector<std::string> paragraphs = AgreementText::Paragraphs(file.contents);
    ASSERT_GE(paragraphs.size(), 8u);

    Hold(Middle(*license->showLicenseAgreement->GetComponent<engine::RectTransform>()), 1);
    ASSERT_TRUE(license->agreementPanel->activeInHierarchy());
    EXPECT_EQ(Shown(), paragraphs);
    // Each paragraph starts below the one before it.
    float last = 1e9f;
    for (auto* text : license->agreementContent->GetComponentsInChildren<engine::Text>()) {
        const engine::Rect r = text->rectTransform().worldRect();
        EXPECT_LE(r.yMax(), last) << text->text;
        last = r.y;
    }

    // A finger drawing the text up shows what is below.
    engine::RectTransform& column = *license->agreementContent;
    const float before = column.anchoredPosition().y;
    const engine::Rect view =
        column.transform().parent()->GetComponent<engine::RectTransform>()->worldRect();
    const float x = view.x + view.width / 2;
    Drag({x, view.y + view.height * 0.3f}, {x, view.y + view.height * 0.7f}, 20);
    EXPECT_GT(column.anchoredPosition().y, before + 100);

    Hold(Middle(*license->closeAgreementButton->GetComponent<engine::RectTransform>()), 1);
    EXPECT_FALSE(license->agreementPanel->activeInHierarchy());
    // Shown again, it is made once and starts from the top.
    Hold(Middle(*license->showLicenseAgreement->GetComponent<engine::RectTransform>()), 1);
    EXPECT_EQ(Shown(), paragraphs);
    EXPECT_EQ(column.anchoredPosition().y, before);

    // The back key closes it as its Back button does; the screen stays and the game goes on.
    Play(engine::Format("{0} key back\n", world.frameCount() + 1), 1);
    EXPECT_FALSE(license->agreementPanel->activeInHierarchy());
    EXPECT_TRUE(license->gameObject().activeInHierarchy());
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, LicenseAgreementTest, testing::Values("en", "ru"));

}  // namespace
