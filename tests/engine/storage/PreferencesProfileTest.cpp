// The profile as the game opens it: links, permissions, and other processes on the same file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/DurableFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"
#include "support/Platform.h"

namespace {

using engine::Preferences;
using storage_testing::ReadText;
using storage_testing::TempDir;
using storage_testing::WriteText;
namespace fs = std::filesystem;

constexpr const char* kSaved =
    "{\n  \"floats\": {},\n  \"ints\": {\n    \"n\": 7\n  },\n"
    "  \"strings\": {},\n  \"version\": 1\n}\n";

// Runs `body` in a child process and returns its exit status (0 for success).
int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    // A child that never ran is no pass.
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return 101;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

class Profile : public testing::Test {
protected:
    TempDir dir;
    fs::path path = dir / "prefs.json";
};

// Root reads anything: the child drops to an ordinary user before it tries.
TEST_F(Profile, AFileThatCannotBeReadIsLeftUntouchedAndRefused) {
    SKIP_ON_THE_WEB("file permissions to refuse a read with");
    WriteText(path, kSaved);
    ::chmod(path.c_str(), 0);
    ::chmod(dir.Path().c_str(), 0777);  // the folder is the user's own; the file is not readable
    const int status = InChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 10;
        Preferences::Opened opened = Preferences::Open(path);
        if (opened.preferences || opened.error != "the preferences file " + path.string() +
                                                      " cannot be read: Permission denied")
            return 11;
        testing_support::LogCapture log;
        Preferences store(path);  // the game plays on in memory, and never saves over it
        store.SetInt("n", 1);
        return store.Flush() || log.lines.empty() ? 12 : 0;
    });
    EXPECT_EQ(status, 0);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"prefs.json", "prefs.json.lock"}));
    EXPECT_EQ(ReadText(path), kSaved);
}

TEST_F(Profile, ALinkIsFollowedAndStaysALink) {
    fs::create_directory(dir / "real");
    WriteText(dir / "real" / "prefs.json", kSaved);
    fs::create_symlink("real/prefs.json", dir / "hop");  // relative, and two links deep
    fs::create_symlink("hop", path);
    {
        Preferences::Opened opened = Preferences::Open(path);
        ASSERT_TRUE(opened.preferences) << opened.error;
        EXPECT_EQ(opened.preferences->GetInt("n"), 7);
        opened.preferences->SetInt("n", 8);
        ASSERT_TRUE(opened.preferences->Flush());
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_symlink(dir / "hop"));
    EXPECT_EQ(Preferences(dir / "real" / "prefs.json").GetInt("n"), 8);
}

TEST_F(Profile, ALinkThatLeadsNowhereIsAnError) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string error;
    };
    const std::string start = "the preferences path " + path.string() + " is a symbolic link ";
    const Case cases[] = {
        {"Loop", [&] { fs::create_symlink("prefs.json", path); }, start + "that loops"},
        {"Dangling", [&] { fs::create_symlink("gone.json", path); },
         start + "to gone.json, which does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        c.make();
        EXPECT_EQ(Preferences::Open(path).error, c.error);
        testing_support::LogCapture log;
        Preferences store(path);
        store.SetInt("n", 1);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
        EXPECT_TRUE(fs::is_symlink(path));
    }
}

TEST_F(Profile, IsLockedWhileTheGameHasItOpen) {
    SKIP_ON_THE_WEB("second process to lock out: its lock is the page's Web Lock");
    WriteText(path, kSaved);
    fs::create_symlink("prefs.json", dir / "alias.json");
    {
        Preferences::Opened first = Preferences::Open(path);
        ASSERT_TRUE(first.preferences) << first.error;
        // The same profile by another name is the same profile.
        for (const fs::path& again : {path, dir / "alias.json"}) {
            Preferences::Opened second = Preferences::Open(again);
            EXPECT_FALSE(second.preferences);
            EXPECT_EQ(second.error.rfind("the profile " + path.string() + " is in use by process " +
                                             std::to_string(::getpid()),
                                         0),
                      0u)
                << second.error;
        }
        // From another process too, as a second game would see it.
        EXPECT_EQ(InChild([&] { return Preferences::Open(path).preferences ? 1 : 0; }), 0);
    }
    EXPECT_TRUE(Preferences::Open(path).preferences);
}

TEST_F(Profile, AnotherWritersTemporaryFileIsNotTouched) {
    // What a second process has half written: a save of ours must neither truncate it nor
    // rename it into place.
    const fs::path theirs = dir / "prefs.json.tmp-Zz9Zz9";
    ASSERT_TRUE(engine::DurableFile::IsTemporaryOf(path, theirs));
    WriteText(theirs, "half");
    Preferences store(path);
    store.SetInt("n", 7);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadText(path), kSaved);
    EXPECT_EQ(ReadText(theirs), "half");
}

TEST_F(Profile, TwoProcessesSavingAtOnceNeverFail) {
    SKIP_ON_THE_WEB("second process to save beside the first");
    // Without their own locks (as two stores of one process would be): every save must still
    // land, and a reader never sees anything but a whole file.
    constexpr int kSaves = 150;
    auto writer = [&](int32_t base) {
        return InChild([&] {
            Preferences store(path);
            for (int32_t i = 0; i < kSaves; ++i) {
                store.SetInt("n", base + i);
                if (!store.Flush())
                    return 1;
            }
            return 0;
        });
    };
    const pid_t reader = ::fork();
    if (reader == 0) {
        for (int i = 0; i < 2 * kSaves; ++i) {
            testing_support::LogCapture log;
            Preferences seen(path);
            if (!log.lines.empty())
                ::_exit(1);
        }
        ::_exit(0);
    }
    const pid_t other = ::fork();
    if (other == 0)
        ::_exit(writer(1000));
    EXPECT_EQ(writer(0), 0);
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a reader saw a damaged file";
    for (const std::string& name : dir.Entries())
        EXPECT_TRUE(name == "prefs.json" || name.find(".corrupt-") != std::string::npos) << name;
}

}  // namespace
