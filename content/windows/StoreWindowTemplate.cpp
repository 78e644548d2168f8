/*
 * Builds the store: a sheet with coins, a title and a back button, and under them three pages with
 * a tab each. MakePage lays out a page's preview, note and item grid, MakeUnlock adds the price
 * button for jars and plates, and ItemTemplate makes the item view that a page's container
 * receives as its template. Make joins them in order, since a container needs its page's parts and
 * a tab needs its finished page. The pages start hidden, and StoreWindow receives the tabs, not
 * the pages.
 */
#include "content/windows/StoreWindowTemplate.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/WindowType.h"
#include "content/CellLayout.h"
#include "content/Hex.h"
#include "content/UiBuilder.h"
#include "content/windows/WindowClips.h"
#include "content/windows/WindowParts.h"
#include "screens/JarItem.h"
#include "screens/JarsContainer.h"
#include "screens/PanItem.h"
#include "screens/PansContainer.h"
#include "screens/PlateItem.h"
#include "screens/PlatesContainer.h"
#include "screens/StoreTab.h"
#include "screens/StoreWindow.h"

using engine::GameObject;

namespace content {

namespace {

constexpr float kRise = 0.3f;
// Side of a square item, used for both the item template and the grid cells so that the two fit.
// Three in a row with gaps of 16 take 3 * 176 + 2 * 16 = 560, the width of the grid, so a larger
// item or a fourth column would overflow it.
constexpr float kItem = 176;

// One item view: the face, the picture, the selection ring with its tick, and while the item
// is locked a greyed face with the silhouette of `lockedKey` under a padlock over them.
template <class Item>
Item& ItemTemplate(SceneAssets& assets, std::string name, std::string_view lockedKey) {
    // Made as a template from the assets and not under a page, so it has no place in the grid
    // itself. It therefore needs its size set directly.
    GameObject& root = assets.NewTemplate(std::move(name));
    engine::RectTransform::Require(root).SetSizeDelta({kItem, kItem});
    const UiPlace whole{Anchor::Center, {0, 0}, {kItem, kItem}};
    UiBuilder::Framed(root, "Frame", whole, "UI-item");
    engine::Image& icon = UiBuilder::Picture(root, "icon", {Anchor::Center, {0, 0}, {132, 132}});
    // The ring's 8-unit stroke lies just outside the item, its tick on the corner's curve.
    constexpr float kRingOut = 9;
    // The ring is 176 + 2 * 9 = 194 units wide, so it reaches 9 past the item on each side.
    GameObject& selected =
        UiBuilder::Sprited(root, "selectedIcon",
                           {Anchor::Center, {0, 0}, {kItem + 2 * kRingOut, kItem + 2 * kRingOut}},
                           "UI-item selected", false)
            .gameObject();
    // Offsets count from the ring's corner: 9 + 14 = 23 inwards puts the tick's centre 14 units
    // inside the item's own corner. The pivot is the middle, so the tick can be resized without
    // moving that centre.
    UiBuilder::Sprited(selected, "Tick",
                       {Anchor::TopRight,
                        {-(kRingOut + 14), -(kRingOut + 14)},
                        {48, 48},
                        engine::Vector2{0.5f, 0.5f}},
                       "Phases-ok", false);
    // The ring and its tick start hidden, while the locked cover made next is left on. A fresh
    // item therefore looks locked until its state is applied.
    selected.SetActive(false);
    engine::Image& greyed = UiBuilder::Framed(root, "lockedIcon", whole, "UI-item", false);
    greyed.color = Hex(0xD8CAB6);
    // The parent is the whole locked cover, not just its face. The silhouette and padlock are
    // added to it, so switching this one object shows or hides all three.
    GameObject& locked = *greyed.gameObject().parent();
    // Same size and centre as the item's icon, so the silhouette stands where the real picture
    // will appear.
    UiBuilder::Picture(locked, "Silhouette", {Anchor::Center, {0, 0}, {132, 132}}, lockedKey);
    UiBuilder::Sprited(locked, "Padlock", {Anchor::Center, {0, -8}, {64, 64}}, "Icons-padlock",
                       false);
    return root.AddComponentWith<Item>([&](Item& item) {
        item.icon = icon;
        item.lockedIcon = locked;
        item.selectedIcon = selected;
    });
}

// Carries a page's parts from MakePage to the container set up in Make. It owns nothing: the
// object pointer refers to a page that already hangs in the window's tree.
struct Page {
    GameObject* object;
    engine::Ref<engine::Image> preview;
    engine::Ref<engine::Transform> grid;
};

// The page's preview, note and grid; `columns` items a row.
Page MakePage(GameObject& container, std::string name, std::string noteKey, int columns) {
    GameObject& page = UiBuilder::Stretch(container, std::move(name)).gameObject();
    Page made{&page, {}, {}};
    UiBuilder::Sprited(page, "PreviewShadow", {Anchor::TopLeft, {24, -24}, {240, 240}},
                       "UI-preview", false);
    // Takes the same place as the shadow and is made after it, so it is drawn on top.
    made.preview = UiBuilder::Picture(page, "preview", {Anchor::TopLeft, {24, -24}, {240, 240}});
    UiBuilder::Label(page, "UnlockNote", {Anchor::TopRight, {-24, -176}, {336, 72}},
                     std::move(noteKey), UiBuilder::kSmall, Hex(WindowParts::kMuted))
        .maxLines = 2;
    // The preview ends at 24 + 240 = 264 from the page's top, and the grid runs from 288 to 848 in
    // a page 860 high. Three rows of items fit, by the same sum as three columns.
    engine::RectTransform& grid =
        UiBuilder::Node(page, "Items", {Anchor::Top, {0, -288}, {560, 560}});
    grid.gameObject().AddComponentWith<CellLayout>([&](CellLayout& layout) {
        layout.cellSize = {kItem, kItem};
        layout.spacing = 16;
        layout.columns = columns;
    });
    made.grid = grid.transform();
    // Pages start hidden because they all cover the same area. The caller adds the unlock button
    // and the container component afterwards, while the page is still off.
    page.SetActive(false);
    return made;
}

struct UnlockControls {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> cost;
};

// Adds the price button in the page's right column, above the note: it covers 36 to 164 from the
// top and the note starts at 176. The returned references let the container reach the button and
// its price text.
UnlockControls MakeUnlock(GameObject& page) {
    engine::Button& button =
        UiBuilder::Button(page, "unlockButton", {Anchor::TopRight, {-24, -36}, {336, 128}},
                          UiBuilder::Style::Unlock, "");
    UiBuilder::Label(button.gameObject(), "Label",
                     {Anchor::Top, {0, -14}, {336 - 2 * UiBuilder::kLabelInset, 48}},
                     "unlock_button", UiBuilder::kSmallButton, Hex(0xFFFFFF),
                     engine::TextAnchor::MiddleCenter, true);
    // The price after a coin, the two together about the middle.
    UiBuilder::Sprited(button.gameObject(), "Coin", {Anchor::Bottom, {-44, 20}, {40, 40}},
                       "Icons-coin", false);
    // The text starts at 56 - 136 / 2 = -12 from the button's middle and the coin ends at -44 + 20
    // = -24, so there are 12 units between them. Left alignment keeps that gap for short and long
    // prices.
    engine::Text& cost =
        UiBuilder::Caption(button.gameObject(), "unlockCost", {Anchor::Bottom, {56, 14}, {136, 48}},
                           UiBuilder::kNumbers, Hex(0xFFFFFF), engine::TextAnchor::MiddleLeft);
    return {button, cost};
}

// Builds one tab and ties it to its page. The x given is the tab's left edge within the strip; the
// title starts white, and the ink colour is passed on for the active state.
StoreTab& Tab(GameObject& tabs, std::string name, float x, std::string key,
              std::string_view pictureKey, GameObject& page) {
    // The sprite's edge runs 2 units in from its top and sides, on the tab's place; the foot
    // lies 4 units over the page's top edge, which the selected tab covers to open into it.
    engine::Image& icon = UiBuilder::Sprited(tabs, std::move(name),
                                             {Anchor::TopLeft, {x - 2, 2}, {212, 118}}, "UI-tab");
    UiBuilder::Picture(icon.gameObject(), "Picture", {Anchor::Top, {0, -14}, {52, 52}}, pictureKey);
    engine::Text& title =
        UiBuilder::Label(icon.gameObject(), "Title",
                         {Anchor::Bottom, {0, 12}, {208 - 2 * UiBuilder::kLabelInset, 36}},
                         std::move(key), UiBuilder::kSmall, Hex(0xFFFFFF));
    return icon.gameObject().AddComponentWith<StoreTab>([&](StoreTab& tab) {
        tab.storeContainer = page;
        tab.tabIcon = icon;
        tab.selectedSprite = UiBuilder::Sprite("UI-tab selected");
        tab.tabTitle = title;
        tab.activeTitleColor = Hex(WindowParts::kInk);
    });
}

}  // namespace

BaseModule::Windows::Window& StoreWindowTemplate::Make(SceneAssets& assets) {
    GameObject& root = WindowParts::Root(assets, "Store");
    WindowParts::Dim(root, 0.55f);
    // The clip moves the object that Mover returns and ends at local zero. The panel is a child of
    // it, centred at zero, so everything on the sheet rises together through 120 units.
    GameObject& motion = UiBuilder::Mover(WindowParts::SafeArea(root), "Sheet",
                                          {Anchor::Top, {0, -16}, {688, 1116}});
    WindowClips::PlayOnStart(
        motion,
        WindowClips::Clip("Rise", kRise, {WindowClips::Move("", {0, -120, 0}, {0, 0, 0}, kRise)}));
    GameObject& panel = WindowParts::Panel(motion, "Panel", {Anchor::Center, {0, 0}, {688, 1116}});

    WindowParts::CoinsPlate(panel, {Anchor::TopLeft, {16, -16}, {200, 80}});
    UiBuilder::Label(panel, "Title", {Anchor::Top, {0, -24}, {240, 64}}, "store", UiBuilder::kH1,
                     Hex(WindowParts::kInk), engine::TextAnchor::MiddleCenter, true);
    engine::Button& back = UiBuilder::Button(
        panel, "backButton", {Anchor::TopRight, {-16, -12}, {96, 96}}, UiBuilder::Style::Close, "");

    // The parent is taken because Framed returns an image inside the framed object, and the pages
    // must stretch over the whole frame.
    GameObject& container =
        *UiBuilder::Framed(panel, "storeContainer", {Anchor::Top, {0, -240}, {656, 860}}, "UI-page",
                           false)
             .gameObject()
             .parent();
    Page jars = MakePage(container, "Jars", "store_note_jars", 3);
    UnlockControls jarUnlock = MakeUnlock(*jars.object);
    // The container needs the preview, button and grid built above, so it is added last. Its item
    // template is made inside this setup, one for each kind of item.
    jars.object->AddComponentWith<JarsContainer>([&](JarsContainer& c) {
        c.preview = jars.preview;
        c.storeConfig = assets.storeConfig;
        c.unlockButton = jarUnlock.button;
        c.unlockCost = jarUnlock.cost;
        c.jarContainer = jars.grid;
        c.jarItemTemplate = ItemTemplate<JarItem>(assets, "JarItem", "UI-locked jar");
    });
    Page plates = MakePage(container, "Plates", "store_note_plates", 3);
    UnlockControls plateUnlock = MakeUnlock(*plates.object);
    plates.object->AddComponentWith<PlatesContainer>([&](PlatesContainer& c) {
        c.preview = plates.preview;
        c.storeConfig = assets.storeConfig;
        c.unlockButton = plateUnlock.button;
        c.unlockCost = plateUnlock.cost;
        c.plateContainer = plates.grid;
        c.plateItemTemplate = ItemTemplate<PlateItem>(assets, "PlateItem", "UI-locked plate");
    });
    // Pans get no unlock button, price or store settings, unlike the other two pages; their
    // container works with just the preview, the grid and the item template.
    Page pans = MakePage(container, "Pans", "store_note_pans", 3);
    pans.object->AddComponentWith<PansContainer>([&](PansContainer& c) {
        c.preview = pans.preview;
        c.container = pans.grid;
        c.panItemTemplate = ItemTemplate<PanItem>(assets, "PanItem", "PanProgress-1_2");
    });

    // The strip is made after the page container, so the tabs are drawn over the page's top edge.
    // A tab's foot is at 128 - 2 + 118 = 244 from the panel's top and the page starts at 240,
    // which gives the 4 units of overlap.
    GameObject& tabs =
        UiBuilder::Node(panel, "Tabs", {Anchor::Top, {0, -128}, {656, 112}}).gameObject();
    // Tabs are 208 wide and 224 apart, leaving gaps of 16, and the last one ends at 448 + 208 =
    // 656, the full width of the strip. The list keeps the order shown on screen.
    std::vector<engine::Ref<StoreTab>> tabList = {
        Tab(tabs, "JarsTab", 0, "store_tab_jars", "Jars-jar 1", *jars.object),
        Tab(tabs, "PlatesTab", 224, "store_tab_plates", "Plates-tableware 2", *plates.object),
        Tab(tabs, "PansTab", 448, "store_tab_pans", "PanProgress-pan1", *pans.object),
    };

    return root.AddComponentWith<StoreWindow>([&](StoreWindow& w) {
        w.id = static_cast<int>(BaseModule::Tools::WindowType::Store);
        w.isPopup = true;
        w.stayInStack = true;
        w.backButton = back;
        w.tabs = tabList;
    });
}

}  // namespace content
