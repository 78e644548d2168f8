#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DisplayText.h"

namespace engine {

// Player-facing text patterns: "{0}", "{1}"... take the arguments by number and a literal brace
// is doubled ("{{"). Unlike the log's Format, a placeholder without its argument or a lone
// brace is an error, so a broken translation is noticed instead of shown.
class CompositeFormat {
public:
    struct Result {
        // Set exactly when the pattern and the arguments fit.
        std::optional<std::string> text;
        std::string error;
        explicit operator bool() const { return text.has_value(); }
    };

    static Result Apply(std::string_view pattern, std::span<const std::string> arguments);

    template <class... Args>
    static Result Apply(std::string_view pattern, const Args&... arguments) {
        const std::vector<std::string> texts{DisplayText::Of(arguments)...};
        return Apply(pattern, std::span<const std::string>(texts));
    }

    // The arguments joined with `separator`, the way failure messages list them.
    static std::string Join(std::span<const std::string> arguments, std::string_view separator);
};

}  // namespace engine
