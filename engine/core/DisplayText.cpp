#include "engine/core/DisplayText.h"

#include <fmt/format.h>

namespace engine {

// The stream's default form, which the log's texts have always used.
std::string DisplayText::Of(double value) {
    return fmt::format("{:.6g}", value);
}

}  // namespace engine
