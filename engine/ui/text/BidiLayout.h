#pragma once

#include "engine/ui/text/TextDirection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// The bidirectional side of a text layout: for a text in reading order, the embedding level of each
// character, worked out a paragraph at a time, and the display order of any line. Letters are left as
// they are: the shaper gives them their joined forms and mirrors brackets in the runs that read right
// to left. Lines are broken on the reading order first, so each line holds the words that follow each
// other in the sentence.
class BidiLayout {
public:
    // Whether any code reads right to left (Arabic or Hebrew letters, right-to-left controls).
    static bool HasRightToLeft(std::u32string_view codes);

    // One code per character of the text; its paragraphs read in `direction`. A line feed ends a
    // paragraph; 0 marks a character that has no place in the reading order (markup).
    void Analyse(std::u32string_view codes, TextDirection direction);
    // The characters of [start, end), one paragraph at most, as they stand left to right: markup and
    // line feeds left out, blanks at the line's end where the line ends (its left in a right-to-left
    // paragraph), a mark of a right-to-left letter just left of it, as the shaper draws it.
    void DisplayOrder(int start, int end, std::vector<int>& order);
    // The embedding level of the character (even reads left to right, odd right to left); the
    // paragraph's for a character with no place.
    int Level(int index) const;
    // Whether the character reads right to left where it stands (false for one with no place).
    bool ReadsRightToLeft(int index) const;

private:
    // The position of the character in the reading order, or -1 when it has none.
    int PositionOf(int index) const;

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
    std::vector<std::int8_t> _lineLevels;
    std::vector<int> _map;
};

} // namespace engine::ui
