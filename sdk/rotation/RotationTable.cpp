/*
 * Loads a rotation table from JSON and answers placement queries with reply texts, leaving
 * transport to the caller. Load() logs the reason Read() gives and returns nothing on failure;
 * Answer() takes the table as a pointer, so a null one still yields a well-formed "ret" 0 reply.
 * Block lists are rendered while loading, so a known placement costs only a lookup and a copy.
 */
#include "sdk/rotation/RotationTable.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"

namespace sdk {

namespace {

using nlohmann::json;

constexpr const char* kRequiredKeys[] = {"token", "user_id", "app_id", "version_app",
                                         "placement_id"};

// from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused, while "-5" is
// accepted.
std::optional<int32_t> ParsePlacement(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// The keys come out sorted and without spaces: Reply(1, "", json::array()) gives
// {"data":[],"error":"","ret":1}.
std::string Reply(int ret, const std::string& error, const json& data) {
    return json{{"ret", ret}, {"error", error}, {"data", data}}.dump();
}

}  // namespace

std::optional<RotationTable> RotationTable::Load(const std::filesystem::path& path) {
    std::string error;
    std::optional<RotationTable> table = Read(path, error);
    if (!table)
        engine::Log::Error(
            engine::Format("The development rotation table {0} {1}", path.string(), error));
    return table;
}

// Writes `error` only on failure, worded to follow the path in Load()'s log line, as in
// "rotation.json is not valid JSON".
std::optional<RotationTable> RotationTable::Read(const std::filesystem::path& path,
                                                 std::string& error) {
    engine::FileReader::Result read = engine::FileReader::Read(path);
    if (!read.ok()) {
        error = "cannot be read: " + read.reason;
        return std::nullopt;
    }
    json parsed = engine::JsonText::Parse(read.contents);
    if (parsed.is_discarded()) {
        error = "is not valid JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "must be a JSON object of placement ids";
        return std::nullopt;
    }
    RotationTable table;
    for (const auto& [key, blocks] : parsed.items()) {
        std::optional<int32_t> placement = ParsePlacement(key);
        if (!placement) {
            error = engine::Format("has a key \"{0}\" that is not a placement id", key);
            return std::nullopt;
        }
        bool listOfObjects = blocks.is_array();
        for (const json& block : blocks)
            listOfObjects = listOfObjects && block.is_object();
        if (!listOfObjects) {
            error = engine::Format("placement {0} must list its blocks as objects", key);
            return std::nullopt;
        }
        // Entries are keyed by number, so "7" and "07" share one, and whichever is iterated later
        // replaces the other.
        table.replies_[*placement] = Reply(1, "", blocks);
    }
    return table;
}

std::string RotationTable::Answer(const RotationTable* table, const Parameter& parameter) {
    if (!table)
        return Reply(0, "the rotation table is not loaded", json::array());
    for (const char* key : kRequiredKeys)
        if (!parameter(key))
            return Reply(0, engine::Format("the query has no {0}", key), json::array());
    // Asks for placement_id a second time and dereferences the result untested, so `parameter`
    // must answer alike on both calls.
    std::optional<int32_t> placement = ParsePlacement(*parameter("placement_id"));
    if (!placement)
        return Reply(0, "placement_id is not a number", json::array());
    if (auto it = table->replies_.find(*placement); it != table->replies_.end())
        return it->second;
    return Reply(1, "", json::array());
}

}  // namespace sdk
