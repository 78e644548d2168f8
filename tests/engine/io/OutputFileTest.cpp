/*
 * Checks OutputFile::Prepare, which returns an empty string when a path is ready for output and
 * otherwise the reason it is not. The tests take it through old, new and unreachable files, then
 * through things that are not regular files, and last through a terminal, where the answer depends
 * on the flag passed.
 */
#include "engine/io/OutputFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/TempDir.h"
#include "support/Platform.h"
#include "tests/engine/io/NotRegularFiles.h"

namespace {

using engine::OutputFile;
using Terminal = OutputFile::Terminal;
using storage_testing::ReadText;
using storage_testing::TempDir;
using storage_testing::WriteText;
namespace fs = std::filesystem;

class OutputFileTest : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(OutputFileTest, MakesARegularFileEmptyAndCreatesAMissingOne) {
    WriteText(dir / "old", "last run");
    EXPECT_EQ(OutputFile::Prepare(dir / "old"), "");
    EXPECT_EQ(ReadText(dir / "old"), "");
    EXPECT_EQ(OutputFile::Prepare(dir / "new"), "");
    EXPECT_TRUE(fs::is_regular_file(dir / "new"));
    // A character device, yet accepted, unlike /dev/zero in the refused cases below.
    EXPECT_EQ(OutputFile::Prepare("/dev/null"), "");
    // A missing file is created but a missing parent folder is not, so the system's own error text
    // comes back.
    EXPECT_EQ(OutputFile::Prepare(dir / "none" / "f"), "No such file or directory");
}

TEST_F(OutputFileTest, RefusesWhatIsNotARegularFileWithoutWaitingForAReader) {
    SKIP_ON_THE_WEB("FIFOs or sockets");
    const io_testing::NotRegularFiles files;
    std::vector<io_testing::NotRegularFiles::Case> cases = files.Cases();
    // A FIFO that has a reader opens at once, and is refused all the same.
    ASSERT_EQ(::mkfifo((dir / "read fifo").c_str(), 0600), 0);
    // Without O_NONBLOCK this open would itself wait for a writer. The descriptor stays open
    // through the loop, since the FIFO has a reader only that long.
    const int reader = ::open((dir / "read fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    cases.push_back({dir / "read fifo", "it is a FIFO, not a regular file"});
    for (const auto& c : cases)
        for (Terminal terminal : {Terminal::Refused, Terminal::Allowed})
            EXPECT_EQ(OutputFile::Prepare(c.path, terminal), c.reason) << c.path;
    ::close(reader);
}

TEST_F(OutputFileTest, ATerminalIsTakenOnlyWhereAllowed) {
    SKIP_ON_THE_WEB("terminals");
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    // The master stays open until both checks are done, because the other end depends on it.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const fs::path terminal = ::ptsname(master);
    EXPECT_EQ(OutputFile::Prepare(terminal, Terminal::Allowed), "");
    EXPECT_EQ(OutputFile::Prepare(terminal, Terminal::Refused),
              "it is a terminal, not a regular file");
    ::close(master);
}

}  // namespace
