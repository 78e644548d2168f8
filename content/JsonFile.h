#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/LoadResult.h"

namespace content {

// A JSON data file, read whole, that words its problems as "<file>: <field>: <what>".
class JsonFile {
public:
    // Fails when the file is missing or unreadable, or is not JSON.
    static LoadResult<JsonFile> Read(const std::filesystem::path& file);

    const nlohmann::json& root() const { return root_; }
    std::string Problem(std::string_view field, std::string_view what) const;

    // The member `key` of `object`, or null when it is missing or of another kind; `problem`
    // then says so, naming `field`.
    const nlohmann::json* Member(const nlohmann::json& object, const char* key,
                                 nlohmann::json::value_t kind, std::string_view field,
                                 std::string& problem) const;

private:
    JsonFile(std::filesystem::path file, nlohmann::json root)
        : file_(std::move(file)), root_(std::move(root)) {}

    std::filesystem::path file_;
    nlohmann::json root_;
};

}  // namespace content
