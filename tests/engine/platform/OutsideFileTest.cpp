// Every reader of a file from outside the game, given something that is not an ordinary
// file: it must answer at once with a message naming the file, and leave the thing alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/io/FileReader.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"
#include "support/Platform.h"

namespace {

using storage_testing::TempDir;
namespace fs = std::filesystem;

struct Reader {
    const char* name;
    // Reads the file as the game does; the message that refused it, empty if it was taken.
    std::function<std::string(const fs::path&)> refusal;
};

const Reader kReaders[] = {
    {"Settings", [](const fs::path& path) { return engine::Settings::Load(path.string()).error; }},
    {"InputScript",
     [](const fs::path& path) {
         engine::InputScript script = engine::InputScript::Load(path.string());
         return script.ok() ? std::string() : script.error()->ToString();
     }},
    {"Preferences", [](const fs::path& path) { return engine::Preferences::Open(path).error; }},
    {"DeviceId",
     [](const fs::path& path) {
         testing_support::LogCapture log;
         engine::DeviceInfo::SetDeviceIdPath(path);
         const std::string id = engine::DeviceInfo::DeviceUniqueIdentifier();
         engine::DeviceInfo::Reset();
         return id.size() == 32 && !log.lines.empty() ? log.lines.front().text : std::string();
     }},
};

enum class Kind { Fifo, Device, Oversized };

struct Case {
    Reader reader;
    Kind kind;
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    const char* kinds[] = {"Fifo", "Device", "Oversized"};
    return std::string(info.param.reader.name) + kinds[static_cast<int>(info.param.kind)];
}

class OutsideFile : public testing::TestWithParam<Case> {
protected:
    TempDir dir;
};

TEST_P(OutsideFile, IsRefusedAtOnceAndLeftAsItWas) {
    if (GetParam().kind == Kind::Fifo)
        SKIP_ON_THE_WEB("FIFOs");
    const fs::path path = dir / "file";
    std::string reason;
    switch (GetParam().kind) {
        case Kind::Fifo:  // with no writer, a blocking open would never return
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            reason = "not a";
            break;
        case Kind::Device:  // read to the end, it would fill the memory
            fs::create_symlink("/dev/zero", path);
            reason = "not a";
            break;
        case Kind::Oversized:
            storage_testing::WriteText(path, "");
            fs::resize_file(path, engine::FileReader::kMaxSize + 1);
            reason = "16 MiB";
            break;
    }
    const std::string message = GetParam().reader.refusal(path);
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
    // Nothing moved aside or put in its place; only the profile's lock file may appear.
    for (const std::string& name : dir.Entries())
        EXPECT_TRUE(name == "file" || name == "file.lock") << name;
    if (GetParam().kind == Kind::Fifo) {
        EXPECT_TRUE(fs::is_fifo(path));
    } else if (GetParam().kind == Kind::Device) {
        EXPECT_TRUE(fs::is_symlink(path));
    } else if (GetParam().kind == Kind::Oversized) {
        EXPECT_EQ(fs::file_size(path), engine::FileReader::kMaxSize + 1);
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Reader& reader : kReaders)
        for (Kind kind : {Kind::Fifo, Kind::Device, Kind::Oversized})
            cases.push_back({reader, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Readers, OutsideFile, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
