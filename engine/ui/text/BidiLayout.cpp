/*
 * Finds reading directions and display orders with FriBidi. Analyse has to run before the other
 * member calls: it packs the characters that have a place into arrays indexed by position, and
 * works out their levels a paragraph at a time. DisplayOrder reorders one line from a copy of
 * those levels, while Level and ReadsRightToLeft look single characters up through `_positions`.
 * Analyse and DisplayOrder share scratch members, so one object cannot serve two threads at once.
 */
#include "engine/ui/text/BidiLayout.h"

#include "engine/core/Utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>
#include <type_traits>

namespace engine::ui {

// The header declares its vectors with plain integer types, yet their data goes straight to
// FriBidi; a mismatch has to stop the build.
static_assert(std::is_same_v<FriBidiChar, std::uint32_t> && std::is_same_v<FriBidiCharType, std::uint32_t>
    && std::is_same_v<FriBidiBracketType, std::uint32_t> && sizeof(FriBidiLevel) == 1 && std::is_same_v<FriBidiStrIndex, int>);

namespace {

auto* Levels(std::vector<std::int8_t>& levels) { return reinterpret_cast<FriBidiLevel*>(levels.data()); }

// These are the strong paragraph types: the caller's direction holds even when the first letter
// reads the other way.
FriBidiParType ParagraphType(TextDirection direction)
{
    return direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
}

// Below the Hebrew block every character reads left to right or takes its neighbours' direction.
constexpr char32_t FIRST_RIGHT_TO_LEFT = 0x0590;

} // namespace

// The first letter decides. Digits, blanks and punctuation are skipped, so "12" followed by a
// Hebrew word gives right to left; a text without letters gives left to right.
TextDirection OutsideTextDirection(std::string_view utf8)
{
    for (char32_t code : Utf8::Decode(utf8)) {
        const FriBidiCharType type = fribidi_get_bidi_type(code);
        if (FRIBIDI_IS_LETTER(type))
            return FRIBIDI_IS_RTL(type) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    }
    return TextDirection::LeftToRight;
}

bool BidiLayout::HasRightToLeft(std::u32string_view codes)
{
    // The cheap comparison comes first, so plain Latin text never reaches the FriBidi lookup.
    return std::any_of(codes.begin(), codes.end(),
        [](char32_t code) { return code >= FIRST_RIGHT_TO_LEFT && FRIBIDI_IS_RTL(fribidi_get_bidi_type(code)); });
}

void BidiLayout::Analyse(std::u32string_view codes, TextDirection direction)
{
    _direction = direction;
    const auto baseLevel = static_cast<std::int8_t>(direction == TextDirection::RightToLeft ? 1 : 0);
    _characters.clear();
    // For the codes a, 0, line feed, b, `_characters` becomes {0, 3} and `_positions` {0, 1, 1, 1,
    // 2}. The extra last entry lets an end index equal to the text's length be looked up like any
    // other.
    _positions.assign(codes.size() + 1, 0);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        _positions[i] = static_cast<int>(_characters.size());
        if (codes[i] != 0 && codes[i] != U'\n')
            _characters.push_back(static_cast<int>(i));
    }
    _positions[codes.size()] = static_cast<int>(_characters.size());
    _types.assign(_characters.size(), 0);
    _levels.assign(_characters.size(), baseLevel);

    // Paragraph by paragraph: a line feed starts a new reading order.
    std::size_t first = 0;
    while (first < _characters.size()) {
        std::size_t last = first;
        // The line feed is sought in the full text, as the packed characters no longer hold it.
        // The character at `first` lies before it, so each round takes at least one character and
        // the loop ends.
        auto paragraphEnd = static_cast<std::size_t>(std::find(codes.begin() + _characters[first], codes.end(), U'\n') - codes.begin());
        while (last < _characters.size() && static_cast<std::size_t>(_characters[last]) < paragraphEnd)
            ++last;
        auto length = static_cast<FriBidiStrIndex>(last - first);
        _paragraph.resize(last - first);
        for (std::size_t p = first; p < last; ++p)
            _paragraph[p - first] = codes[static_cast<std::size_t>(_characters[p])];
        _brackets.resize(_paragraph.size());
        FriBidiCharType* types = _types.data() + first;
        FriBidiLevel* levels = Levels(_levels) + first;
        fribidi_get_bidi_types(_paragraph.data(), length, types);
        fribidi_get_bracket_types(_paragraph.data(), length, types, _brackets.data());
        // FriBidi writes the direction it settled on back through this pointer, so each paragraph
        // starts from a fresh copy.
        FriBidiParType paragraphType = ParagraphType(direction);
        // FriBidi fails only when out of memory: the paragraph is then one run of its direction.
        if (fribidi_get_par_embedding_levels_ex(types, _brackets.data(), length, &paragraphType, levels) == 0)
            std::fill(levels, levels + length, static_cast<FriBidiLevel>(baseLevel));
        first = last;
    }
}

void BidiLayout::DisplayOrder(int start, int end, std::vector<int>& order)
{
    order.clear();
    const auto limit = static_cast<int>(_positions.size()) - 1;
    // Indices outside the text are pulled in, and an end before the start gives an empty order.
    start = std::clamp(start, 0, limit);
    end = std::clamp(end, start, limit);
    const int first = _positions[static_cast<std::size_t>(start)];
    const int length = _positions[static_cast<std::size_t>(end)] - first;
    if (length <= 0)
        return;
    // The levels change for the line (its closing blanks take the paragraph's), so a copy.
    _lineLevels.assign(_levels.begin() + first, _levels.begin() + first + length);
    _map.resize(static_cast<std::size_t>(length));
    // The map starts with positions in the whole text, not in the line: three right-to-left
    // letters from position 10 come out as 12, 11, 10. If the reordering fails, a right-to-left
    // line is reversed as a whole and a left-to-right one stays in reading order.
    std::iota(_map.begin(), _map.end(), first);
    // Marks are not moved after their letters: a run that reads right to left stands exactly reversed,
    // as the shaper gives its glyphs, a mark just left of its letter.
    if (fribidi_reorder_line(0, _types.data() + first, length, 0, ParagraphType(_direction), Levels(_lineLevels), nullptr, _map.data()) == 0
        && _direction == TextDirection::RightToLeft)
        std::reverse(_map.begin(), _map.end());
    order.reserve(_map.size());
    for (int position : _map)
        order.push_back(_characters[static_cast<std::size_t>(position)]);
}

int BidiLayout::PositionOf(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= _positions.size())
        return -1;
    const int position = _positions[static_cast<std::size_t>(index)];
    // A character with no place holds the position of the next one that has a place, so the entry
    // must point back to `index`. In the example in Analyse, index 1 leads to position 1, which
    // belongs to character 3, and the result is -1.
    if (static_cast<std::size_t>(position) >= _characters.size() || _characters[static_cast<std::size_t>(position)] != index)
        return -1;
    return position;
}

int BidiLayout::Level(int index) const
{
    const int position = PositionOf(index);
    if (position < 0)
        return _direction == TextDirection::RightToLeft ? 1 : 0;
    return _levels[static_cast<std::size_t>(position)];
}

// A character with no place gives false even in a right-to-left paragraph, where Level gives 1 for
// it.
bool BidiLayout::ReadsRightToLeft(int index) const
{
    const int position = PositionOf(index);
    return position >= 0 && (_levels[static_cast<std::size_t>(position)] & 1) != 0;
}

} // namespace engine::ui
