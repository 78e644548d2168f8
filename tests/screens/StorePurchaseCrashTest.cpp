#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesFrameSave.h"
#include "engine/storage/TempDir.h"
#include "profile/Storage.h"
#include "profile/UserData.h"
#include "screens/JarsContainer.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPrice = 300;
// Enough for every locked jar, so the buyer never runs short.
constexpr int kStartCoins = kPrice * 8;

// What the buyer reports through its pipe: about to click, or the highlight is over.
enum Report : char { kClicking = 'C', kShown = 'S' };

// The child: a jar page on the profile at `path`, saved at the end of every frame as the game
// saves it, buying jars one after another and starting over when none is left, until killed.
[[noreturn]] void RunBuyer(const fs::path& path, int reportFd) {
    engine::World world;
    engine::PlayerPrefs::Scope prefs(std::make_shared<engine::Preferences>(path));
    engine::PreferencesFrameSave frameSave(world);
    UserData& user = UserData::Instance();
    auto report = [reportFd](Report what) {
        if (::write(reportFd, &what, 1) != 1)
            ::_exit(2);
    };

    auto itemTemplate = engine::CreateTemplate("jar item");
    auto& view = itemTemplate->AddComponent<JarItem>();
    view.lockedIcon = itemTemplate->CreateChild("lock");
    auto pageTemplate = engine::CreateTemplate("jars page");
    auto& page = pageTemplate->AddComponent<JarsContainer>();
    page.storeConfig = std::make_shared<StoreConfig>();
    page.storeConfig->unlockJarCost = kPrice;
    page.jarItemTemplate = view;
    page.jarContainer = pageTemplate->CreateChild("items").transform();
    page.unlockButton = pageTemplate->CreateChild("unlock").AddComponent<engine::Button>();
    engine::Ref<JarsContainer> jars;

    for (;;) {
        if (!user.HasLockedJars() || user.Coins() < kPrice || !jars) {
            user.SetUnlockedJars({JarType::Jar1});
            user.SetJar(JarType::Jar1);
            user.SetCoins(kStartCoins);
            if (jars)
                engine::Destroy(jars->gameObject());
            world.Step();
            // A fresh page, since the last one hid its button when everything was bought.
            jars = engine::Instantiate(page);
        }
        report(kClicking);
        jars->unlockButton->Press();
        if (!jars->IsUnlocking())
            ::_exit(3);
        while (jars->IsUnlocking())
            world.Step();
        report(kShown);
    }
}

// A purchase is the coins and the jar together: every jar past the first was paid for.
TEST(StorePurchaseCrash, AKillAnywhereLeavesThePurchaseWholeOrNotMade) {
    storage_testing::TempDir dir;
    const fs::path path = dir / "prefs.json";
    std::mt19937 random(20250917);
    std::uniform_int_distribution<int> delayMicros(0, 6000);

    int killsDuringPurchase = 0;
    int purchasesSeen = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunBuyer(path, fds[1]);
        }
        ::close(fds[1]);
        // From the buyer's first click, however long its start took (under emulation, say).
        char report = 0;
        const bool clicked = ::read(fds[0], &report, 1) == 1;
        // The one place a test waits on the clock: the buyer is a real process.
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "buyer stopped by itself, status " << status;

        char last = clicked ? report : 0;
        while (::read(fds[0], &report, 1) == 1) {
            last = report;
            purchasesSeen += report == kShown;
        }
        ::close(fds[0]);
        killsDuringPurchase += last == kClicking;

        testing_support::LogCapture log;
        engine::PlayerPrefs::Scope prefs(std::make_shared<engine::Preferences>(path));
        ASSERT_TRUE(log.lines.empty()) << "kill " << kill << ": " << log.lines.front().text;
        if (!engine::PlayerPrefs::HasKey("coins"))
            continue;  // killed before the first save
        UserData& user = UserData::Instance();
        const auto jars = static_cast<int>(user.UnlockedJars().size());
        ASSERT_EQ(user.Coins() + kPrice * (jars - 1), kStartCoins)
            << "kill " << kill << ": " << user.Coins() << " coins and " << jars << " jars";
        ASSERT_EQ(user.UnlockedJars().back(), user.Jar()) << "kill " << kill;
    }
    // The buyer got going and was caught inside a purchase at least sometimes.
    EXPECT_GT(purchasesSeen, 0);
    EXPECT_GT(killsDuringPurchase, 0);
}

}  // namespace
