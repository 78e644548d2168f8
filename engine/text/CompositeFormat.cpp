/*
 * Fills numbered text patterns through fmt and turns its format errors into a Result instead of
 * letting them escape. Apply scans for unnumbered placeholders first, because fmt would accept
 * them.
 */
#include "engine/text/CompositeFormat.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace engine {

namespace {

// fmt would number "{}" on its own; a pattern must name its argument.
bool HasUnnumberedPlaceholder(std::string_view pattern) {
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '{')
            continue;
        // Skips an escaped brace whole, so "{{}}" passes while the third brace of "{{{}" is still
        // examined.
        if (pattern[i + 1] == '{') {
            ++i;
            continue;
        }
        if (pattern[i + 1] == '}' || pattern[i + 1] == ':')
            return true;
    }
    return false;
}

}  // namespace

CompositeFormat::Result CompositeFormat::Apply(std::string_view pattern,
                                               std::span<const std::string> arguments) {
    if (HasUnnumberedPlaceholder(pattern))
        return {std::nullopt, "a placeholder without an argument number"};
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    store.reserve(arguments.size(), 0);
    // Passed as views, so the strings must outlive the vformat call. Being text, an argument fits
    // "{0}" but not "{0:d}".
    for (const std::string& argument : arguments)
        store.push_back(std::string_view(argument));
    try {
        return {fmt::vformat(fmt::string_view(pattern.data(), pattern.size()), store), {}};
    } catch (const fmt::format_error& error) {
        return {std::nullopt, error.what()};
    }
}

std::string CompositeFormat::Join(std::span<const std::string> arguments,
                                  std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += arguments[i];
    }
    return joined;
}

}  // namespace engine
