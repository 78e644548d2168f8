/*
 * Parses a file into a JSON tree and looks members up in it by key and kind, putting what went
 * wrong into words. IsKind decides what is accepted and KindName words the refusal, so a change to
 * one usually needs the other. Callers reuse Problem for their own range checks, which keeps all
 * messages in one form.
 */
#include "content/JsonFile.h"

#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"

namespace content {

namespace {

const char* KindName(nlohmann::json::value_t kind) {
    using Kind = nlohmann::json::value_t;
    switch (kind) {
        case Kind::object:
            return "an object";
        case Kind::array:
            return "an array";
        case Kind::string:
            return "a string";
        case Kind::boolean:
            return "true or false";
        case Kind::number_integer:
        case Kind::number_unsigned:
            return "a whole number";
        case Kind::number_float:
            return "a number";
        default:
            return "a value";
    }
}

// The library stores a parsed 5 as unsigned, -5 as integer and 5.0 as float, so comparing types
// alone would refuse 5 where a whole number is asked for. A whole number also passes as a float,
// but 5.0 does not pass as a whole number.
bool IsKind(const nlohmann::json& value, nlohmann::json::value_t kind) {
    using Kind = nlohmann::json::value_t;
    switch (kind) {
        case Kind::number_float:
            return value.is_number();
        case Kind::number_integer:
        case Kind::number_unsigned:
            return value.is_number_integer();
        default:
            return value.type() == kind;
    }
}

}  // namespace

LoadResult<JsonFile> JsonFile::Read(const std::filesystem::path& file) {
    engine::FileReader::Result read = engine::FileReader::Read(file);
    if (read.status == engine::FileReader::Status::Missing)
        return LoadResult<JsonFile>::Failure(file.string() + ": cannot be read");
    if (!read.ok())
        return LoadResult<JsonFile>::Failure(file.string() + ": cannot be read: " + read.reason);
    nlohmann::json root = engine::JsonText::Parse(read.contents);
    if (root.is_discarded())
        return LoadResult<JsonFile>::Failure(file.string() + ": is not valid JSON");
    return JsonFile(file, std::move(root));
}

// An empty field, used for a problem with the whole file, is left out along with its colon.
std::string JsonFile::Problem(std::string_view field, std::string_view what) const {
    std::string text = file_.string();
    if (!field.empty())
        text.append(": ").append(field);
    return text.append(": ").append(what);
}

const nlohmann::json* JsonFile::Member(const nlohmann::json& object, const char* key,
                                       nlohmann::json::value_t kind, std::string_view field,
                                       std::string& problem) const {
    // A value that is not an object reports the key as missing. A key holding null is found, and
    // is then judged by its kind.
    auto found = object.is_object() ? object.find(key) : object.end();
    if (!object.is_object() || found == object.end()) {
        problem = Problem(field, "is missing");
        return nullptr;
    }
    if (!IsKind(*found, kind)) {
        problem = Problem(field, std::string("must be ") + KindName(kind));
        return nullptr;
    }
    // Points into the tree of `object`, so it must not be used after that tree is gone.
    return &*found;
}

}  // namespace content
