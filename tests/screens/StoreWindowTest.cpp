/*
 * Checks the store from tab clicks down to the coins and unlocks in the profile. The fixture
 * builds a store template once, and Open makes a live copy that the page and item helpers then
 * search, so a test prepares the profile first, calls Open next and only then looks at views. An
 * unlock has two phases that the tests keep apart: the profile changes at the press, while the
 * views catch up after a timed highlight. Clicks go straight to the handlers, and time moves only
 * when a test steps the world.
 */
#include "screens/StoreWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/tools/ResourceManager.h"
#include "engine/core/Objects.h"
#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "profile/UserData.h"
#include "screens/JarsContainer.h"
#include "screens/PansContainer.h"
#include "screens/PlatesContainer.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Must differ from white, which is the title colour expected on a deselected tab.
const engine::Color kActiveTitle{1.0f, 0.5f, 0.0f, 1.0f};

// A store built in code the way the scene builds it: three tabs over the jar, plate and pan
// pages, the jar page first; every sprite the store asks for is registered by its key.
class StoreWindowTest : public testing_support::WorldTest {
protected:
    // The order matters: MakeTab looks up the "tab selected" sprite, so the sprites come first,
    // and the pages take their item views from templates that must already exist. The two prices
    // differ, so a page showing the other page's price would fail its check.
    StoreWindowTest() {
        MakeSprites();
        jarItem = MakeItemTemplate<JarItem>("jar item");
        plateItem = MakeItemTemplate<PlateItem>("plate item");
        panItem = MakeItemTemplate<PanItem>("pan item");
        config->unlockJarCost = 300;
        config->unlockPlateCost = 200;

        storeTemplate = engine::CreateTemplate("store");
        auto& window = storeTemplate->AddComponent<StoreWindow>();
        GameObject& jars = storeTemplate->CreateChild("jars page");
        GameObject& plates = storeTemplate->CreateChild("plates page");
        GameObject& pans = storeTemplate->CreateChild("pans page");
        plates.SetActive(false);
        pans.SetActive(false);
        // This order fixes the indexes used by the tests: tabs[0] is jars, tabs[1] plates and
        // tabs[2] pans.
        for (GameObject* page : {&jars, &plates, &pans})
            window.tabs.emplace_back(MakeTab(*storeTemplate, *page));

        auto& jarPage = jars.AddComponent<JarsContainer>();
        jarPage.storeConfig = config;
        jarPage.jarItemTemplate = *jarItem->GetComponent<JarItem>();
        jarPage.jarContainer = jars.CreateChild("items").transform();
        SetUpUnlockPage(jarPage, jars);
        auto& platePage = plates.AddComponent<PlatesContainer>();
        platePage.storeConfig = config;
        platePage.plateItemTemplate = *plateItem->GetComponent<PlateItem>();
        platePage.plateContainer = plates.CreateChild("items").transform();
        SetUpUnlockPage(platePage, plates);
        // Pans get no unlock button and no price, and the pan test checks that no button turns up
        // on this page.
        auto& panPage = pans.AddComponent<PansContainer>();
        panPage.panItemTemplate = *panItem->GetComponent<PanItem>();
        panPage.container = pans.CreateChild("items").transform();
        panPage.preview = MakeImage(pans, "preview");
    }

    // Registers 25 sprites: nine jars, nine plates, six pans and the selected tab. They share one
    // small texture, since the tests tell sprites apart by object and not by pixels.
    void MakeSprites() {
        std::vector<std::string> keys;
        for (int i = 1; i <= 9; ++i) {
            keys.push_back("Jars-jar " + std::to_string(i));
            keys.push_back("Plates-tableware " + std::to_string(i));
        }
        for (int i = 1; i <= 6; ++i)
            keys.push_back("PanProgress-pan" + std::to_string(i));
        keys.push_back("tab selected");
        world.CreateObject("resources")
            .AddComponentWith<BaseModule::Tools::ResourceManager>(
                [&](BaseModule::Tools::ResourceManager& r) {
                    auto texture = std::make_shared<engine::Texture2D>(4, 4);
                    for (const std::string& key : keys) {
                        r.spites.push_back(engine::Sprite::Create(texture));
                        r.spites.back()->name = key;
                    }
                });
    }

    // Looks the sprite up through the manager's singleton, so MakeSprites must have run before the
    // first call.
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& key) {
        return BaseModule::Tools::ResourceManager::Instance()->GetSprite(key);
    }

    static engine::Image& MakeImage(GameObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<engine::Image>();
    }

    // Gives the item the three parts that the helpers read: icon, lock and mark. The mark starts
    // hidden, so Marked reports an item only after the store has shown its mark. The caller owns
    // the returned template and has to keep it while pages refer to it.
    template <class Item>
    std::unique_ptr<GameObject> MakeItemTemplate(const std::string& name) {
        auto item = engine::CreateTemplate(name);
        auto& view = item->AddComponent<Item>();
        view.icon = MakeImage(*item, "icon");
        view.lockedIcon = item->CreateChild("lock");
        view.selectedIcon = item->CreateChild("mark");
        view.selectedIcon->SetActive(false);
        return item;
    }

    // Ties the tab to its page through storeContainer, the object whose active state the tests
    // read to see which page is showing. The selected sprite is resolved here, at set-up time.
    StoreTab& MakeTab(GameObject& root, GameObject& page) {
        GameObject& tabObject = root.CreateChild(page.name() + " tab");
        auto& tab = tabObject.AddComponent<StoreTab>();
        tab.storeContainer = page;
        tab.tabIcon = tabObject.AddComponent<engine::Image>();
        tab.selectedSprite = Sprite("tab selected");
        tab.tabTitle = tabObject.CreateChild("title").AddComponent<engine::Text>();
        tab.activeTitleColor = kActiveTitle;
        return tab;
    }

    // Takes the common base type so that the jar and plate pages share one set-up. The preview,
    // button and price become children of the page object, and so belong to that page alone.
    static void SetUpUnlockPage(UnlockableContainer& page, GameObject& object) {
        page.preview = MakeImage(object, "preview");
        page.unlockButton = object.CreateChild("unlock").AddComponent<engine::Button>();
        page.unlockCost = object.CreateChild("price").AddComponent<engine::Text>();
    }

    // Instantiates a fresh window, shows it and remembers it in store, which the lookup helpers
    // below dereference; none of them may run before this. A second call only redirects store, so
    // tests that open repeatedly destroy the earlier window themselves.
    StoreWindow& Open() {
        auto& window = engine::Instantiate(*storeTemplate->GetComponent<StoreWindow>());
        window.Show({});
        store = window;
        return window;
    }

    template <class Page>
    Page& PageOf() const {
        return *store->GetComponentInChildren<Page>(true);
    }

    // The views of a page, in creation order.
    template <class Item>
    std::vector<Item*> Items() const {
        return store->GetComponentsInChildren<Item>(true);
    }

    // Returns a list rather than a single value so that a missing mark or two marks at once fail
    // the comparison: {4} means jar 4 is marked and no other item is.
    template <class Item>
    std::vector<int> Marked() const {
        std::vector<int> values;
        for (Item* item : Items<Item>())
            if (item->selectedIcon->activeSelf())
                values.push_back(item->Value());
        return values;
    }

    // Also checks, for every item it passes, that exactly one of lock and icon is visible, so a
    // view showing both or neither fails in whichever test calls this.
    template <class Item>
    std::vector<int> Locked() const {
        std::vector<int> values;
        for (Item* item : Items<Item>()) {
            EXPECT_EQ(item->lockedIcon->activeSelf(), !item->icon->gameObject().activeSelf());
            if (item->lockedIcon->activeSelf())
                values.push_back(item->Value());
        }
        return values;
    }

    // Calls the handler directly with an empty event, so neither the item's position nor anything
    // lying over it affects the result.
    static void Click(StoreItem& item) { item.OnPointerClick({}); }
    static void Click(StoreTab& tab) { tab.OnPointerClick({}); }

    // Declared before user because members are initialised in order: the preferences scope has to
    // be in place when UserData::Instance() is called.
    engine::PlayerPrefs::Scope prefs;
    UserData& user = UserData::Instance();
    std::shared_ptr<StoreConfig> config = std::make_shared<StoreConfig>();
    // The store template is last in the list and so is destroyed first, before the item templates
    // that its pages refer to.
    std::unique_ptr<GameObject> jarItem, plateItem, panItem, storeTemplate;
    // Tests false once the window has been destroyed, which the test about leaving the page uses
    // to tell its two cases apart.
    Ref<StoreWindow> store;
};

TEST_F(StoreWindowTest, OpensOnTheFirstTabWithThePagesBuiltFromTheProfile) {
    // Jar 4 is both owned and selected, so the mark and the preview must come from the profile and
    // cannot pass by defaulting to the first jar.
    user.SetUnlockedJars({JarType::Jar1, JarType::Jar4});
    user.SetJar(JarType::Jar4);
    StoreWindow& window = Open();

    const std::vector<Ref<StoreTab>>& tabs = window.tabs;
    EXPECT_TRUE(tabs[0]->IsSelected());
    EXPECT_EQ(tabs[0]->tabIcon->activeSprite(), Sprite("tab selected"));
    EXPECT_EQ(tabs[0]->tabTitle->color, kActiveTitle);
    // The selected tab is moved to the last place among the window's children.
    EXPECT_EQ(tabs[0]->transform().GetSiblingIndex(), window.transform().childCount() - 1);
    EXPECT_TRUE(tabs[0]->storeContainer->activeSelf());
    for (size_t i : {1u, 2u}) {
        EXPECT_FALSE(tabs[i]->IsSelected());
        EXPECT_FALSE(tabs[i]->storeContainer->activeSelf());
    }

    auto& jars = PageOf<JarsContainer>();
    ASSERT_EQ(Items<JarItem>().size(), 9u);
    EXPECT_EQ(Items<JarItem>()[2]->Type(), JarType::Jar3);
    EXPECT_EQ(Items<JarItem>()[2]->icon->sprite, Sprite("jars-jar 3"));
    EXPECT_EQ(Marked<JarItem>(), (std::vector<int>{4}));
    // The nine jars without the owned 1 and 4.
    EXPECT_EQ(Locked<JarItem>(), (std::vector<int>{2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(jars.preview->sprite, Sprite("Jars-jar 4"));
    EXPECT_EQ(jars.unlockCost->text, "300");
    EXPECT_TRUE(jars.unlockButton->gameObject().activeSelf());
    // The other pages are built when first shown.
    EXPECT_TRUE(Items<PlateItem>().empty());
}

TEST_F(StoreWindowTest, ATabClickShowsItsPageAndDeselectsTheOthers) {
    StoreWindow& window = Open();
    Click(*window.tabs[1]);
    EXPECT_TRUE(window.tabs[1]->IsSelected());
    EXPECT_TRUE(window.tabs[1]->storeContainer->activeSelf());
    EXPECT_EQ(window.tabs[1]->tabTitle->color, kActiveTitle);
    EXPECT_FALSE(window.tabs[0]->IsSelected());
    EXPECT_FALSE(window.tabs[0]->storeContainer->activeSelf());
    EXPECT_EQ(window.tabs[0]->tabIcon->activeSprite(), nullptr);
    EXPECT_EQ(window.tabs[0]->tabTitle->color, engine::Color::white());
    // The last place passes to the newly selected tab, so it follows the selection and not the
    // order of creation.
    EXPECT_EQ(window.tabs[1]->transform().GetSiblingIndex(), window.transform().childCount() - 1);

    EXPECT_EQ(Items<PlateItem>().size(), 9u);
    EXPECT_EQ(PageOf<PlatesContainer>().unlockCost->text, "200");
}

TEST_F(StoreWindowTest, SelectingAnUnlockedItemMovesTheMarkAndThePreviewAndALockedOneDoesNothing) {
    user.SetUnlockedPlates({PlateType::Plate1, PlateType::Plate3});
    StoreWindow& window = Open();
    Click(*window.tabs[1]);
    // Fetched after the tab click because the plate views do not exist until their page is first
    // shown. Views are in type order, so index 1 is plate 2 and index 2 is plate 3.
    std::vector<PlateItem*> plates = Items<PlateItem>();

    Click(*plates[1]);  // locked
    EXPECT_EQ(user.Plate(), PlateType::Plate1);
    EXPECT_EQ(Marked<PlateItem>(), (std::vector<int>{1}));

    Click(*plates[2]);
    EXPECT_EQ(user.Plate(), PlateType::Plate3);
    EXPECT_EQ(Marked<PlateItem>(), (std::vector<int>{3}));
    EXPECT_EQ(PageOf<PlatesContainer>().preview->sprite, Sprite("Plates-tableware 3"));
}

TEST_F(StoreWindowTest, PansAreSelectedButNeverSoldAndFollowUnlocksMadeElsewhere) {
    // Unlocking also selects the pan, as the mark on 2 shows below.
    user.UnlockNextPan();  // pan 2, as the progress screens do
    StoreWindow& window = Open();
    Click(*window.tabs[2]);
    auto& pans = PageOf<PansContainer>();
    EXPECT_EQ(Locked<PanItem>(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(Marked<PanItem>(), (std::vector<int>{2}));
    EXPECT_EQ(pans.preview->sprite, Sprite("PanProgress-pan2"));
    EXPECT_EQ(pans.GetComponentInChildren<engine::Button>(true), nullptr);

    // Index 4 is pan 5 and index 0 is pan 1. The locked click must leave no trace, so only the
    // second one decides the selection.
    Click(*Items<PanItem>()[4]);  // locked
    Click(*Items<PanItem>()[0]);
    EXPECT_EQ(user.Pan(), PanType::Pan1);
    EXPECT_EQ(Marked<PanItem>(), (std::vector<int>{1}));
    EXPECT_EQ(pans.preview->sprite, Sprite("PanProgress-pan1"));

    // The open page has to drop pan 3 from its locked items without being shown again.
    user.UnlockNextPan();  // while the store is open
    EXPECT_EQ(Locked<PanItem>(), (std::vector<int>{4, 5, 6}));
}

TEST_F(StoreWindowTest, AnUnlockNeedsThePriceAndALockedItem) {
    struct Case {
        const char* name;
        int coins;
        std::vector<JarType> unlocked;
        bool starts;
    };
    constexpr auto types = AllJarTypes();
    std::vector<JarType> all(types.begin(), types.end());
    // Both sides of the price limit, then plenty of coins with nothing left to buy. Only the first
    // case pays, going from 300 to 0; the others must keep 299 and 1000.
    const Case cases[] = {
        {"exact price", 300, {JarType::Jar1}, true},
        {"one coin short", 299, {JarType::Jar1}, false},
        {"nothing locked", 1000, all, false},
    };
    for (const Case& c : cases) {
        user.SetCoins(c.coins);
        user.SetUnlockedJars(c.unlocked);
        Open();
        auto& jars = PageOf<JarsContainer>();
        jars.unlockButton->Press();
        // Paid at the click, before the first highlight step has passed.
        EXPECT_EQ(user.Coins(), c.starts ? c.coins - 300 : c.coins) << c.name;
        EXPECT_EQ(jars.IsUnlocking(), c.starts) << c.name;
        EXPECT_EQ(jars.unlockButton->interactable, !c.starts) << c.name;
        jars.unlockButton->Press();  // refused while the highlight runs
        EXPECT_EQ(user.Coins(), c.starts ? c.coins - 300 : c.coins) << c.name;
        // Removes this round's store, with any highlight still running, before the next round
        // rewrites the profile and opens a new one.
        engine::Destroy(store->gameObject());
        world.Step();
    }
}

TEST_F(StoreWindowTest, TheLastLockedJarTakesOneStepAndHidesOnlyTheJarButton) {
    constexpr auto types = AllJarTypes();
    std::vector<JarType> all(types.begin(), types.end());
    // Index 6 holds jar 7, as the types start at 1.
    all.erase(all.begin() + 6);  // jar 7 stays locked
    user.SetUnlockedJars(all);
    user.SetCoins(350);
    StoreWindow& window = Open();
    auto& jars = PageOf<JarsContainer>();
    jars.unlockButton->Press();
    EXPECT_FALSE(user.HasLockedJars());
    // The profile already owns jar 7 here, yet its view is marked while still showing the lock:
    // the highlight runs on the views alone.
    EXPECT_EQ(Marked<JarItem>(), (std::vector<int>{7}));
    EXPECT_EQ(Locked<JarItem>(), (std::vector<int>{7}));

    // Stops one frame short of the end of the step, so the single Step below is the frame that
    // finishes the highlight. This pins its length from both sides.
    world.StepSeconds(UnlockableContainer::HighlightStep - world.frameStep());
    EXPECT_EQ(Locked<JarItem>(), (std::vector<int>{7}));
    EXPECT_TRUE(jars.unlockButton->gameObject().activeSelf());
    world.Step();
    EXPECT_EQ(user.Jar(), JarType::Jar7);
    // 350 less the price of 300, charged once.
    EXPECT_EQ(user.Coins(), 50);
    EXPECT_TRUE(Locked<JarItem>().empty());
    EXPECT_EQ(jars.preview->sprite, Sprite("Jars-jar 7"));
    EXPECT_FALSE(jars.unlockButton->gameObject().activeSelf());
    EXPECT_TRUE(jars.unlockButton->interactable);

    // Jars are sold out but plates are not, so hiding the button must stay limited to the jar
    // page.
    Click(*window.tabs[1]);
    EXPECT_TRUE(PageOf<PlatesContainer>().unlockButton->gameObject().activeSelf());
}

TEST_F(StoreWindowTest, FivePlatesHopFiveTimesInOneSecondAndOnlyTheLastPickIsUnlocked) {
    user.SetUnlockedPlates(
        {PlateType::Plate1, PlateType::Plate2, PlateType::Plate3, PlateType::Plate4});
    user.SetCoins(200);
    StoreWindow& window = Open();
    Click(*window.tabs[1]);
    auto& plates = PageOf<PlatesContainer>();

    // The same draws the store makes from the global generator.
    const std::vector<int> locked{5, 6, 7, 8, 9};
    // Seeds the generator and draws five indexes from 0 to 4 into the locked list to predict the
    // hops. Draws are independent, so the same plate may come up twice in a row.
    engine::Random::InitState(11);
    std::vector<int> picks;
    for (int i = 0; i < 5; ++i)
        picks.push_back(locked[static_cast<size_t>(engine::Random::Range(0, 5))]);
    // Seeding again rewinds the generator, so the store repeats the same five draws. Any other
    // draw between here and the press would shift the sequence and break the prediction.
    engine::Random::InitState(11);

    plates.unlockButton->Press();
    // The profile holds the pick from the click; the views show it when the highlight ends.
    EXPECT_EQ(user.UnlockedPlates().size(), 5u);
    EXPECT_EQ(static_cast<int>(user.Plate()), picks.back());
    // Each pass checks one hop and then advances by exactly one highlight step, so the fifth
    // advance ends the show. Until then all five plates look locked and the preview stays on plate
    // 1, although the profile already holds the final pick.
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(Marked<PlateItem>(), (std::vector<int>{picks[static_cast<size_t>(step)]}));
        EXPECT_EQ(Locked<PlateItem>(), locked);
        EXPECT_EQ(plates.preview->sprite, Sprite("Plates-tableware 1"));
        Click(*Items<PlateItem>()[1]);  // an owned plate: no selection while the show runs
        EXPECT_EQ(Marked<PlateItem>(), (std::vector<int>{picks[static_cast<size_t>(step)]}));
        world.StepSeconds(UnlockableContainer::HighlightStep);
    }
    EXPECT_FALSE(plates.IsUnlocking());
    // Checked again after the show to prove that the ignored clicks on plate 2 did not replace the
    // pick in the profile either.
    EXPECT_EQ(static_cast<int>(user.Plate()), picks.back());
    // Only the last pick leaves the locked list: if it were 8, then 5, 6, 7 and 9 would remain,
    // even where the highlight had passed over them.
    std::vector<int> stillLocked = locked;
    std::erase(stillLocked, picks.back());
    EXPECT_EQ(Locked<PlateItem>(), stillLocked);
    EXPECT_EQ(Marked<PlateItem>(), (std::vector<int>{picks.back()}));
    EXPECT_EQ(user.Coins(), 0);
}

TEST_F(StoreWindowTest, LeavingThePageDuringTheHighlightGrantsThePaidItemAtOnce) {
    enum class Leave { CloseStore, OtherTab };
    for (Leave leave : {Leave::CloseStore, Leave::OtherTab}) {
        // The profile outlives each store, so every round has to put back the single owned jar and
        // the exact price.
        user.SetUnlockedJars({JarType::Jar1});
        user.SetJar(JarType::Jar1);
        user.SetCoins(300);
        StoreWindow& window = Open();
        auto& jars = PageOf<JarsContainer>();
        jars.unlockButton->Press();
        // Three steps in, the highlight is still under way, which the assertion confirms;
        // otherwise leaving would interrupt nothing.
        world.StepSeconds(UnlockableContainer::HighlightStep * 3);
        ASSERT_TRUE(jars.IsUnlocking());
        // One case destroys the whole window, the other only hides the jar page. Both must end
        // with the jar granted and paid for.
        if (leave == Leave::CloseStore)
            engine::Destroy(window.gameObject());
        else
            Click(*window.tabs[2]);
        world.Step();
        EXPECT_EQ(user.UnlockedJars().size(), 2u);
        // The jar is picked at random, so the test can only say that it is not the one owned
        // before.
        EXPECT_NE(user.Jar(), JarType::Jar1);
        EXPECT_EQ(user.Coins(), 0);
        if (store) {
            // Back on the jars: nothing is still running and another unlock can start.
            Click(*window.tabs[0]);
            EXPECT_FALSE(jars.IsUnlocking());
            EXPECT_TRUE(jars.unlockButton->interactable);
            // Gives any leftover highlight time to run on. The count staying at two shows that the
            // purchase is not granted a second time.
            world.StepSeconds(3);
            EXPECT_EQ(user.UnlockedJars().size(), 2u);
            engine::Destroy(window.gameObject());
            world.Step();
        }
    }
}

}  // namespace
