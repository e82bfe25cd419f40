#pragma once

#include "engine/ui/text/TextDirection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// The bidirectional side of a text layout: for a text in reading order, the form each character is
// drawn with (Arabic letters joined, lam-alef as one ligature, brackets mirrored), worked out a
// paragraph at a time, and the display order of any line. Lines are broken on the reading order
// first, so each line holds the words that follow each other in the sentence.
class BidiLayout {
public:
    // Drawn as nothing: what is left where two characters became one ligature.
    static constexpr char32_t LIGATURE_FILLER = 0xFEFF;

    // Whether any code reads right to left (Arabic or Hebrew letters, right-to-left controls).
    static bool HasRightToLeft(std::u32string_view codes);

    // One code per character of the text; its paragraphs read in `direction`. A line feed ends a
    // paragraph; 0 marks a character that has no place in the reading order (markup).
    void Analyse(std::u32string_view codes, TextDirection direction);
    // The character to draw in place of each character of the text.
    const std::u32string& display() const { return _display; }
    // The characters of [start, end), one paragraph at most, as they stand left to right: markup and
    // line feeds left out, blanks at the line's end where the line ends (its left in a right-to-left paragraph),
    // a mark of a right-to-left letter just left of it.
    void DisplayOrder(int start, int end, std::vector<int>& order);
    // Whether the character reads right to left where it stands (false for one with no place).
    bool ReadsRightToLeft(int index) const;

private:
    std::u32string _display;
    TextDirection _direction = TextDirection::RightToLeft;
    // By position in the reading order (characters with no place left out): the character, its bidi
    // class and its embedding level.
    std::vector<int> _characters;
    std::vector<std::uint32_t> _types;
    std::vector<std::int8_t> _levels;
    // For each character the first position at or after it, and one past the end.
    std::vector<int> _positions;
    // Scratch space, kept for the next layout.
    std::vector<std::uint32_t> _paragraph;
    std::vector<std::uint32_t> _brackets;
    std::vector<std::uint8_t> _joining;
    std::vector<std::int8_t> _lineLevels;
    std::vector<int> _map;
};

} // namespace engine::ui
