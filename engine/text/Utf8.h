#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The code point that starts at `at`, moving `at` past it. A malformed sequence (a stray
// continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short) gives nothing and
// moves past its longest start that could still have been well-formed, as ICU's U8_NEXT does,
// so a decoder that goes on sees the bytes after it.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at);

// `code` in UTF-8, appended.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace engine
