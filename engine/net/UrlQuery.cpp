/*
 * Stores the pairs raw, repeated keys included, and encodes them only when text is asked for.
 */
#include "engine/net/UrlQuery.h"

#include "engine/net/UrlEncode.h"

namespace engine {

UrlQuery& UrlQuery::Add(std::string_view key, std::string_view value) {
    pairs_.emplace_back(std::string(key), std::string(value));
    return *this;
}

std::string UrlQuery::ToString() const {
    std::string out;
    for (const auto& [key, value] : pairs_) {
        // Even an empty key and value write "=", so the text is empty only before the first pair.
        if (!out.empty())
            out.push_back('&');
        out += UrlEncode(key);
        out.push_back('=');
        out += UrlEncode(value);
    }
    return out;
}

std::string UrlQuery::AppendTo(std::string_view url) const {
    std::string out(url);
    if (pairs_.empty())
        return out;
    // A fragment would swallow the query; it stays at the end.
    std::string fragment;
    if (auto hash = out.find('#'); hash != std::string::npos) {
        fragment = out.substr(hash);
        out.resize(hash);
    }
    // "/a" gains "?", "/a?x=1" gains "&", and "/a?" or "/a?x=1&" gains nothing, so no empty pair
    // appears.
    if (out.find('?') == std::string::npos)
        out.push_back('?');
    else if (out.back() != '?' && out.back() != '&')
        out.push_back('&');
    out += ToString();
    out += fragment;
    return out;
}

}  // namespace engine
