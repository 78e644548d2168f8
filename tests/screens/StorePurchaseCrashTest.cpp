#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>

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
#include "support/Platform.h"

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

struct Buyer {
    pid_t pid;
    int reports;
};

Buyer StartBuyer(const fs::path& path) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {-1, -1};
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        RunBuyer(path, fds[1]);
    }
    ::close(fds[1]);
    return {child, fds[0]};
}

// Wall time from a buyer's first click to the end of its first highlight.
std::chrono::microseconds TimeOnePurchase(const fs::path& path) {
    const Buyer buyer = StartBuyer(path);
    char report = 0;
    const bool clicked = ::read(buyer.reports, &report, 1) == 1;
    const auto start = std::chrono::steady_clock::now();
    const bool shown = clicked && ::read(buyer.reports, &report, 1) == 1;
    const auto took = std::chrono::steady_clock::now() - start;
    ::kill(buyer.pid, SIGKILL);
    ::waitpid(buyer.pid, nullptr, 0);
    ::close(buyer.reports);
    EXPECT_TRUE(shown && report == kShown) << "the buyer never finished a purchase";
    return std::max(std::chrono::duration_cast<std::chrono::microseconds>(took),
                    std::chrono::microseconds(1000));
}

// A purchase is the coins and the jar together: every jar past the first was paid for.
TEST(StorePurchaseCrash, AKillAnywhereLeavesThePurchaseWholeOrNotMade) {
    SKIP_ON_THE_WEB("fork");
    storage_testing::TempDir dir;
    const fs::path path = dir / "prefs.json";
    // Kills land within about two purchases of the first click, however fast this machine runs
    // the buyer (under emulation a purchase takes many times longer than natively).
    const auto purchase = TimeOnePurchase(path);
    std::filesystem::remove(path);
    std::mt19937 random(20250917);
    std::uniform_int_distribution<long> delayMicros(0, 2 * purchase.count());

    int killsDuringPurchase = 0;
    int purchasesSeen = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const Buyer buyer = StartBuyer(path);
        ASSERT_GE(buyer.pid, 0);
        const pid_t child = buyer.pid;
        // From the buyer's first click, however long its start took.
        char report = 0;
        const bool clicked = ::read(buyer.reports, &report, 1) == 1;
        // The one place a test waits on the clock: the buyer is a real process.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "buyer stopped by itself, status " << status;

        char last = clicked ? report : 0;
        while (::read(buyer.reports, &report, 1) == 1) {
            last = report;
            purchasesSeen += report == kShown;
        }
        ::close(buyer.reports);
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
