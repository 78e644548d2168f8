/*
 * Checks how a text label and an image take their content from the device language. The fixture
 * helpers give an object a plain component with content of its own, then add the localized
 * component already configured, so a test can tell a replaced value from an untouched one. A label
 * looks its key up when it is created, or later through SetText or Append; the image tests call
 * SetSprite to make the choice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/localization/LocalizedImage.h"
#include "base/localization/LocalizedText.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/base/localization/LocalizationFixture.h"

namespace {

using BaseModule::Localization::ImageLocaleSettings;
using BaseModule::Localization::LocalizedImage;
using BaseModule::Localization::LocalizedText;
using engine::LogLevel;
using engine::SystemLanguage;

class LocalizedTextTest : public localization_test::LocalizationTest {
protected:
    // A label reading "template" with a LocalizedText for `key`.
    LocalizedText& Label(const std::string& key, bool upperCase = false) {
        engine::GameObject& object = world.CreateObject("Label " + key);
        object.AddComponent<engine::Text>().text = "template";
        // The callback stores the key before the component does its lookup, which is why a label
        // made after the manager can be read back at once, with no frame in between.
        return object.AddComponentWith<LocalizedText>([&](LocalizedText& localized) {
            localized.key = key;
            localized.upperCase = upperCase;
        });
    }
    static const std::string& TextOf(const LocalizedText& localized) {
        return localized.GetComponent<engine::Text>()->text;
    }
};

TEST_F(LocalizedTextTest, ALabelShowsItsTextWhenCreatedAfterTheManager) {
    LocalizedText& early = Label("play");
    CreateManager();
    LocalizedText& late = Label("play");
    LocalizedText& unknown = Label("absent");
    EXPECT_EQ(TextOf(early), "template");
    EXPECT_EQ(TextOf(late), "Play");
    EXPECT_EQ(TextOf(unknown), "template");

    // SetText repeats the lookup with a new key, so a label that came too early for the manager
    // can still be filled; an unknown key leaves the previous text.
    early.SetText("greeting");
    EXPECT_EQ(TextOf(early), "hello there");
    early.SetText("absent");
    EXPECT_EQ(TextOf(early), "hello there");
}

TEST_F(LocalizedTextTest, UpperCaseFollowsTheDeviceLanguage) {
    engine::DeviceInfo::SetLanguage("ru");
    CreateManager();
    EXPECT_EQ(TextOf(Label("greeting", true)), "ПРИВЕТ");
    EXPECT_EQ(TextOf(Label("greeting", false)), "привет");
}

TEST_F(LocalizedTextTest, AppendCasesOnlyTheLocalizedPart) {
    CreateManager();
    LocalizedText& label = Label("greeting", true);
    label.Append("bob & co", ": ");
    EXPECT_EQ(TextOf(label), "HELLO THERE: bob & co");
    // A second Append starts again from the localized text, so ": bob & co" is gone and not
    // followed by " 42".
    label.Append(42, " ");
    EXPECT_EQ(TextOf(label), "HELLO THERE 42");

    LocalizedText& missing = Label("absent");
    // With no text for the key, the result is a message naming it, and the separator still stands
    // before the argument: "|" and "x" give "args=|x".
    missing.Append("x", "|");
    EXPECT_EQ(TextOf(missing), "Text with key absent not found, args=|x");
}

class LocalizedImageTest : public localization_test::LocalizationTest {
protected:
    // The three sprites share one texture, so what tells them apart in the comparisons is which
    // object the pointer refers to.
    LocalizedImageTest() {
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        own = engine::Sprite::Create(texture);
        russian = engine::Sprite::Create(texture);
        english = engine::Sprite::Create(texture);
    }

    LocalizedImage& Picture(std::vector<ImageLocaleSettings> images) {
        engine::GameObject& object = world.CreateObject("Banner");
        object.AddComponent<engine::Image>().sprite = own;
        return object.AddComponentWith<LocalizedImage>(
            [&](LocalizedImage& localized) { localized.images = std::move(images); });
    }
    static engine::Image& ImageOf(const LocalizedImage& localized) {
        return *localized.GetComponent<engine::Image>();
    }

    std::shared_ptr<engine::Sprite> own, russian, english;
};

TEST_F(LocalizedImageTest, TheDeviceLanguagePicksTheSpriteAndRussianStandsIn) {
    struct Case {
        const char* language;
        std::shared_ptr<engine::Sprite> expected;
    };
    // No sprite is listed for "de" or "uk", so both fall back to the Russian one; "en" shows that
    // Russian, though listed first, does not win over a direct match.
    const Case cases[] = {{"en", english}, {"ru", russian}, {"de", russian}, {"uk", russian}};
    for (const Case& c : cases) {
        engine::DeviceInfo::SetLanguage(c.language);
        LocalizedImage& picture =
            Picture({{SystemLanguage::Russian, russian}, {SystemLanguage::English, english}});
        world.Step();
        EXPECT_EQ(ImageOf(picture).activeSprite(), own) << "nothing shows before SetSprite";
        picture.SetSprite();
        EXPECT_EQ(ImageOf(picture).overrideSprite, c.expected) << c.language;
        EXPECT_EQ(ImageOf(picture).sprite, own);
    }
}

TEST_F(LocalizedImageTest, WithoutASpriteToShowTheImageKeepsItsOwnAndWarnsOnce) {
    engine::DeviceInfo::SetLanguage("de");
    LocalizedImage& picture = Picture({{SystemLanguage::English, english}});
    // Neither a German nor a Russian sprite is on offer, so both calls fail to find one, yet
    // together they must add up to a single log line.
    picture.SetSprite();  // before its first frame too
    world.Step();
    picture.SetSprite();
    EXPECT_EQ(ImageOf(picture).activeSprite(), own);
    EXPECT_EQ(log.Count("LocalizedImage on Banner has no sprite for the language de nor for "
                        "Russian; the image keeps its sprite"),
              1);
}

TEST_F(LocalizedImageTest, ASecondEntryForALanguageIsReportedAndTheFirstKept) {
    engine::DeviceInfo::SetLanguage("ru");
    LocalizedImage& picture =
        Picture({{SystemLanguage::Russian, russian}, {SystemLanguage::Russian, english}});
    world.Step();
    picture.SetSprite();
    EXPECT_EQ(ImageOf(picture).overrideSprite, russian);
    // The message gives the language as its enum number, 30 for Russian.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "LocalizedImage on Banner has two sprites for the language 30; the "
                             "first is used"));
}

}  // namespace
