/*
 * Checks that clips which cannot be read make Play return -1 and log one message each, rather than
 * hang the caller. A temporary folder is filled with four bad files, a device is opened over it,
 * and each clip is then played twice under a log capture.
 */
#include "engine/backend/SdlAudioDevice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"

#if PANCAKE_AUDIO
namespace {

using storage_testing::TempDir;
using storage_testing::WriteText;
namespace fs = std::filesystem;

TEST(SdlAudioDeviceTest, PlaysOnSilentForAClipItCannotRead) {
    TempDir dir;
    WriteText(dir / "wav.wav", "RIFF");
    ::mkfifo((dir / "fifo.wav").c_str(), 0600);  // no writer: a blocking read hangs
    // /dev/zero never reaches an end, so reading it whole would not finish.
    fs::create_symlink("/dev/zero", dir / "zero.wav");
    // A link to itself, which the system refuses to resolve.
    fs::create_symlink("loop.wav", dir / "loop.wav");
    // Must be set before Open, so that no sound hardware is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = engine::SdlAudioDevice::Open(dir.Path(), error);
    ASSERT_TRUE(device) << error;
    testing_support::LogCapture log;
    // The expected log below follows this order.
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

}  // namespace
#endif
