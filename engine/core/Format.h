#pragma once

#include <string>
#include <string_view>

#include "engine/core/DisplayText.h"

namespace engine {

namespace detail {
// Values read as a player reads them ("0.5", "40", "true"), as on screen.
template <class T>
std::string ToText(const T& value) {
    return DisplayText::Of(value);
}
std::string FormatIndexed(std::string_view pattern, const std::string* args, size_t count);
}  // namespace detail

// Fills "{0}", "{1}"... placeholders, the way the game's log texts are written.
// A placeholder without an argument is left as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::string texts[] = {std::string(), detail::ToText(args)...};
    return detail::FormatIndexed(pattern, texts + 1, sizeof...(Args));
}

}  // namespace engine
