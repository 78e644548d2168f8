#pragma once

#include <string>
#include <string_view>
#include <vector>

// The user agreement shipped with the game, as plain text: paragraphs parted by blank lines.
class AgreementText {
public:
    AgreementText() = delete;

    // The paragraphs of `text`, each with its lines joined by single spaces.
    static std::vector<std::string> Paragraphs(std::string_view text);

    // A height that holds `paragraph` wrapped in a box `width` wide at `fontSize` canvas units:
    // every character is taken as wide as a broad one of the game's font, so the real lines
    // are never more than counted.
    static float Height(std::string_view paragraph, float width, int fontSize);
};
