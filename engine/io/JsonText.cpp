#include "engine/io/JsonText.h"

namespace engine {

nlohmann::json JsonText::Parse(std::string_view text, std::string* error) {
    auto fail = [error](std::string reason) {
        if (error)
            *error = std::move(reason);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    };
    // Raw NUL is never valid JSON, inside a string or out of one.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        return fail("a NUL byte at offset " + std::to_string(nul));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {  // syntax, or a number out of range
        return fail(failure.what());
    }
}

}  // namespace engine
