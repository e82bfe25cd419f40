#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// The right-to-left side of a text layout: for a text in reading order whose paragraphs read right
// to left, the form each character is drawn with (Arabic letters joined, lam-alef as one ligature,
// brackets mirrored) and the display order of any line. Lines are broken on the reading order first,
// so each line holds the words that follow each other in the sentence.
class BidiLayout {
public:
    // Drawn as nothing: what is left where two characters became one ligature.
    static constexpr char32_t LIGATURE_FILLER = 0xFEFF;

    // One code per character of the text. A line feed ends a paragraph; 0 marks a character that has
    // no place in the reading order (markup).
    void Analyse(std::u32string_view codes);
    // The character to draw in place of each character of the text.
    const std::u32string& display() const { return _display; }
    // The characters of [start, end), one paragraph at most, as they stand left to right: markup and
    // line feeds left out, blanks at the line's end at its left, where the line ends.
    void DisplayOrder(int start, int end, std::vector<int>& order);

private:
    std::u32string _display;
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
