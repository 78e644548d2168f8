/*
 * Turns the PNG files of the sprites folder into named sprites, in three passes. Load first
 * collects paths, those listed in sprites.json ahead of the rest, then opens each file, and last
 * lets ApplySlices swap the sprites named in slices.json for bordered copies. A file's stem is the
 * key that ties the passes together. A bad file or entry is logged and skipped, so one mistake
 * doesn't stop the others from loading.
 */
#include "content/SpriteLibrary.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <system_error>

#include "content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace content {

namespace {

std::filesystem::path Folder(const std::filesystem::path& assetsDir) {
    return assetsDir / "sprites";
}

// Gives null when the file can't be opened, and Load drops it. The name is the file name without
// its extension, which ApplySlices later searches for.
std::shared_ptr<engine::Sprite> LoadSprite(const std::filesystem::path& file) {
    auto loaded = engine::ImageFile::Open(file);
    if (!loaded.texture) {
        engine::Log::Warning("Sprite file " + loaded.error);
        return nullptr;
    }
    auto sprite = engine::Sprite::Create(std::move(loaded.texture));
    sprite->name = file.stem().string();
    return sprite;
}

// Slices the sprites slices.json names, each as {"border": [left, bottom, right, top],
// "pixelsPerUnit": P}: the border in pixels, and P (the sprite's own when left out) the pixels
// its art has per canvas unit.
void ApplySlices(const std::filesystem::path& folder,
                 std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    const auto file = folder / "slices.json";
    // With an error code, exists() gives false instead of throwing, so a path that can't be
    // checked counts as having no slices.
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    auto read = JsonFile::Read(file);
    if (!read) {
        engine::Log::Warning("Sprite slices " + read.error());
        return;
    }
    // Refers into `read`, which therefore has to live until the loop is done.
    const JsonFile& json = read.value();
    if (!json.root().is_object()) {
        engine::Log::Warning("Sprite slices " +
                             json.Problem("", "must map sprite keys to their borders"));
        return;
    }
    for (const auto& item : json.root().items()) {
        const std::string& key = item.key();
        const auto named = std::find_if(sprites.begin(), sprites.end(),
                                        [&](const auto& sprite) { return sprite->name == key; });
        if (named == sprites.end()) {
            engine::Log::Warning("Sprite slices " + json.Problem(key, "names no sprite"));
            continue;
        }
        const nlohmann::json& slice = item.value();
        const auto number = [](const nlohmann::json& value) { return value.is_number(); };
        // Null covers both an entry that is no object and one without a border, so the single test
        // below reports either.
        const nlohmann::json* edges =
            slice.is_object() && slice.contains("border") ? &slice["border"] : nullptr;
        // Checking for four numbers here matters because a failed get<float>() would throw a JSON
        // type error, which the catch below doesn't take.
        if (!edges || !edges->is_array() || edges->size() != 4 ||
            !std::all_of(edges->begin(), edges->end(), number)) {
            engine::Log::Warning(
                "Sprite slices " +
                json.Problem(key + ".border", "must be [left, bottom, right, top] in pixels"));
            continue;
        }
        const auto density = slice.find("pixelsPerUnit");
        if (density != slice.end() && !number(*density)) {
            engine::Log::Warning("Sprite slices " +
                                 json.Problem(key + ".pixelsPerUnit", "must be a number"));
            continue;
        }
        // The bordered copy is finished before it replaces the original, so if Create or SetBorder
        // throws, the list keeps the unsliced sprite.
        try {
            const engine::Sprite& drawn = **named;
            auto sliced = engine::Sprite::Create(
                drawn.texture(), drawn.rect(), drawn.pivot(),
                density == slice.end() ? drawn.pixelsPerUnit() : density->get<float>());
            // The copy takes over the key, so finding it by name still works.
            sliced->name = key;
            sliced->SetBorder({(*edges)[0].get<float>(), (*edges)[1].get<float>(),
                               (*edges)[2].get<float>(), (*edges)[3].get<float>()});
            *named = std::move(sliced);
        } catch (const std::invalid_argument& problem) {
            engine::Log::Warning("Sprite slices " + json.Problem(key, problem.what()));
        }
    }
}

}  // namespace

std::vector<std::string> SpriteLibrary::Keys(const std::filesystem::path& assetsDir) {
    const auto file = Folder(assetsDir) / "sprites.json";
    auto read = JsonFile::Read(file);
    if (!read) {
        engine::Log::Warning("Sprite list " + read.error());
        return {};
    }
    // Entries that aren't strings are passed over without a warning: ["a", 3, "b"] gives a and b.
    std::vector<std::string> keys;
    const auto& root = read.value().root();
    if (!root.is_array()) {
        engine::Log::Warning("Sprite list " + read.value().Problem("", "must be an array of keys"));
        return {};
    }
    for (const auto& key : root)
        if (key.is_string())
            keys.push_back(key.get<std::string>());
    return keys;
}

std::vector<std::shared_ptr<engine::Sprite>> SpriteLibrary::Load(
    const std::filesystem::path& assetsDir) {
    const auto folder = Folder(assetsDir);
    // Listed keys first, in their order, then whatever else the folder holds, by name.
    std::vector<std::filesystem::path> files;
    // Keeps the folder scan below from adding a listed file a second time.
    std::set<std::string> listed;
    for (const std::string& key : Keys(assetsDir)) {
        const auto file = folder / (key + ".png");
        std::error_code error;
        // Only a regular file counts, and a failed check reads as missing rather than throwing.
        if (std::filesystem::is_regular_file(file, error))
            files.push_back(file);
        else
            engine::Log::Warning("Sprite file " + file.string() + ": is missing");
        listed.insert(key);
    }
    std::vector<std::filesystem::path> extra;
    std::error_code error;
    // If the folder can't be opened the iterator starts at its end, so no extras are found. The
    // extension has to match ".png" exactly, in lower case.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".png" && !listed.count(entry.path().stem().string()))
            extra.push_back(entry.path());
    // Directory order is unspecified, and sorting makes it repeatable. With only b listed and a, b
    // and c in the folder, the result is b, a, c.
    std::sort(extra.begin(), extra.end());
    files.insert(files.end(), extra.begin(), extra.end());

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const auto& file : files)
        if (auto sprite = LoadSprite(file))
            sprites.push_back(std::move(sprite));
    // Has to come after loading, since slices find their sprites by name in the complete list.
    ApplySlices(folder, sprites);
    return sprites;
}

}  // namespace content
