#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses JSON text from outside the game by its whole length. nlohmann-json takes a NUL byte
// for the end of the input, so "{}", a NUL and any garbage would pass as "{}"; here a NUL is
// an error like any other stray byte.
class JsonText {
public:
    // The document, or a discarded value (is_discarded()) with the reason in `error`.
    static nlohmann::json Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
