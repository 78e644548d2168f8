/*
 * Opens one real session per table row, feeds it a back key from an input file, steps the world
 * and reads whether it asks to quit. The expected answer depends on the headless flag and on the
 * row's extra settings.
 */
#include "pancake/GameSession.h"

#include <gtest/gtest.h>

#include "tests/pancake/RunFixture.h"

namespace {

class GameSessionTest : public pancake_test::RunTest {};

TEST_F(GameSessionTest, TheBackKeyOnTheFirstScreenQuitsOnADeviceButNotInADesktopWindow) {
    // Headless runs play as the phone does; a desktop window is left by closing it, unless
    // the settings say otherwise.
    const struct {
        const char* name;
        bool headless;
        const char* moreSettings;
        bool quits;
    } cases[] = {
        {"device", true, "", true},
        {"desktop", false, "", false},
        {"desktop-exit", false, R"(, "canExit": true)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RunOptions options = Options(c.name, c.headless);
        // Options points at one shared settings.json, so each row writes its own file. The extra
        // text is spliced in just before the closing brace, which is why it brings its own leading
        // comma.
        options.settingsPath = Write(std::string(c.name) + ".json",
                                     R"({"assetsPath": ")" + engine::Resources::Root().string() +
                                         '"' + c.moreSettings + "}");
        options.inputPath = Write("back.txt", "30 key back\n");
        GameSession::Opened opened = GameSession::Open(options);
        ASSERT_TRUE(opened.session) << opened.error;
        engine::World& world = opened.session->world();
        opened.session->Start();
        world.StepFrames(60);
        EXPECT_EQ(world.quitRequested, c.quits);
    }
}

}  // namespace
