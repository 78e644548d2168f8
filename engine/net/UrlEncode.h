#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte outside the unreserved set (letters, digits, "-", ".", "_", "~"),
// so a value can never add keys to a query or form: "a&b c" becomes "a%26b%20c".
std::string UrlEncode(std::string_view text);

}  // namespace engine
