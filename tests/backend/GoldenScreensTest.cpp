#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/backend/Screenshot.h"
#include "tests/backend/AnchoredScript.h"
#include "tests/backend/GoldenPicture.h"

// Every screen drawn by the game itself, headless and offscreen, from an input script, at each
// of the phones' shapes against the pictures in tests/golden. PANCAKE_UPDATE_GOLDENS=1 writes the
// pictures instead (scripts/update-goldens.sh). A picture that differs is kept beside its
// difference under build/tests/golden-diff for a look.
namespace {

namespace fs = std::filesystem;
using engine::backend::Screenshot;

const fs::path kGoldens = PANCAKE_GOLDEN_DIR;

struct Screen {
    const char* name;
    // In tests/golden, written for 1080 x 1920 with its taps anchored (AnchoredScript); the
    // screenshot is taken at `frame` of playing it.
    const char* script;
    long frame;
    // The profile the run starts on, from tests/golden, or none for a fresh one.
    const char* prefs;
    // The screen last opened by then, so a tap that missed is told apart from a changed look.
    const char* opened;
};

// The level script passes every screen of a level in turn; the others start where it cannot.
constexpr Screen kScreens[] = {
    {"agreement", "level.txt", 30, nullptr, "License"},
    {"order", "level.txt", 110, nullptr, "Order"},
    {"pour", "level.txt", 245, nullptr, "Game"},
    {"bake", "level.txt", 800, nullptr, "Bake"},
    {"serve", "level.txt", 1030, nullptr, "Serve"},
    {"toppings", "level.txt", 1135, nullptr, "Serve"},
    {"result", "level.txt", 1405, nullptr, "Result"},
    {"progress", "level.txt", 1560, nullptr, "Progress"},
    {"unlockpan", "level.txt", 1660, "unlocks.json", "UnlockPan"},
    {"unlockdecor", "level.txt", 1880, "unlocks.json", "UnlockDecor"},
    {"store-jars", "store.txt", 150, "store.json", "Store"},
    {"store-plates", "store.txt", 190, "store.json", "Store"},
    {"store-pans", "store.txt", 230, "store.json", "Store"},
};

struct Aspect {
    const char* name;
    // The screen is drawn at `shrink` times the picture's size and shrunk, which keeps the
    // pictures small.
    int width, height;
    int shrink;
};

// A phone, a tall phone and a tablet.
constexpr Aspect kAspects[] = {
    {"9x16", 1080, 1920, 3}, {"9x21", 1080, 2520, 3}, {"3x4", 1536, 2048, 4}};
constexpr const char* kLanguages[] = {"en", "ru"};

struct Case {
    Screen screen;
    Aspect aspect;
    const char* language;
    std::string Name() const {
        return std::string(screen.name) + "-" + aspect.name + "-" + language;
    }
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Screen& screen : kScreens)
        for (const Aspect& aspect : kAspects)
            for (const char* language : kLanguages)
                cases.push_back({screen, aspect, language});
    return cases;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screen named by the log's last "Screen <name> opened" line.
std::string LastOpened(const std::string& log) {
    constexpr std::string_view kOpened = " opened";
    const size_t end = log.rfind(kOpened);
    const size_t start = end == std::string::npos ? end : log.rfind("Screen ", end);
    if (start == std::string::npos)
        return "none";
    return log.substr(start + 7, end - start - 7);
}

class GoldenScreensTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("pancake-golden-" + GetParam().Name() + "-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The screen as the game draws it, or empty with the reason recorded.
    std::optional<Screenshot> Render() {
        const Case& c = GetParam();
        const fs::path prefs = folder / "prefs.json";
        if (c.screen.prefs)
            fs::copy_file(kGoldens / c.screen.prefs, prefs);
        std::string error;
        const auto script = AnchoredScript::For(Contents(kGoldens / c.screen.script),
                                                c.aspect.width, c.aspect.height, error);
        if (!script) {
            ADD_FAILURE() << c.screen.script << ": " << error;
            return std::nullopt;
        }
        const fs::path input = folder / "input.txt";
        std::ofstream(input) << *script;
        const fs::path picture = folder / "screen.png";
        std::ostringstream command;
        command << Quoted(PANCAKE_BINARY) << " --headless --seed 1 --language " << c.language
                << " --input " << Quoted(input) << " --prefs " << Quoted(prefs) << " --screenshot "
                << Quoted(picture) << " --screenshot-frame " << c.screen.frame << " --log "
                << Quoted(folder / "log.txt");
        if (c.aspect.width != 1080 || c.aspect.height != 1920)
            command << " --size " << c.aspect.width << "x" << c.aspect.height;
        command << " 2>" << Quoted(folder / "stderr.txt");
        const int status = std::system(command.str().c_str());
        if (status != 0) {
            ADD_FAILURE() << command.str() << " failed (" << status
                          << "): " << Contents(folder / "stderr.txt");
            return std::nullopt;
        }
        if (const std::string opened = LastOpened(Contents(folder / "log.txt"));
            opened != c.screen.opened) {
            ADD_FAILURE() << c.Name() << " shows " << opened << " instead of " << c.screen.opened;
            return std::nullopt;
        }
        auto shot = Screenshot::LoadPng(picture, error);
        if (!shot)
            ADD_FAILURE() << error;
        return shot;
    }

    fs::path folder;
};

TEST_P(GoldenScreensTest, LooksAsItDid) {
    const Case& c = GetParam();
    auto drawn = Render();
    if (!drawn)
        return;
    const Screenshot picture = GoldenPicture::Shrink(*drawn, c.aspect.shrink);
    const fs::path golden = kGoldens / "pictures" / (c.Name() + ".png");
    std::string error;
    const char* update = std::getenv("PANCAKE_UPDATE_GOLDENS");
    if (update && *update) {
        ASSERT_TRUE(picture.SavePng(golden, error)) << error;
        return;
    }
    const auto expected = Screenshot::LoadPng(golden, error);
    ASSERT_TRUE(expected) << error << "\n(scripts/update-goldens.sh draws the pictures)";
    const GoldenPicture::Difference difference = GoldenPicture::Compare(*expected, picture);
    if (difference.changedPixels == 0)
        return;
    const fs::path kept = fs::current_path() / "golden-diff";
    picture.SavePng(kept / (c.Name() + ".png"), error);
    difference.picture.SavePng(kept / (c.Name() + "-diff.png"), error);
    ADD_FAILURE() << c.Name() << ": " << difference.changedPixels << " of "
                  << picture.width() * picture.height() << " pixels changed, by up to "
                  << difference.largestChange << "; the new picture and the difference are in "
                  << kept << " (scripts/update-goldens.sh draws the pictures anew)";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, GoldenScreensTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.Name();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
