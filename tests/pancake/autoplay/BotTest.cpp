/*
 * Lets the autoplay bot play real in-process sessions and checks what it reports. Play opens a
 * session on a fresh profile, registers the bot as a system of its world and steps until the bot
 * is done or stuck; the tests then read the bot's level reports or its stuck message. The bot is
 * built on the session's world and ad network, so it has to be unregistered and destroyed before
 * the session.
 */
#include "pancake/autoplay/Bot.h"

#include <gtest/gtest.h>

#include "pancake/GameSession.h"
#include "tests/pancake/RunFixture.h"

namespace {

// Starts from the default strategy and lets the callback change it, so a table row names just what
// differs. A plain function pointer takes lambdas without captures.
Strategy With(void (*change)(Strategy&)) {
    Strategy strategy;
    change(strategy);
    return strategy;
}

// The bot at the controls of an in-process session, as an autoplay run has it.
class BotTest : public pancake_test::RunTest {
protected:
    // Runs while both members are still alive, so the world does not keep a system that is about
    // to be destroyed.
    ~BotTest() override {
        if (bot)
            session->world().RemoveSystem(*bot);
    }

    // Plays a fresh profile until the bot has played `levels` or is stuck.
    void Play(const Strategy& strategy, int levels) {
        // The counter gives each call its own name, bot1, bot2 and so on, and with it its own
        // profile and log file.
        engine::RunOptions options = Options("bot" + std::to_string(++runs));
        options.adFillRate = strategy.adNetworkFillRate;
        GameSession::Opened opened = GameSession::Open(options);
        ASSERT_TRUE(opened.session) << opened.error;
        session = std::move(opened.session);
        bot.emplace(session->world(), session->adNetwork(), strategy, levels);
        session->world().AddSystem(*bot);
        session->Start();
        session->web().SetWaitForReplies(true);
        // There is no frame limit here: a bot that makes no progress ends the loop by reporting
        // itself stuck.
        while (!bot->Done() && !bot->Stuck())
            session->world().Step();
    }

    std::unique_ptr<GameSession> session;
    std::optional<Bot> bot;
    int runs = 0;
};

TEST_F(BotTest, PlaysTheFirstLevelTheWayItsStrategyAsks) {
    const struct {
        const char* name;
        Strategy strategy;
        const char* bake;
        int toppings;
        int coinsAfter;  // 0: not checked
    } cases[] = {
        {"as a keen player", Strategy{}, "excellent", 2, 90},
        {"without ad fills", With([](Strategy& s) { s.adNetworkFillRate = 0.0; }), "excellent", 2,
         30},
        {"a pale bake", With([](Strategy& s) { s.bakeZone = Strategy::BakeZone::Good; }), "good", 2,
         0},
        {"a burnt bake", With([](Strategy& s) { s.bakeZone = Strategy::BakeZone::Burnt; }), "burnt",
         2, 0},
        {"no toppings", With([](Strategy& s) { s.toppings = 0; }), "excellent", 0, 0},
        {"one topping", With([](Strategy& s) { s.toppings = 1; }), "excellent", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row before this one left its bot registered. Take it off the world first, then drop
        // the bot, then the session it refers to.
        if (bot)
            session->world().RemoveSystem(*bot);
        bot.reset();
        session.reset();
        Play(c.strategy, 1);
        ASSERT_FALSE(bot->Stuck()) << *bot->Stuck();
        ASSERT_EQ(bot->Reports().size(), 1u);
        const LevelReport& level = bot->Reports()[0];
        EXPECT_EQ(level.level, 1);
        EXPECT_GE(level.fill, c.strategy.pourCoverage - 0.05);
        EXPECT_EQ(level.bake, c.bake);
        EXPECT_EQ(level.toppings, c.toppings);
        EXPECT_EQ(level.coinsBefore, 0);
        // The same excellent bake with two toppings ends at 90 coins with the default fill rate
        // and at 30 with a fill rate of 0.
        if (c.coinsAfter) {
            EXPECT_EQ(level.coinsAfter, c.coinsAfter);
        }
    }
}

TEST_F(BotTest, ABotThatCannotLeaveAScreenSaysWhichAndStops) {
    // A marker kept cold never bakes the pancake.
    Play(With([](Strategy& s) { s.bakeZone = Strategy::BakeZone::Cold; }), 2);
    ASSERT_TRUE(bot->Stuck());
    EXPECT_NE(bot->Stuck()->find("stuck on the Bake screen at level 1"), std::string::npos)
        << *bot->Stuck();
    EXPECT_TRUE(bot->Reports().empty());
    // The extra 60 seconds cover what is played before the bake, where the bot starts to wait in
    // vain.
    EXPECT_LE(session->world().time(), Bot::kStuckSeconds + 60.0);
}

}  // namespace
