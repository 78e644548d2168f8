#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/DurableFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"
#include "support/Platform.h"

namespace {

using engine::Preferences;
namespace fs = std::filesystem;

// What a writer reports through its pipe: about to flush n, or n is flushed.
struct Report {
    char kind;  // 'A' attempted, 'F' flushed
    int32_t n;
};

std::string Payload(int32_t n) {
    return std::string(20000, static_cast<char>('a' + n % 26));
}

// The child: counts up from what is on disk, flushing each step, until it is killed.
[[noreturn]] void RunWriter(const fs::path& path, int reportFd) {
    Preferences prefs(path);
    for (int32_t n = prefs.GetInt("n", 0) + 1;; ++n) {
        Report attempt{'A', n};
        if (::write(reportFd, &attempt, sizeof attempt) != sizeof attempt)
            ::_exit(2);
        prefs.SetInt("n", n);
        prefs.SetString("payload", Payload(n));
        if (!prefs.Flush())
            ::_exit(3);
        Report done{'F', n};
        if (::write(reportFd, &done, sizeof done) != sizeof done)
            ::_exit(2);
    }
}

// How long a writer takes from its start to its first flush here: under emulation that is many
// times what it is on the machine itself.
std::chrono::microseconds TimeToFirstFlush() {
    storage_testing::TempDir dir;
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        RunWriter(dir / "prefs.json", fds[1]);
    }
    ::close(fds[1]);
    Report report{};
    while (child > 0 && ::read(fds[0], &report, sizeof report) == sizeof report &&
           report.kind != 'F') {
    }
    const auto taken = std::chrono::steady_clock::now() - start;
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(fds[0]);
    return std::chrono::duration_cast<std::chrono::microseconds>(taken);
}

TEST(PreferencesCrash, KilledWriterAlwaysLeavesAFlushedValue) {
    SKIP_ON_THE_WEB("fork to kill a writer in");
    storage_testing::TempDir dir;
    const fs::path path = dir / "prefs.json";
    std::mt19937 random(20240611);
    // Kills spread over twice a writer's way to its first flush, so that some land mid-save
    // however fast the machine runs it.
    const auto firstFlush = static_cast<int>(TimeToFirstFlush().count());
    std::uniform_int_distribution<int> delayMicros(0, std::max(8000, 2 * firstFlush));

    int32_t onDisk = 0;
    int killsDuringWork = 0;
    constexpr int kKills = 250;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(path, fds[1]);
        }
        ::close(fds[1]);
        // The one place a test waits on the clock: the writer is a real process.
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        int32_t lastFlushed = onDisk;
        int32_t lastAttempted = onDisk;
        Report report;
        while (::read(fds[0], &report, sizeof report) == sizeof report)
            (report.kind == 'F' ? lastFlushed : lastAttempted) = report.n;
        ::close(fds[0]);

        testing_support::LogCapture log;
        Preferences prefs(path);
        const int32_t n = prefs.GetInt("n", 0);
        ASSERT_TRUE(log.lines.empty()) << "kill " << kill << ": " << log.lines.front().text;
        ASSERT_GE(n, lastFlushed) << "kill " << kill << " lost a flushed value";
        ASSERT_LE(n, lastAttempted) << "kill " << kill;
        if (n > 0) {
            ASSERT_EQ(prefs.GetString("payload", ""), Payload(n)) << "kill " << kill;
        }
        if (lastAttempted > lastFlushed)
            ++killsDuringWork;
        onDisk = n;
    }
    // A kill mid-save leaves its temporary file; the next run to lock the profile clears them.
    for (const auto& name : dir.Entries())
        EXPECT_TRUE(name == "prefs.json" || engine::DurableFile::IsTemporaryOf(path, dir / name))
            << name;
    Preferences::Opened next = Preferences::Open(path);
    ASSERT_TRUE(next.preferences) << next.error;
    EXPECT_EQ(next.preferences->GetInt("n", 0), onDisk);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"prefs.json", "prefs.json.lock"}));
    // The writer got going and was caught mid-flush at least sometimes.
    EXPECT_GT(onDisk, 0);
    EXPECT_GT(killsDuringWork, 0);
}

}  // namespace
