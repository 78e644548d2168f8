/*
 * Cuts a plain text into paragraphs and estimates the height each one needs from character counts,
 * without measuring the font. The functions share no state: a caller passes each paragraph from
 * the first to the second.
 */
#include "screens/AgreementText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Of a line of type: a broad character's advance and the line's height.
constexpr float kCharWidth = 0.66f;
constexpr float kLineHeight = 1.2f;

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx: a two-byte
// letter counts once.
size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::vector<std::string> AgreementText::Paragraphs(std::string_view text) {
    std::vector<std::string> paragraphs;
    std::string current;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // getline removes only the line feed. A carriage return left behind would make a blank
        // line look filled and merge two paragraphs.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            if (!current.empty())
                paragraphs.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            current.clear();
            continue;
        }
        const size_t last = line.find_last_not_of(" \t");
        if (!current.empty())
            current += ' ';
        current += line.substr(first, last - first + 1);
    }
    // The last paragraph may have no blank line after it.
    if (!current.empty())
        paragraphs.push_back(std::move(current));
    return paragraphs;
}

float AgreementText::Height(std::string_view paragraph, float width, int fontSize) {
    // At least one character per line, since with zero the loop that splits long words would never
    // end. A width of 700 at size 50 gives 700 / 33, so 21.
    const auto perLine = std::max<size_t>(
        1, static_cast<size_t>(width / (kCharWidth * static_cast<float>(fontSize))));
    // Words wrap whole: a line ends before the word that would not fit.
    size_t lines = 1, used = 0;
    size_t start = 0;
    while (start < paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos)
            end = paragraph.size();
        const size_t word = CodePoints(paragraph.substr(start, end - start));
        if (used > 0 && used + 1 + word > perLine) {
            ++lines;
            used = 0;
        }
        // A word longer than a line takes the lines it needs.
        used += (used > 0 ? 1 : 0) + word;
        // With 10 per line, a word of 23 adds two lines and leaves 3 characters used on the last.
        while (used > perLine) {
            ++lines;
            used -= perLine;
        }
        start = end + 1;
    }
    // Three lines at size 24 come to 86.4, rounded up to 87.
    return std::ceil(static_cast<float>(lines) * kLineHeight * static_cast<float>(fontSize));
}
