/*
 * Reads and writes the window's geometry and fullscreen flag as one small JSON object. Load checks
 * the file in stages: readable, an object, then each number in range; the first stage that fails
 * ends it with one warning. Save writes the same five keys that Load looks up, so the two must
 * change together.
 */
#include "engine/backend/WindowPlacement.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"
#include "engine/io/JsonWholeNumber.h"
#include "engine/storage/DurableFile.h"
#include "engine/storage/UserFolders.h"

namespace engine::backend {

namespace {

// Beyond these a file was edited by hand or belongs to another program.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 16384;
// Applied to both signs, since a window on a screen left of or above the main one has negative
// coordinates.
constexpr int kMaxOffset = 100000;

}  // namespace

std::filesystem::path WindowPlacement::DefaultPath() {
    const std::filesystem::path folder = UserFolder(UserFolderKind::Config);
    // An empty folder is passed on as it is; appending to it would give a relative path in the
    // working directory.
    return folder.empty() ? folder : folder / "window.json";
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& path) {
    const FileReader::Result read = FileReader::Read(path, 64 * 1024);
    if (read.status == FileReader::Status::Missing)
        return std::nullopt;
    auto refuse = [&](const std::string& why) {
        Log::Warning(Format("Window placement {0} {1}; the window opens at its default place",
                            path.string(), why));
        return std::nullopt;
    };
    if (!read.ok())
        return refuse("cannot be read: " + read.reason);
    const nlohmann::json json = JsonText::Parse(read.contents);
    if (!json.is_object())
        return refuse("is not a JSON object");
    // Range first: 18446744073709551615 read as a signed number would be a plausible -1.
    std::string problem;
    // Keeps the first problem only: with x and width both bad, the warning names x. A bad number
    // reads as 0, which never reaches a placement because the check of problem returns first.
    auto number = [&](const char* key, int low, int high) {
        const auto found = json.find(key);
        const auto value = found == json.end() ? std::nullopt : JsonWholeNumber(*found, low, high);
        if (!value && problem.empty())
            problem = Format("has no {0} that is a whole number from {1} to {2}", key, low, high);
        return static_cast<int>(value.value_or(0));
    };
    const int x = number("x", -kMaxOffset, kMaxOffset);
    const int y = number("y", -kMaxOffset, kMaxOffset);
    const int width = number("width", kMinSide, kMaxSide);
    const int height = number("height", kMinSide, kMaxSide);
    if (!problem.empty())
        return refuse(problem);
    WindowPlacement placement;
    placement.geometry = {x, y, width, height};
    // Optional, unlike the numbers: a missing or non-boolean value such as 1 reads as false
    // without a warning. The type is tested before get, which throws on a mismatch.
    const auto fullscreen = json.find("fullscreen");
    placement.fullscreen =
        fullscreen != json.end() && fullscreen->is_boolean() && fullscreen->get<bool>();
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& path, std::string& error) const {
    const nlohmann::json json = {{"x", geometry.x},
                                 {"y", geometry.y},
                                 {"width", geometry.width},
                                 {"height", geometry.height},
                                 {"fullscreen", fullscreen}};
    return DurableFile::Replace(path, json.dump(2) + "\n", error);
}

}  // namespace engine::backend
