/*
 * Checks that a coin label shows the profile's balance as soon as its component is added, follows
 * later changes, and stops once its object is destroyed.
 */
#include "screens/CoinsPlate.h"

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

class CoinsPlateTest : public testing_support::WorldTest {
protected:
    engine::PlayerPrefs::Scope prefs;
    UserData& user = UserData::Instance();
};

TEST_F(CoinsPlateTest, ShowsTheCoinsFromCreationAndFollowsThemUntilDestroyed) {
    user.SetCoins(120);
    engine::GameObject& object = world.CreateObject("coins");
    engine::Ref<engine::Text> label = object.AddComponent<engine::Text>();
    object.AddComponentWith<CoinsPlate>([&](CoinsPlate& plate) { plate.coins = label; });
    EXPECT_EQ(label->text, "120");
    user.SetCoins(-5);
    EXPECT_EQ(label->text, "-5");

    engine::GameObject& other = world.CreateObject("text");
    engine::Ref<engine::Text> kept = other.AddComponent<engine::Text>();
    engine::Ref<CoinsPlate> plate = world.CreateObject("plate").AddComponentWith<CoinsPlate>(
        [&](CoinsPlate& p) { p.coins = kept; });
    // The object is gone after the next step, so the balance changes after it.
    engine::Destroy(plate->gameObject());
    world.Step();
    user.SetCoins(7);
    // The first plate still lives and shows 7, proving that the change was announced.
    EXPECT_EQ(kept->text, "-5");
    EXPECT_EQ(label->text, "7");
}

}  // namespace
