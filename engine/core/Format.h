#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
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
