/*
 * Searches the captured lines in the order they were written. A text must equal a whole line, so
 * "load" does not match "load failed", and the overloads without a level accept a line of any
 * level.
 */
#include "support/LogCapture.h"

namespace testing_support {

bool LogCapture::Contains(engine::LogLevel level, std::string_view text) const {
    for (const auto& line : lines)
        if (line.level == level && line.text == text)
            return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines)
        if (line.text == text)
            ++n;
    return n;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.text);
    return out;
}

}  // namespace testing_support
