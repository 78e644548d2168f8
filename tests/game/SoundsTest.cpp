/*
 * Checks which sounds reach the audio output when the stored setting, buttons and the M key are
 * used. A noting audio object stands in for real output and records each sound by name, with loops
 * marked, and how many are playing. Preferences and audio are installed for one test at a time
 * through scope members.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/KitchenSounds.h"
#include "game/Sounds.h"
#include "profile/Storage.h"
#include "support/NotedAudio.h"
#include "support/WorldFixture.h"

namespace {

using BaseModule::Tools::Storage;

class SoundsTest : public testing_support::WorldTest {
protected:
    // Runs after the members are constructed, so the component is created with the scoped
    // preferences and noting audio in place.
    SoundsTest() { world.CreateObject("sound").AddComponent<KitchenSounds>(); }
    ~SoundsTest() override {
        // Loops are stopped while the noting audio is still installed, as members are destroyed
        // after this body.
        Sounds::StopAll();
        if (input_)
            world.RemoveSystem(*input_);
    }

    // Call at most once per test: a second call would destroy the first input system while the
    // world still has it.
    void Play(const std::string& script) {
        const auto parsed = engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed.ok());
        input_ = std::make_unique<engine::ScriptedInput>(
            world, engine::InputScriptPlayer(parsed.events()));
        world.AddSystem(*input_);
    }

    engine::PlayerPrefs::Scope prefs;
    std::shared_ptr<testing_support::NotedAudio> audio =
        std::make_shared<testing_support::NotedAudio>();
    engine::Audio::Scope installed{audio};

private:
    std::unique_ptr<engine::ScriptedInput> input_;
};

TEST_F(SoundsTest, OnlyTheEnabledSettingLetsSoundsPlay) {
    Sounds::Play(Sound::Click);
    Sounds::StartLoop(Sound::Sizzle);
    Sounds::StartLoop(Sound::Sizzle);  // already looping
    EXPECT_EQ(audio->played, (std::vector<std::string>{"click", "sizzle (loop)"}));

    Storage::SetSoundsEnabled(false);
    EXPECT_EQ(audio->playing, 0);  // the turn-off stopped the loop
    Sounds::Play(Sound::Coins);
    Sounds::StartLoop(Sound::Pour);
    // Still the two entries from before the setting was turned off.
    EXPECT_EQ(audio->played.size(), 2u);
}

// Every button that takes a click clicks; one that refuses it stays quiet.
TEST_F(SoundsTest, EveryCountedButtonClickClicks) {
    auto& button = world.CreateObject("button").AddComponent<engine::Button>();
    button.Press();
    button.interactable = false;
    button.Press();
    EXPECT_EQ(audio->played, std::vector<std::string>{"click"});
}

// M turns sounds off and on again, and the choice is stored.
TEST_F(SoundsTest, TheMKeyTogglesTheStoredSetting) {
    Play("1 key m\n3 key m\n");
    // Reaches frame 1, the first key press; the two steps below reach frame 3, the second.
    world.Step();
    EXPECT_FALSE(Storage::SoundsEnabled());
    world.StepFrames(2);
    EXPECT_TRUE(Storage::SoundsEnabled());
}

}  // namespace
