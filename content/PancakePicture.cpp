/*
 * Turns the JSON files behind the order pictures into checked values: a table of batter colours,
 * then one picture at a time, whose parts take their colours from that table. The palette
 * therefore has to be loaded first and handed to the picture loader. Each loader stops at the
 * first bad field and returns a failure that names it, so a caller gets a complete value or none.
 * The one lenient case is an outline with too many points, which is shortened. An outline that
 * crosses itself passes here and fails later, when PartMesh::Build cuts it into triangles.
 */
#include "content/PancakePicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/io/JsonWholeNumber.h"

namespace content {

namespace {

using Kind = nlohmann::json::value_t;

// Takes exactly "#" and six hex digits, in either letter case; a short form or an added alpha pair
// gives nullopt. The colour is fully opaque.
std::optional<engine::Color32> ParseHexColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    uint8_t channels[3];
    // Pair i starts at character 1 + 2 * i, so at 1, 3 and 5; the length check above keeps substr
    // in range.
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (char c : text.substr(1 + 2 * i, 2)) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0)
                return std::nullopt;
            // "4A" gives 4, then 4 * 16 + 10 = 74. Two digits reach 255 at most, so the cast to
            // uint8_t loses nothing.
            value = value * 16 + digit;
        }
        channels[i] = static_cast<uint8_t>(value);
    }
    return engine::Color32(channels[0], channels[1], channels[2], 255);
}

// A closed outline of at least three finite points inside the picture's square; past
// kMaxOutlinePoints the rest are left out, with a warning unless one was given already.
bool ReadOutline(const JsonFile& file, const nlohmann::json& points, const std::string& field,
                 std::vector<engine::Vector2>& outline, std::string& problem, bool& warned) {
    if (!points.is_array() || points.size() < 3) {
        problem = file.Problem(field, "must be an array of at least 3 points");
        return false;
    }
    // exchange sets the flag and returns its old value, and && reaches it just for an outline that
    // is too long. The first such outline warns; later ones that share the flag are shortened
    // silently.
    if (points.size() > kMaxOutlinePoints && !std::exchange(warned, true))
        engine::Log::Warning(file.Problem(
            field, "has " + std::to_string(points.size()) + " points; only the first " +
                       std::to_string(kMaxOutlinePoints) + " are kept"));
    const size_t kept = std::min(points.size(), kMaxOutlinePoints);
    outline.reserve(kept);
    // Points past the limit are not looked at, so a malformed one there does not fail the load.
    for (size_t i = 0; i < kept; ++i) {
        const auto& point = points[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        // The array and length tests come first because reading point[0] and point[1] needs both
        // elements to exist.
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
            !point[1].is_number()) {
            problem = file.Problem(at, "must be a point [x, y]");
            return false;
        }
        const float x = point[0].get<float>();
        const float y = point[1].get<float>();
        // Each axis is tested alone and the limits are allowed, so the corner (1, 1) passes.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1 || std::abs(y) > 1) {
            problem = file.Problem(at, "must lie inside the picture (-1..1)");
            return false;
        }
        outline.push_back({x, y});
    }
    return true;
}

}  // namespace

LoadResult<BatterPalette> LoadBatterPalette(const std::filesystem::path& path) {
    auto file = JsonFile::Read(path);
    if (!file)
        return LoadResult<BatterPalette>::Failure(file.error());
    const auto& root = file.value().root();
    if (!root.is_object() || root.empty())
        return LoadResult<BatterPalette>::Failure(
            file.value().Problem("", "must map batter names to colours"));
    BatterPalette palette;
    for (const auto& [name, value] : root.items()) {
        // A value that is not a string becomes nullopt as well, so it ends in the same message as
        // a misspelt colour.
        auto color = value.is_string() ? ParseHexColor(value.get<std::string>()) : std::nullopt;
        if (!color)
            return LoadResult<BatterPalette>::Failure(
                file.value().Problem(name, "must be a colour \"#RRGGBB\""));
        palette.emplace(name, *color);
    }
    return palette;
}

LoadResult<PancakePicture> LoadPancakePicture(const std::filesystem::path& path,
                                              const BatterPalette& palette) {
    using Result = LoadResult<PancakePicture>;
    auto read = JsonFile::Read(path);
    if (!read)
        return Result::Failure(read.error());
    const JsonFile& file = read.value();
    const auto& root = file.root();
    // Member and ReadOutline report through this one string, which is read only after one of them
    // has failed.
    std::string problem;
    PancakePicture picture;
    bool warnedAboutPoints = false;

    const auto* type = file.Member(root, "type", Kind::number_integer, "type", problem);
    if (!type)
        return Result::Failure(problem);
    // The range is checked on the wide number, before the cast to int. The upper limit equals
    // PancakeTemplates::kPictureCount; raising that alone would make picture 17 fail here.
    if (const auto wide = engine::JsonWholeNumber(*type, 1, 16))
        picture.type = static_cast<int>(*wide);
    else
        return Result::Failure(file.Problem("type", "must be a picture from 1 to 16"));
    const auto* index = file.Member(root, "index", Kind::number_integer, "index", problem);
    if (!index)
        return Result::Failure(problem);
    // The limit is the largest int, so the cast cannot overflow; level 0 and negative levels are
    // refused.
    if (const auto wide = engine::JsonWholeNumber(*index, 1, std::numeric_limits<int>::max()))
        picture.index = static_cast<int>(*wide);
    else
        return Result::Failure(file.Problem(
            "index",
            "must be a level from 1 to " + std::to_string(std::numeric_limits<int>::max())));
    if (const auto* name = file.Member(root, "name", Kind::string, "name", problem))
        picture.name = name->get<std::string>();
    else
        return Result::Failure(problem);

    const auto* parts = file.Member(root, "parts", Kind::array, "parts", problem);
    if (!parts)
        return Result::Failure(problem);
    if (parts->empty())
        return Result::Failure(file.Problem("parts", "must list at least one part"));
    // The order of the file is kept, and it matters: PancakeTemplates::Build stacks later parts
    // higher and hangs the hull under the first.
    for (size_t p = 0; p < parts->size(); ++p) {
        const auto& json = (*parts)[p];
        const std::string field = "parts[" + std::to_string(p) + "]";
        PancakePartOutline part;
        const auto* name = file.Member(json, "name", Kind::string, field + ".name", problem);
        if (!name)
            return Result::Failure(problem);
        part.name = name->get<std::string>();
        const auto* batter = file.Member(json, "batter", Kind::string, field + ".batter", problem);
        if (!batter)
            return Result::Failure(problem);
        part.batter = batter->get<std::string>();
        // The name has to match a palette key exactly, letter case included.
        auto color = palette.find(part.batter);
        if (color == palette.end())
            return Result::Failure(
                file.Problem(field + ".batter", "is not a batter: \"" + part.batter + "\""));
        part.color = color->second;
        const auto* outlines =
            file.Member(json, "outlines", Kind::array, field + ".outlines", problem);
        if (!outlines)
            return Result::Failure(problem);
        if (outlines->empty())
            return Result::Failure(file.Problem(field + ".outlines", "must not be empty"));
        for (size_t o = 0; o < outlines->size(); ++o) {
            // ReadOutline appends to what it is given, so each outline starts with an empty vector
            // of its own.
            std::vector<engine::Vector2> outline;
            // The field grows with the nesting: a bad eighth point is reported as
            // "parts[1].outlines[0][7]". The flag outlives both loops, which limits the warning to
            // one a picture.
            if (!ReadOutline(file, (*outlines)[o], field + ".outlines[" + std::to_string(o) + "]",
                             outline, problem, warnedAboutPoints))
                return Result::Failure(problem);
            part.outlines.push_back(std::move(outline));
        }
        picture.parts.push_back(std::move(part));
    }
    return picture;
}

}  // namespace content
