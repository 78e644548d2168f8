#pragma once

#include <optional>
#include <string>
#include <utility>

namespace content {

// A value read from the game's data files, or the message that says which file and field were
// wrong. The start-up shows the message and stops rather than play on made-up values.
template <class T>
class LoadResult {
public:
    LoadResult(T value) : value_(std::move(value)) {}
    static LoadResult Failure(std::string error) { return LoadResult(std::move(error), 0); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    LoadResult(std::string error, int) : error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

}  // namespace content
