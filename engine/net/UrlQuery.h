#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Builds "key=value&key=value" with every key and value percent-encoded, in the order added.
// The same text serves as a query string and as a URL-encoded form body.
class UrlQuery {
public:
    UrlQuery() = default;

    UrlQuery& Add(std::string_view key, std::string_view value);
    // Integers in decimal.
    template <class Integer>
    requires(std::is_integral_v<Integer> &&
             !std::is_same_v<Integer, bool>) UrlQuery& Add(std::string_view key, Integer value) {
        return Add(key, std::string_view(std::to_string(value)));
    }

    bool Empty() const { return pairs_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

    // The encoded pairs, without a leading "?".
    std::string ToString() const;
    // `url` with the query appended after "?", or after "&" when it already has a query.
    std::string AppendTo(std::string_view url) const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace engine
