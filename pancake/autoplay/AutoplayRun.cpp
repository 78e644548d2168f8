/*
 * Lets the bot play the requested number of levels without a window and reports the outcome. The
 * options are completed on a copy and the output files tried, then the session, an optional
 * offscreen view and the bot are built in that order. The loop steps the world until the bot is
 * done or stuck or the game quits, printing level reports as they appear. The summary, screenshot
 * and chart follow whichever way the loop ended, and the first failure decides the exit code.
 */
#include "pancake/autoplay/AutoplayRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/platform/Application.h"
#include "pancake/GameSession.h"
#include "pancake/OffscreenView.h"
#include "pancake/ScreenshotRequest.h"
#include "pancake/autoplay/Bot.h"
#include "pancake/autoplay/EconomyChart.h"
#include "pancake/autoplay/ProgressLine.h"
#include "pancake/autoplay/Summary.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;
constexpr int kStuck = 3;
// A run without --seed still plays the same game every time.
constexpr int kDefaultSeed = 1;

// A new folder for a --fresh profile, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pancake-XXXXXX").string();
        // mkdtemp fills in the X characters of pattern and creates the folder. When it fails path_
        // stays empty, which the user of this class has to check.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TemporaryFolder() {
        // Passing an error code keeps remove_all from throwing filesystem errors out of the
        // destructor.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Keeps the bot in the world's frame for as long as both live.
class BotSystem {
public:
    BotSystem(engine::World& world, Bot& bot) : world_(world), bot_(bot) { world.AddSystem(bot); }
    ~BotSystem() { world_.RemoveSystem(bot_); }
    BotSystem(const BotSystem&) = delete;
    BotSystem& operator=(const BotSystem&) = delete;

private:
    engine::World& world_;
    Bot& bot_;
};

}  // namespace

int RunAutoplay(const engine::RunOptions& given) {
    Strategy strategy;
    if (given.strategyPath) {
        Strategy::Loaded loaded = Strategy::Load(*given.strategyPath);
        if (!loaded.strategy) {
            std::cerr << "pancake: " << loaded.error << '\n';
            return kBadInput;
        }
        strategy = *loaded.strategy;
    }
    engine::RunOptions options = given;
    options.seed = options.seed.value_or(kDefaultSeed);
    // A fill rate in the strategy wins over the one in the options.
    if (strategy.adNetworkFillRate)
        options.adFillRate = strategy.adNetworkFillRate;
    // Standard output carries the level lines; the game's log goes to --log or nowhere.
    if (!options.logPath)
        options.logPath = "/dev/null";
    // Declared before the session so that it is destroyed after it: the profile's folder is still
    // there while the session shuts down.
    std::optional<TemporaryFolder> fresh;
    if (options.fresh) {
        fresh.emplace();
        if (fresh->path().empty()) {
            std::cerr << "pancake: cannot make a temporary folder for --fresh\n";
            return kFailed;
        }
        options.prefsPath = (fresh->path() / "prefs").string();
    }

    // A long run should not find out at its end that its files cannot be written.
    for (const auto& [path, what] :
         {std::pair{options.summaryPath, "summary"}, std::pair{options.chartPath, "chart"}}) {
        // The test creates the file or empties an existing one, so an earlier summary or chart is
        // gone even if the run then fails to start. A path that was not given is skipped.
        if (path && !std::ofstream(*path, std::ios::out | std::ios::trunc)) {
            std::cerr << "pancake: cannot write the " << what << ' ' << *path << '\n';
            return kBadInput;
        }
    }

    ScreenshotRequest screenshot(options);
    GameSession::Opened opened = GameSession::Open(options);
    if (!opened.session) {
        std::cerr << "pancake: " << opened.error << '\n';
        return kBadInput;
    }
    GameSession& session = *opened.session;
    engine::Application::UrlOpenerScope opener(&engine::Application::LogOpener);
    OffscreenView::Opened offscreen = OffscreenView::OpenFor(screenshot, session);
    if (!offscreen.error.empty()) {
        std::cerr << "pancake: " << offscreen.error << '\n';
        return kFailed;
    }
    const std::unique_ptr<OffscreenView> view = std::move(offscreen.view);

    Bot bot(session.world(), session.adNetwork(), strategy, *options.autoplay);
    // Declared after bot, so it takes the bot out of the world before the bot is destroyed.
    BotSystem joined(session.world(), bot);
    session.Start();
    // This holds whatever options.realtime says, since the loop below does not keep to the wall
    // clock.
    session.web().SetWaitForReplies(true);

    ProgressLine out(std::cout, *options.autoplay, isatty(STDOUT_FILENO) != 0);
    out.Start();
    engine::World& world = session.world();
    size_t printed = 0;
    bool screenshotOk = true;
    while (!bot.Done() && !bot.Stuck() && !world.quitRequested) {
        world.Step();
        if (view && screenshot.Due(world.frameCount()))
            screenshotOk = screenshot.Take(view->renderer()) && screenshotOk;
        // printed is the index of the first report not yet shown, and the number passed counts
        // from one: the report at index 0 goes out as 1.
        for (; printed < bot.Reports().size(); ++printed)
            out.Print(bot.Reports()[printed].Line(), static_cast<int>(printed + 1));
    }
    out.Finish();
    // What was played is written even when the run stopped short.
    const Summary summary(bot.Reports(), world.frameCount(), world.time());

    int code = 0;
    // Stuck is tested before the quit request, so a run in which both hold ends with kStuck.
    if (bot.Stuck()) {
        std::cerr << "pancake: " << *bot.Stuck() << '\n';
        code = kStuck;
    } else if (world.quitRequested) {
        std::cerr << "pancake: the game quit after " << bot.Reports().size() << " of "
                  << *options.autoplay << " levels\n";
        code = kFailed;
    } else {
        std::cout << summary.Line() << '\n';
    }
    // The stuck screen is the picture worth having.
    if (view && bot.Stuck())
        screenshotOk = screenshot.Take(view->renderer()) && screenshotOk;
    else if (view)
        screenshotOk = screenshot.TakeLast(view->renderer()) && screenshotOk;

    std::string error;
    if (options.summaryPath && !summary.Write(*options.summaryPath, error)) {
        std::cerr << "pancake: " << error << '\n';
        // An earlier code is kept: a stuck run whose summary cannot be written still returns 3,
        // while a completed one returns 1.
        code = code ? code : kFailed;
    }
    if (options.chartPath && !EconomyChart::Draw(bot.Reports(), *options.chartPath, error)) {
        std::cerr << "pancake: " << error << '\n';
        code = code ? code : kFailed;
    }
    if (!screenshotOk)
        code = code ? code : kFailed;
    return code;
}
