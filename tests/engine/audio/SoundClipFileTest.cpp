#include "engine/audio/SoundClipFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"
#if PANCAKE_AUDIO
#include "engine/audio/SdlAudioDevice.h"
#endif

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
        WriteText(dir / "both.wav", "wav");
        WriteText(dir / "both.ogg", "ogg");
        ::mkfifo((dir / "fifo.wav").c_str(), 0600);  // no writer: a blocking read hangs
        fs::create_symlink("/dev/zero", dir / "zero.wav");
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
        {"loop", "",
         "Sound " + Folder() + "/loop.wav cannot be read: Too many levels of symbolic links"},
        {"folder", "", "Sound " + Folder() + "/folder.wav cannot be read: it is a directory"},
        {"none", "", "Sound \"none\" has no file in " + Folder()},
    };
    for (const Case& c : cases) {
        SoundClipFile::Read read = SoundClipFile::Find(dir.Path(), c.clip);
        EXPECT_EQ(read.bytes, c.bytes) << c.clip;
        EXPECT_EQ(read.error, c.error) << c.clip;
    }
}

#if PANCAKE_AUDIO
TEST_F(SoundClipFileTest, TheDevicePlaysOnSilentForAClipItCannotRead) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = engine::SdlAudioDevice::Open(dir.Path(), error);
    ASSERT_TRUE(device) << error;
    testing_support::LogCapture log;
    for (const char* clip : {"fifo", "zero", "loop", "wav"})
        for (int play = 0; play < 2; ++play)
            EXPECT_EQ(device->Play(clip, false), -1) << clip;
    // Each once: a clip that failed stays silent without asking again.
    const std::string folder = dir.Path().string();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "Sound " + folder + "/fifo.wav cannot be read: it is a FIFO, not a regular file",
                  "Sound " + folder +
                      "/zero.wav cannot be read: it is a character device, not a regular file",
                  "Sound " + folder + "/loop.wav cannot be read: Too many levels of symbolic links",
                  "Sound " + folder + "/wav.wav cannot be read: Could not read RIFF header"}));
}
#endif

}  // namespace
