#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/SoundToggle.h"
#include "game/Sounds.h"
#include "profile/Storage.h"
#include "support/WorldFixture.h"

namespace {

using BaseModule::Tools::Storage;

// Notes every request, so a test can tell what the player would have heard.
class NotedAudio : public engine::IAudioDevice {
public:
    std::vector<std::string> played;
    int playing = 0;

    int Play(const std::string& clip, bool loop) override {
        played.push_back(clip + (loop ? " (loop)" : ""));
        ++playing;
        return next_++;
    }
    void Stop(int) override { --playing; }
    void StopAll() override { playing = 0; }

private:
    int next_ = 0;
};

class SoundsTest : public testing_support::WorldTest {
protected:
    SoundsTest() { world.CreateObject("sound").AddComponent<SoundToggle>(); }
    ~SoundsTest() override {
        Sounds::StopAll();
        if (input_)
            world.RemoveSystem(*input_);
    }

    void Play(const std::string& script) {
        const auto parsed = engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed.ok());
        input_ = std::make_unique<engine::ScriptedInput>(
            world, engine::InputScriptPlayer(parsed.events()));
        world.AddSystem(*input_);
    }

    engine::PlayerPrefs::Scope prefs;
    std::shared_ptr<NotedAudio> audio = std::make_shared<NotedAudio>();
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
    EXPECT_EQ(audio->played.size(), 2u);
}

// M turns sounds off and on again, and the choice is stored.
TEST_F(SoundsTest, TheMKeyTogglesTheStoredSetting) {
    Play("1 key m\n3 key m\n");
    world.Step();
    EXPECT_FALSE(Storage::SoundsEnabled());
    world.StepFrames(2);
    EXPECT_TRUE(Storage::SoundsEnabled());
}

}  // namespace
