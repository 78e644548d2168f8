/*
 * Checks how FileReader::Read sorts paths into outcomes: the whole contents on success, otherwise
 * a status with a reason in words. The tests write files into the fixture's temporary folder, read
 * them back and compare the result. Paths that are not regular files come from NotRegularFiles.
 */
#include "engine/io/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/TempDir.h"
#include "support/Platform.h"
#include "tests/engine/io/NotRegularFiles.h"

namespace {

using engine::FileReader;
using Status = FileReader::Status;
using storage_testing::TempDir;
using storage_testing::WriteText;
namespace fs = std::filesystem;

class FileReaderTest : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(FileReaderTest, ReadsARegularFileWhole) {
    // The length is passed because construction from a plain literal would stop at the zero byte:
    // 6 letters, the zero, 5 letters and the newline make 13.
    const std::string text("binary\0bytes\n", 13);
    WriteText(dir / "f", text);
    FileReader::Result read = FileReader::Read(dir / "f");
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(read.contents, text);
}

TEST_F(FileReaderTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
    SKIP_ON_THE_WEB("FIFOs or sockets");
    const io_testing::NotRegularFiles files;
    for (const auto& c : files.Cases()) {
        FileReader::Result read = FileReader::Read(c.path);
        EXPECT_EQ(read.status, Status::NotAFile) << c.path;
        EXPECT_EQ(read.reason, c.reason);
        EXPECT_TRUE(read.contents.empty());
    }
}

TEST_F(FileReaderTest, AMissingFileOrFolderIsMissing) {
    WriteText(dir / "file", "x");
    // The last path goes through a regular file as if it were a folder, which POSIX reports as
    // ENOTDIR rather than ENOENT; it must count as missing too.
    for (const fs::path& path : {dir / "none", dir / "nodir" / "f", dir / "file" / "f"}) {
        FileReader::Result read = FileReader::Read(path);
        EXPECT_EQ(read.status, Status::Missing) << path;
        EXPECT_FALSE(read.reason.empty());
    }
}

TEST_F(FileReaderTest, ReadsUpToTheCapAndRefusesMore) {
    // The cap is inclusive: ten bytes pass with a cap of 10 and are refused with 9.
    WriteText(dir / "ten", "0123456789");
    EXPECT_TRUE(FileReader::Read(dir / "ten", 10).ok());
    FileReader::Result over = FileReader::Read(dir / "ten", 9);
    EXPECT_EQ(over.status, Status::TooLarge);
    EXPECT_EQ(over.reason, "it is larger than 9 bytes, the most read from one file");

    // Known by its size before a byte is read: a huge sparse file costs nothing.
    WriteText(dir / "huge", "");
    fs::resize_file(dir / "huge", FileReader::kMaxSize + 1);
    FileReader::Result huge = FileReader::Read(dir / "huge");
    EXPECT_EQ(huge.status, Status::TooLarge);
    EXPECT_EQ(huge.reason, "it is larger than 16 MiB, the most read from one file");
}

TEST_F(FileReaderTest, AFileThatSaysItIsEmptyIsStillCapped) {
    // Files under /proc report a size of 0 and have more to read.
    EXPECT_FALSE(FileReader::Read("/proc/self/status").contents.empty());
    // A reported size of 0 passes any check against 16, so this refusal has to come from counting
    // the bytes as they are read.
    EXPECT_EQ(FileReader::Read("/proc/self/status", 16).status, Status::TooLarge);
}

}  // namespace
