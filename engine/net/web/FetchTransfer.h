#pragma once

// Internal to engine/net's web files: a transfer over the browser's fetch.

#include <emscripten/fetch.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/WebTransfer.h"

namespace engine {

struct WebTransfer::Wire {
    emscripten_fetch_attr_t attributes;
    std::string url;
    std::string body;
    // Name, value, name, value... and a null, as fetch takes them; they point into `headers`.
    std::vector<std::string> headers;
    std::vector<const char*> headerPointers;
    std::function<void(WebResponse&)> reader;
    bool read = false;
    // Set by fetch's callbacks, between two frames.
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;
    // The reply of a service the page stands in for (InPageService.h), which has no fetch.
    std::optional<std::string> inPageReply;

    ~Wire();
};

// Takes the outcome from the finished fetch and closes it.
void CompleteTransfer(WebTransfer& transfer);

// Closes a fetch, finished or not: one in flight is stopped, and neither calls back nor writes
// to the freed fetch when its reply comes after all.
void CloseFetch(emscripten_fetch_t* fetch);

}  // namespace engine
