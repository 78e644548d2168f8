/*
 * Fills a temporary folder with sound files and with entries that merely have a sound file's name,
 * then looks each one up and compares the bytes and the error text that come back. Reading some of
 * the entries would hang or never end, so the lookup has to tell what they are and refuse them.
 */
#include "engine/audio/SoundClipFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/storage/TempDir.h"
#include "support/Platform.h"

namespace {

using engine::SoundClipFile;
using storage_testing::TempDir;
using storage_testing::WriteText;
namespace fs = std::filesystem;

class SoundClipFileTest : public testing::Test {
protected:
    SoundClipFileTest() {
        WriteText(dir / "wav.wav", "RIFF");
        WriteText(dir / "ogg.ogg", "OggS");
        // Two files share this name but differ in content, so the bytes returned show that the wav
        // wins.
        WriteText(dir / "both.wav", "wav");
        WriteText(dir / "both.ogg", "ogg");
        ::mkfifo((dir / "fifo.wav").c_str(), 0600);  // no writer: a blocking read hangs
        // This device never reports an end, so reading it whole would not finish.
        fs::create_symlink("/dev/zero", dir / "zero.wav");
        // The link points to itself, so following it can never reach a file.
        fs::create_symlink("loop.wav", dir / "loop.wav");
        fs::create_directory(dir / "folder.wav");
    }
    std::string Folder() const { return dir.Path().string(); }

    TempDir dir;
};

TEST_F(SoundClipFileTest, ReadsTheWavElseTheOggAndSaysWhyOthersAreNotRead) {
    struct Case {
        const char* clip;
        std::string bytes;
        std::string error;
    };
    const Case cases[] = {
        {"wav", "RIFF", ""},
        {"ogg", "OggS", ""},
        {"both", "wav", ""},
        {"fifo", "",
         "Sound " + Folder() + "/fifo.wav cannot be read: it is a FIFO, not a regular file"},
        {"zero", "",
         "Sound " + Folder() +
             "/zero.wav cannot be read: it is a character device, not a regular file"},
        // Our words, on every platform's C library.
        {"loop", "",
         "Sound " + Folder() + "/loop.wav cannot be read: Too many levels of symbolic links"},
        {"folder", "", "Sound " + Folder() + "/folder.wav cannot be read: it is a directory"},
        {"none", "", "Sound \"none\" has no file in " + Folder()},
    };
    for (const Case& c : cases) {
        if (testing_support::kOnTheWeb && c.clip == std::string("fifo"))
            continue;  // the web platform has no FIFOs
        SoundClipFile::Read read = SoundClipFile::Find(dir.Path(), c.clip);
        // Both fields are compared in each case: a refused clip gives no bytes, and a clip that
        // was read gives no error.
        EXPECT_EQ(read.bytes, c.bytes) << c.clip;
        EXPECT_EQ(read.error, c.error) << c.clip;
    }
}

}  // namespace
