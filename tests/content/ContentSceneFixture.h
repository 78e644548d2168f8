#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "content/ApplicationScene.h"
#include "content/SceneAssets.h"
#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameController.h"
#include "support/WorldFixture.h"

namespace content_test {

using BaseModule::Tools::WindowType;

// The first object named `name` in `root`'s hierarchy, `root` included, depth first.
inline engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
    if (root.name() == name)
        return &root;
    for (size_t i = 0; i < root.childCount(); ++i)
        if (engine::GameObject* found = FindNamed(root.child(i), name))
            return found;
    return nullptr;
}

// The game's own scene built from the checkout's assets on a fresh profile, stepped until the
// first screen is open.
class ContentSceneTest : public testing_support::WorldTest {
protected:
    ~ContentSceneTest() override { engine::Screen::Reset(); }

    void Build() {
        auto loaded = content::SceneAssets::Load(engine::Resources::Root());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        assets = std::move(loaded.value());
        world.LoadScene([this](engine::World& w) { content::BuildGameScene(w, settings, assets); });
        world.Step();
        manager = engine::FindObjectOfType<BaseModule::Windows::WindowsManager>();
        controller = engine::FindObjectOfType<GameController>();
        ASSERT_TRUE(manager);
        ASSERT_TRUE(controller);
    }

    BaseModule::Windows::Window* Open(WindowType id, int frames = 40) {
        engine::Ref<BaseModule::Windows::Window> window = manager->OpenWindow(static_cast<int>(id));
        world.StepFrames(frames);
        return window.Get();
    }

    // A finger on the screen at `at` ("x y") from the next frame for `frames` frames, played as
    // input; one frame is a tap.
    void Hold(const std::string& at, int frames) {
        const int next = world.frameCount() + 1;
        Play(engine::Format("{0} touch down 0 {1}\n{2} touch up 0 {1}\n", next, at, next + frames),
             frames);
    }
    // A finger put down at `from` that moves to `to` evenly over `frames` frames and lifts.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
        const int next = world.frameCount() + 1;
        std::string lines = engine::Format("{0} touch down 0 {1} {2}\n", next, from.x, from.y);
        for (int k = 1; k <= frames; ++k) {
            const engine::Vector2 at =
                engine::Vector2::Lerp(from, to, static_cast<float>(k) / frames);
            lines += engine::Format("{0} touch move 0 {1} {2}\n", next + k, at.x, at.y);
        }
        Play(lines + engine::Format("{0} touch up 0 {1} {2}\n", next + frames, to.x, to.y), frames);
    }
    // Plays an input script that ends `frames` frames from now.
    void Play(const std::string& lines, int frames) {
        const auto script = engine::InputScript::Parse(lines);
        ASSERT_TRUE(script.ok()) << script.error()->ToString();
        engine::ScriptedInput input(world, engine::InputScriptPlayer(script.events()));
        world.AddSystem(input);
        world.StepFrames(frames + 1);
        world.RemoveSystem(input);
    }

    // The warnings and errors written so far. This scene leaves the ads service out, which
    // the video buttons note as they close.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        for (const auto& line : log.lines)
            if (line.level != engine::LogLevel::Info && line.text != "No instance for AdsManager")
                found.push_back(line.text);
        return found;
    }

    engine::PlayerPrefs::Scope prefs;
    engine::Settings settings;
    content::SceneAssets assets;
    engine::Ref<BaseModule::Windows::WindowsManager> manager;
    engine::Ref<GameController> controller;
};

// The screens of one level in the order the player meets them, with the store and the unlock
// screens where they may come.
inline const std::vector<WindowType>& LevelScreens() {
    static const std::vector<WindowType> screens = {
        WindowType::Order,    WindowType::Store,     WindowType::Game,
        WindowType::Bake,     WindowType::Serve,     WindowType::Result,
        WindowType::Progress, WindowType::UnlockPan, WindowType::UnlockDecor,
    };
    return screens;
}

}  // namespace content_test
