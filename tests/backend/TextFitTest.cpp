#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/localization/LocalizedText.h"
#include "engine/backend/TextAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/content/ContentSceneFixture.h"

namespace {

using content_test::WindowType;
using engine::Rect;
using engine::backend::TextAtlas;
using engine::backend::TextLayout;
using engine::backend::TextStyle;

struct Aspect {
    const char* name;
    int width;
    int height;
};

// What code writes into its captions, at the widest they get.
const std::map<std::string, std::string> kWidest = {
    {"orderNumber", "ORDER 999"}, {"level", "ORDER 999"}, {"Coins", "99999"},
    {"coinsText", "+999"},        {"percent", "100%"},    {"unlockCost", "9999"},
};

// Table texts no screen shows: the order card writes "ORDER {0}" in both languages, and
// "license_file" names the file the agreement panel reads.
const std::set<std::string> kUnshown = {"level", "license_file"};

// Looked up by the caption's name or its nearest ancestor's.
const std::vector<std::string> kWidestNames = [] {
    std::vector<std::string> names;
    for (const auto& [name, text] : kWidest)
        names.push_back(name);
    return names;
}();

// Elements that share one place and never show together.
const std::vector<std::pair<std::string, std::string>> kSameSlot = {
    {"hint", "bakeHint"}, {"goodText", "badText"}, {"unlockPanProgress", "panDummy"}};

// Art behind the content that texts may cross: the rays turn behind the unlocked item, the
// marks divide the bar its percent sits on.
const std::set<std::string> kBehind = {"Rays", "Separator"};

constexpr engine::Color kInk{0x4A / 255.0f, 0x2C / 255.0f, 0x17 / 255.0f};

// Canvas units a text's ink keeps from the sides of what it is drawn on.
constexpr float kClearance = 20;

// Canvas units on each side of a backdrop that its art keeps from text: the ribbon's notched
// ends reach 30 beyond its face, a framed panel's face 4 beyond its edge.
float FaceInset(const engine::Image& backdrop) {
    const auto& sprite = backdrop.sprite;
    if (!sprite)
        return 0;
    if (sprite->name == "UI-ribbon")
        return 30;
    return backdrop.gameObject().name() == "Face" ? 4 : 0;
}

// What a text on `object` is drawn on: its sprite, or the face of a framed panel.
const engine::Image* Backdrop(const engine::GameObject& object) {
    if (auto* image = object.GetComponent<engine::Image>(); image && image->sprite)
        return image;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (const engine::GameObject& child = object.child(i); child.name() == "Face")
            if (auto* image = child.GetComponent<engine::Image>(); image && image->sprite)
                return image;
    return nullptr;
}

struct Element {
    engine::GameObject* object;
    Rect box;
    // The object and its ancestors up to the window.
    std::vector<std::string> path;
};

bool Ancestor(const engine::GameObject& maybe, const engine::GameObject& of) {
    for (const engine::GameObject* p = of.parent(); p; p = p->parent())
        if (p == &maybe)
            return true;
    return false;
}

// Whether `object` is drawn on `maybe`: inside it, or inside the panel it is the face of.
bool Under(const engine::GameObject& object, const engine::GameObject& maybe) {
    if (Ancestor(maybe, object))
        return true;
    const engine::GameObject* framed = maybe.parent();
    return maybe.name() == "Face" && framed && Ancestor(*framed, object);
}

bool Contains(const Rect& outer, const Rect& inner) {
    constexpr float e = 0.5f;
    return inner.xMin() >= outer.xMin() - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMin() >= outer.yMin() - e && inner.yMax() <= outer.yMax() + e;
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float e = 0.5f;
    return a.xMax() > b.xMin() + e && b.xMax() > a.xMin() + e && a.yMax() > b.yMin() + e &&
           b.yMax() > a.yMin() + e;
}

bool SameSlot(const Element& a, const Element& b) {
    for (const auto& [x, y] : kSameSlot)
        for (const std::string& p : a.path)
            for (const std::string& q : b.path)
                if ((p == x && q == y) || (p == y && q == x))
                    return true;
    return false;
}

bool Drawn(const engine::GameObject& object) {
    if (kBehind.count(object.name()))
        return false;
    if (const auto* text = object.GetComponent<engine::Text>())
        return !text->text.empty();
    const auto* image = object.GetComponent<engine::Image>();
    return image && image->enabled() && (image->sprite || image->color.a > 0);
}

std::set<std::string> TableKeys(const std::string& file) {
    std::ifstream in(engine::Resources::Root() / "Localization" / (file + ".json"));
    std::set<std::string> keys;
    const nlohmann::json table = nlohmann::json::parse(in);
    for (const auto& item : table.at("items"))
        keys.insert(item.at("key").get<std::string>());
    return keys;
}

class TextFitTest : public content_test::ContentSceneTest,
                    public testing::WithParamInterface<std::tuple<const char*, Aspect>> {
protected:
    static void SetUpTestSuite() {
        TextAtlas::Opened opened = TextAtlas::Open();
        ASSERT_TRUE(opened.atlas) << opened.error;
        atlas = std::move(opened.atlas);
    }
    static void TearDownTestSuite() { atlas.reset(); }

    ~TextFitTest() override { engine::DeviceInfo::SetLanguage({}); }

    // Everything of the window that may show, in drawing order; of the store's pages only the
    // one shown. Labels not yet shown get the text they will show.
    static void Collect(engine::GameObject& object, std::vector<std::string> path,
                        std::vector<Element>& out) {
        const engine::GameObject* parent = object.parent();
        if (!object.activeSelf() && parent && parent->name() == "storeContainer")
            return;
        path.push_back(object.name());
        auto* localized = object.GetComponent<BaseModule::Localization::LocalizedText>();
        if (auto* text = object.GetComponent<engine::Text>();
            text && localized && text->text.empty())
            localized->SetText(localized->key);
        if (const auto* rect = object.GetComponent<engine::RectTransform>(); rect && Drawn(object))
            out.push_back({&object, rect->worldRect(), path});
        for (size_t i = 0; i < object.childCount(); ++i)
            Collect(object.child(i), path, out);
    }

    void Check(engine::GameObject& window, const std::string& where) {
        std::vector<Element> elements;
        Collect(window, {}, elements);
        for (const Element& element : elements) {
            auto* text =
                const_cast<engine::GameObject*>(element.object)->GetComponent<engine::Text>();
            if (!text)
                continue;
            if (auto* localized = text->GetComponent<BaseModule::Localization::LocalizedText>())
                shownKeys.insert(localized->key);
            else if (auto widest = std::find_first_of(element.path.rbegin(), element.path.rend(),
                                                      kWidestNames.begin(), kWidestNames.end());
                     widest != element.path.rend())
                text->text = kWidest.at(*widest);
            else
                ADD_FAILURE() << where << ": nothing says how wide " << text->gameObject().name()
                              << " gets ('" << text->text << "')";
            const Rect& box = element.box;
            const float scale = box.height / text->rectTransform().rect().height;
            const TextStyle style = TextStyle::Of(*text, scale);
            const TextLayout layout = atlas->Layout(text->text, box.size(), style);
            const std::string what = where + ": " + text->gameObject().name() + " '" + text->text +
                                     "' at " + std::to_string(style.pixelSize) + " px in " +
                                     std::to_string(static_cast<int>(box.width)) + "x" +
                                     std::to_string(static_cast<int>(box.height));
            // White type on colour reads by its ink outline, 5 to 6 wide as the guide draws it.
            if (text->color == engine::Color::white()) {
                EXPECT_TRUE(text->outlineWidth >= 5 && text->outlineWidth <= 6 &&
                            text->outlineColor == kInk)
                    << what << " is white without the ink outline";
            }
            EXPECT_TRUE(layout.fits) << what << " does not fit: " << layout.lines << " lines at "
                                     << layout.pixelSize << " px";

            for (const Element& other : elements)
                if (other.object != element.object && !Under(*element.object, *other.object) &&
                    Overlap(box, other.box) && !Contains(other.box, box) &&
                    !SameSlot(element, other))
                    ADD_FAILURE() << what << " runs into " << other.object->name();

            // The ink keeps clear of the sides of what it is drawn on.
            const std::vector<TextLayout::Quad>& ink =
                layout.outline.empty() ? layout.glyphs : layout.outline;
            const engine::Image* backdrop = nullptr;
            for (auto* p = element.object->parent(); p && !backdrop; p = p->parent())
                backdrop = Backdrop(*p);
            if (!backdrop || ink.empty())
                continue;
            const Rect back = backdrop->rectTransform().worldRect();
            const float inset = (FaceInset(*backdrop) + kClearance) * scale;
            float left = ink.front().screen.xMin(), right = ink.front().screen.xMax();
            for (const TextLayout::Quad& q : ink) {
                left = std::min(left, q.screen.xMin());
                right = std::max(right, q.screen.xMax());
            }
            EXPECT_GE(box.x + left, back.xMin() + inset - 0.5f)
                << what << " comes too near the left of " << backdrop->gameObject().name();
            EXPECT_LE(box.x + right, back.xMax() - inset + 0.5f)
                << what << " comes too near the right of " << backdrop->gameObject().name();
        }
    }

    static inline std::unique_ptr<TextAtlas> atlas;
    std::set<std::string> shownKeys;
};

// Every text of the screens, in both languages' tables and as wide as code makes it, fits its
// box on a 9:16 phone, a 9:21 phone and a 3:4 tablet with the game's font: on as many lines as
// it may take, shrunk no further than it may, clear of the icons and texts around it and of
// the edges of the button, tab or ribbon it is drawn on.
TEST_P(TextFitTest, EveryTextFitsItsBox) {
    const auto& [language, aspect] = GetParam();
    engine::DeviceInfo::SetLanguage(language);
    engine::Screen::SetResolution(aspect.width, aspect.height);
    Build();

    std::vector<WindowType> screens{WindowType::License};
    for (WindowType id : content_test::LevelScreens())
        screens.push_back(id);
    for (WindowType id : screens) {
        BaseModule::Windows::Window* window =
            id == WindowType::License ? manager->GetOpennedWindow(0).Get() : Open(id);
        ASSERT_TRUE(window) << static_cast<int>(id);
        engine::GameObject& root = window->gameObject();
        const std::string where = std::string(language) + " " + aspect.name + " " + root.name();
        if (id != WindowType::Store) {
            Check(root, where);
            continue;
        }
        // The pages one by one, as their tabs show them.
        engine::GameObject* pages = nullptr;
        for (auto* rect : root.GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->gameObject().name() == "storeContainer")
                pages = &rect->gameObject();
        ASSERT_TRUE(pages);
        for (size_t shown = 0; shown < pages->childCount(); ++shown) {
            for (size_t i = 0; i < pages->childCount(); ++i)
                pages->child(i).SetActive(i == shown);
            world.Step();  // the page lays its items out
            Check(root, where + " " + pages->child(shown).name());
        }
        manager->CloseWindow(static_cast<int>(WindowType::Store));
    }
    for (const char* table : {"localizedText_en", "localizedText_ru"})
        for (const std::string& key : TableKeys(table))
            EXPECT_TRUE(shownKeys.count(key) || kUnshown.count(key))
                << "no screen shows '" << key << "' of " << table;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest,
                         testing::Combine(testing::Values("en", "ru"),
                                          testing::Values(Aspect{"9x16", 1080, 1920},
                                                          Aspect{"9x21", 1080, 2520},
                                                          Aspect{"3x4", 1536, 2048})),
                         [](const testing::TestParamInfo<TextFitTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
