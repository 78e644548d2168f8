/*
 * Finds a text asset by trying a fixed order of extensions and reports the outcome in the result's
 * status. The path is checked before any read.
 */
#include "engine/text/TextResources.h"

#include "engine/io/FileReader.h"
#include "engine/platform/Resources.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool StaysInside(const fs::path& relative) {
    if (relative.empty() || relative.has_root_path())
        return false;
    // A ".." is refused even where it would stay inside, as in "a/../b"; "a..b" passes, since
    // whole components are compared.
    for (const fs::path& part : relative)
        if (part == "..")
            return false;
    return true;
}

}  // namespace

TextResources::LoadResult TextResources::Load(std::string_view path) {
    const fs::path relative{std::string(path)};
    LoadResult result;
    result.file = Resources::Path(relative);
    if (!StaysInside(relative)) {
        // The status is still Missing, its default, here and when the loop runs out.
        result.error = "not a path inside the assets folder";
        return result;
    }
    for (const char* extension : {".json", ".txt", ""}) {
        fs::path candidate = Resources::Path(relative);
        // Adds to the name and replaces nothing: "a.b" becomes "a.b.json".
        candidate += extension;
        FileReader::Result read = FileReader::Read(candidate);
        // Only a missing file moves on, so an unreadable .json is reported even when a .txt lies
        // beside it.
        if (read.status == FileReader::Status::Missing)
            continue;
        result.file = std::move(candidate);
        if (!read.ok()) {
            result.status = Status::Unreadable;
            result.error = std::move(read.reason);
            return result;
        }
        result.status = Status::Ok;
        result.text = std::move(read.contents);
        return result;
    }
    result.error = "no such file";
    return result;
}

}  // namespace engine
