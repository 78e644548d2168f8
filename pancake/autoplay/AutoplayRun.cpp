#include "pancake/autoplay/AutoplayRun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "pancake/GameApp.h"
#include "pancake/OffscreenPlatform.h"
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

// The bot at the controls of a headless run: it joins the world's frame, prints a line per
// level played and ends the run when its levels are played or it is stuck.
class AutoplayPlatform : public OffscreenPlatform {
public:
    AutoplayPlatform(const engine::RunOptions& options, Strategy strategy)
        : OffscreenPlatform(options),
          options_(options),
          strategy_(std::move(strategy)),
          out_(std::cout, *options.autoplay, isatty(STDOUT_FILENO) != 0) {}
    ~AutoplayPlatform() override {
        if (bot_)
            world_->RemoveSystem(*bot_);
    }

    std::string Join(GameSession& session) override {
        if (std::string error = OffscreenPlatform::Join(session); !error.empty())
            return error;
        bot_.emplace(*world_, session.adNetwork(), strategy_, *options_.autoplay);
        world_->AddSystem(*bot_);
        session.web().SetWaitForReplies(true);
        out_.Start();
        return {};
    }

    bool Finished() const override { return bot_->Done() || bot_->Stuck(); }
    void Stepped() override {
        for (; printed_ < bot_->Reports().size(); ++printed_)
            out_.Print(bot_->Reports()[printed_].Line(), static_cast<int>(printed_ + 1));
    }
    // The stuck screen is the picture worth having.
    bool PictureTheEnd() const override { return bot_->Stuck().has_value(); }
    int Leave(bool picturesSaved) override;

private:
    engine::RunOptions options_;
    Strategy strategy_;
    ProgressLine out_;
    std::optional<Bot> bot_;
    size_t printed_ = 0;
};

int AutoplayPlatform::Leave(bool picturesSaved) {
    out_.Finish();
    // What was played is written even when the run stopped short.
    const Summary summary(bot_->Reports(), world_->frameCount(), world_->time());
    int code = 0;
    if (bot_->Stuck()) {
        std::cerr << "pancake: " << *bot_->Stuck() << '\n';
        code = kStuck;
    } else if (world_->quitRequested) {
        std::cerr << "pancake: the game quit after " << bot_->Reports().size() << " of "
                  << *options_.autoplay << " levels\n";
        code = kFailed;
    } else {
        std::cout << summary.Line() << '\n';
    }
    std::string error;
    if (options_.summaryPath && !summary.Write(*options_.summaryPath, error)) {
        std::cerr << "pancake: " << error << '\n';
        code = code ? code : kFailed;
    }
    if (options_.chartPath && !EconomyChart::Draw(bot_->Reports(), *options_.chartPath, error)) {
        std::cerr << "pancake: " << error << '\n';
        code = code ? code : kFailed;
    }
    if (!picturesSaved)
        code = code ? code : kFailed;
    return code;
}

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
    if (strategy.adNetworkFillRate)
        options.adFillRate = strategy.adNetworkFillRate;
    // Standard output carries the level lines; the game's log goes to --log or nowhere.
    if (!options.logPath)
        options.logPath = "/dev/null";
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
        if (path && !std::ofstream(*path, std::ios::out | std::ios::trunc)) {
            std::cerr << "pancake: cannot write the " << what << ' ' << *path << '\n';
            return kBadInput;
        }
    }

    GameApp::Opened opened =
        GameApp::Open(options, std::make_unique<AutoplayPlatform>(options, std::move(strategy)));
    if (!opened.app) {
        std::cerr << "pancake: " << opened.error << '\n';
        return opened.exitCode;
    }
    GameApp& app = *opened.app;
    while (app.Frame(0.0)) {
    }
    return app.Close();
}
