#pragma once

// The page's own stand-ins for web services: a request to an address under a served base is
// answered by its handler in the frame after it was sent, and never reaches the network.

#include <functional>
#include <string>

namespace engine {

// The reply's body to `url` (status 200).
using InPageAnswer = std::function<std::string(const std::string& url)>;

// `base` is a whole address prefix ("http://rotation.in-page"); a second call for the same base
// replaces its handler, and an empty handler stops serving it.
void ServeInPage(const std::string& base, InPageAnswer answer);

// The handler for `url`, or null.
const InPageAnswer* InPageHandler(const std::string& url);

}  // namespace engine
