/*
 * Turns a string with rich-text tags into one record per character, plus tables of distinct styles
 * and placeholders that the records refer to by index. Parse first fills everything in as plain
 * text in the base style, then lets ParseMarkup overwrite what valid tags change. FindTags works
 * in two passes, collecting well-formed tags and then pairing them, and ParseMarkup walks the
 * result with a stack of styles, getting an index for the style in force from Intern. The order
 * matters: ParseMarkup relies on ParsePlain having sized the character array and put the base
 * style at index 0.
 */
#include "engine/ui/text/RichText.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Hex.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {

// Quad stands alone; the other kinds take effect only as an opening and closing pair, which
// FindTags matches by this value.
enum class TagType { Bold, Italic, Size, Color, Material, Quad };

// One tag found in the text. The start and end are character indices into the decoded string, not
// byte offsets, so they index the character records directly.
struct Tag {
    std::size_t start = 0;
    std::size_t end = 0; // one past '>'
    TagType type = TagType::Bold;
    bool closing = false;
    // Set by the pairing pass in FindTags, not by ReadTag; ParseMarkup leaves the characters of a
    // tag without it as ordinary text.
    bool valid = false;
    float number = 0;
    glm::vec4 color { 1 };
    QuadPlaceholder quad;
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` is `lower` (given in lower case) in any case, without copying it.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (LowerAscii(text[i]) != lower[i])
            return false;
    return true;
}

std::string_view Unquote(std::string_view value)
{
    // The length check keeps a lone quote mark from serving as its own opening and closing mark,
    // and keeps front() off an empty value. Only one matching layer is removed.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<float> ParseNumber(std::string_view text)
{
    text = Unquote(text);
    if (text.empty())
        return std::nullopt;
    float value = 0;
    // from_chars stops at the first character it cannot use, so the end pointer is compared as
    // well: "20px" yields 20 but is refused because "px" is left over. It also takes no leading
    // blank or plus sign.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "nan" and "inf" read as numbers, and no tag can use them.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Parses "name=value" pairs separated by blanks (a lone trailing "/" is allowed).
bool ParseQuad(std::string_view body, QuadPlaceholder& quad)
{
    // Only size is required. Width and height keep their default of 1 when absent, so "quad
    // size=20" describes a square.
    bool sawSize = false;
    std::size_t at = 4; // past "quad"
    while (at < body.size()) {
        // A slash is skipped only where a pair would begin: "size=20 /" reads, while "size=20/"
        // passes "20/" to ParseNumber and fails.
        while (at < body.size() && (body[at] == ' ' || body[at] == '/'))
            ++at;
        if (at >= body.size())
            break;
        std::size_t end = at;
        while (end < body.size() && body[end] != ' ')
            ++end;
        std::string_view pair = body.substr(at, end - at);
        at = end;
        std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return false;
        std::string_view key = pair.substr(0, equals);
        std::string_view value = Unquote(pair.substr(equals + 1));
        if (EqualsIgnoringCase(key, "name")) {
            quad.name = std::string(value);
            continue;
        }
        // Every key but name must carry a number, even one that is not used below, so "x=0.5" is
        // accepted and "x=left" rejects the whole tag.
        auto number = ParseNumber(value);
        if (!number)
            return false;
        if (EqualsIgnoringCase(key, "size")) {
            quad.size = *number;
            sawSize = true;
        } else if (EqualsIgnoringCase(key, "width")) {
            quad.width = *number;
        } else if (EqualsIgnoringCase(key, "height")) {
            quad.height = *number;
        } else if (EqualsIgnoringCase(key, "material")) {
            auto material = CheckedNumber<int>(*number);
            if (!material)
                return false;
            quad.material = *material;
        }
        // Other keys (x, y: the picture's place in its texture) are accepted and not used here.
    }
    return sawSize;
}

// Reads the text between the angle brackets into a freshly made tag. On false the tag may be
// partly filled in (closing may already be set), so the caller has to discard it.
bool ReadTag(std::string_view body, Tag& tag)
{
    if (body.empty())
        return false;
    if (body.front() == '/') {
        std::string_view name = body.substr(1);
        tag.closing = true;
        if (EqualsIgnoringCase(name, "b"))
            tag.type = TagType::Bold;
        else if (EqualsIgnoringCase(name, "i"))
            tag.type = TagType::Italic;
        else if (EqualsIgnoringCase(name, "size"))
            tag.type = TagType::Size;
        else if (EqualsIgnoringCase(name, "color"))
            tag.type = TagType::Color;
        else if (EqualsIgnoringCase(name, "material"))
            tag.type = TagType::Material;
        else
            return false;
        return true;
    }
    if (EqualsIgnoringCase(body, "b")) {
        tag.type = TagType::Bold;
        return true;
    }
    if (EqualsIgnoringCase(body, "i")) {
        tag.type = TagType::Italic;
        return true;
    }
    // The character after "quad" must be a blank or the end, so that a longer word starting with
    // those letters is not taken for a quad.
    if (body.size() >= 4 && EqualsIgnoringCase(body.substr(0, 4), "quad") && (body.size() == 4 || body[4] == ' ')) {
        tag.type = TagType::Quad;
        return ParseQuad(body, tag.quad);
    }
    // The name is everything before the first equals sign and is not trimmed, so "size =20"
    // matches no name and stays text.
    std::size_t equals = body.find('=');
    if (equals == std::string_view::npos)
        return false;
    std::string_view name = body.substr(0, equals);
    std::string_view value = body.substr(equals + 1);
    if (EqualsIgnoringCase(name, "size")) {
        auto number = ParseNumber(value);
        if (!number || *number <= 0)
            return false;
        tag.type = TagType::Size;
        tag.number = *number;
        return true;
    }
    if (EqualsIgnoringCase(name, "color")) {
        auto color = RichText::ParseColor(Unquote(value));
        if (!color)
            return false;
        tag.type = TagType::Color;
        tag.color = *color;
        return true;
    }
    // The range is checked here so that ParseMarkup can cast the number to int without another
    // test.
    if (EqualsIgnoringCase(name, "material")) {
        auto number = ParseNumber(value);
        if (!number || *number < 0 || !CheckedNumber<int>(*number))
            return false;
        tag.type = TagType::Material;
        tag.number = *number;
        return true;
    }
    return false;
}

// Fills tags in text order without overlaps, including those that turn out to have no partner. The
// body and open arguments are scratch storage, and their earlier contents do not matter.
void FindTags(const std::u32string& text, std::vector<Tag>& tags, std::string& body, std::vector<std::size_t>& open)
{
    tags.clear();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != U'<')
            continue;
        std::size_t close = at + 1;
        // Another '<' or a line break ends the search, so a tag cannot span lines, and in "a < b
        // <i>" the first bracket is dropped while the second still starts a tag.
        while (close < text.size() && text[close] != U'>' && text[close] != U'<' && text[close] != U'\n')
            ++close;
        if (close >= text.size() || text[close] != U'>')
            continue;
        body.clear();
        // ReadTag compares bytes, so the body is rebuilt as UTF-8; positions are still taken from
        // the character string.
        for (std::size_t i = at + 1; i < close; ++i) {
            if (text[i] < 0x80)
                body.push_back(static_cast<char>(text[i]));
            else
                Utf8::Append(body, text[i]);
        }
        Tag& tag = tags.emplace_back();
        tag.start = at;
        tag.end = close + 1;
        // After a tag the scan resumes behind its '>'. After a failure it resumes one character
        // on, and the brackets stay plain text.
        if (ReadTag(body, tag))
            at = close;
        else
            tags.pop_back();
    }
    // Pair the tags: a closing tag closes the innermost open tag of its kind only.
    open.clear();
    // The open list holds indices of unclosed tags. In "<b><i></b></i>" the "</b>" meets an open
    // italic and is ignored, "</i>" then closes the italic, and the bold never finds a partner.
    // Only the italic pair becomes valid, and valid pairs therefore nest properly.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        Tag& tag = tags[i];
        if (tag.type == TagType::Quad) {
            tag.valid = true;
            continue;
        }
        if (!tag.closing) {
            open.push_back(i);
            continue;
        }
        if (!open.empty() && tags[open.back()].type == tag.type) {
            tags[open.back()].valid = true;
            tag.valid = true;
            open.pop_back();
        }
    }
}

// Every index a character's style or placeholder can take.
constexpr std::size_t INDEX_COUNT = std::size_t { std::numeric_limits<std::uint16_t>::max() } + 1;
// Up to this many styles (every short text) are found by looking through them.
constexpr std::size_t LISTED_STYLES = 16;

// Shifting the seed into the sum makes the result depend on order, so that the same values in
// swapped colour channels tend to hash apart.
std::size_t Mix(std::size_t seed, std::size_t value) { return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2)); }

// Equal numbers give equal bits (0 and -0 are one size).
std::size_t Bits(float value) { return value == 0 ? 0 : std::bit_cast<std::uint32_t>(value); }

} // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view value)
{
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        // All digits are checked first, because the two helpers below use DigitValue's result
        // without testing for a negative.
        for (char c : hex)
            if (Hex::DigitValue(c) < 0)
                return std::nullopt;
        auto pair = [&](std::size_t i) { return (Hex::DigitValue(hex[i]) * 16 + Hex::DigitValue(hex[i + 1])) / 255.0f; };
        // Multiplying by 17 doubles a digit: 8 becomes 136, the same as "88", and f becomes 255,
        // which gives exactly 1.
        auto single = [&](std::size_t i) { return Hex::DigitValue(hex[i]) * 17 / 255.0f; };
        switch (hex.size()) {
        case 3: return glm::vec4(single(0), single(1), single(2), 1);
        case 4: return glm::vec4(single(0), single(1), single(2), single(3));
        case 6: return glm::vec4(pair(0), pair(2), pair(4), 1);
        case 8: return glm::vec4(pair(0), pair(2), pair(4), pair(6));
        default: return std::nullopt;
        }
    }
    struct Named {
        const char* name;
        const char* hex;
    };
    static constexpr Named names[] = { { "aqua", "#00ffff" }, { "black", "#000000" }, { "blue", "#0000ff" }, { "brown", "#a52a2a" },
        { "cyan", "#00ffff" }, { "darkblue", "#0000a0" }, { "fuchsia", "#ff00ff" }, { "green", "#008000" }, { "grey", "#808080" },
        { "gray", "#808080" }, { "lightblue", "#add8e6" }, { "lime", "#00ff00" }, { "magenta", "#ff00ff" }, { "maroon", "#800000" },
        { "navy", "#000080" }, { "olive", "#808000" }, { "orange", "#ffa500" }, { "purple", "#800080" }, { "red", "#ff0000" },
        { "silver", "#c0c0c0" }, { "teal", "#008080" }, { "white", "#ffffff" }, { "yellow", "#ffff00" } };
    // The table holds six-digit values, so this call goes one level deep and ends in the branch
    // above.
    for (const Named& named : names)
        if (EqualsIgnoringCase(value, named.name))
            return ParseColor(named.hex);
    return std::nullopt;
}

void RichText::Parse(std::string_view text, const CharacterStyle& base, bool richText)
{
    Utf8::Decode(text, _decoded);
    Parse(_decoded, base, richText);
}

std::size_t RichText::StyleHash::operator()(const CharacterStyle& style) const noexcept
{
    // Must agree with the style's equality: sizes and channels go through Bits because 0 and -0
    // compare equal and have to hash alike.
    std::size_t hash = Mix(static_cast<std::size_t>(style.fontStyle), Bits(style.size));
    hash = Mix(hash, static_cast<std::size_t>(static_cast<unsigned>(style.material)));
    if (style.color)
        for (int channel = 0; channel < 4; ++channel)
            hash = Mix(hash, Bits((*style.color)[channel]));
    return hash;
}

bool RichText::Intern(const CharacterStyle& style, std::uint16_t& index)
{
    // An empty map means the list is still short enough to search directly. The 17th distinct
    // style finds 16 listed, copies them into the map and is then added to both; from there on the
    // map and the list must grow together.
    if (_styleIndex.empty()) {
        auto found = std::find(_styles.begin(), _styles.end(), style);
        if (found != _styles.end()) {
            index = static_cast<std::uint16_t>(found - _styles.begin());
            return true;
        }
        if (_styles.size() >= LISTED_STYLES)
            for (std::size_t i = 0; i < _styles.size(); ++i)
                _styleIndex.emplace(_styles[i], static_cast<std::uint16_t>(i));
    } else if (auto found = _styleIndex.find(style); found != _styleIndex.end()) {
        index = found->second;
        return true;
    }
    // Tested only after the lookups, so a style already listed is still found when the table is
    // full.
    if (_styles.size() >= INDEX_COUNT)
        return false;
    index = static_cast<std::uint16_t>(_styles.size());
    _styles.push_back(style);
    if (!_styleIndex.empty())
        _styleIndex.emplace(style, index);
    return true;
}

void RichText::Parse(const std::u32string& text, const CharacterStyle& base, bool richText)
{
    ParsePlain(text, base);
    if (!richText || text.find(U'<') == std::u32string::npos)
        return;
    // Past the last index a style or placeholder would take another's: the markup is refused whole,
    // as a bad tag is.
    if (!ParseMarkup(text))
        ParsePlain(text, base);
}

void RichText::ParsePlain(const std::u32string& text, const CharacterStyle& base)
{
    _styles.assign(1, base);
    _quads.clear();
    // The map must be emptied along with the styles, or Intern would return indices from the
    // previous text.
    if (!_styleIndex.empty())
        _styleIndex.clear();
    _characters.resize(text.size()); // every entry is written below
    for (std::size_t i = 0; i < text.size(); ++i)
        _characters[i] = { text[i], Kind::Text, 0, 0 };
}

bool RichText::ParseMarkup(const std::u32string& text)
{
    // Shared by all RichText objects on a thread and kept for their storage; FindTags resets them,
    // so nothing carries over between texts.
    static thread_local std::vector<Tag> tags;
    static thread_local std::string body;
    static thread_local std::vector<std::size_t> open;
    FindTags(text, tags, body, open);

    std::vector<CharacterStyle>& stack = _stack;
    stack.assign(1, _styles[0]);
    std::uint16_t current = 0;
    std::size_t at = 0;
    // Tags come in order and never overlap; the characters between them take the style in force.
    for (const Tag& tag : tags) {
        if (!tag.valid)
            continue;
        for (; at < tag.start; ++at)
            _characters[at].style = current;
        // The tag's own characters take the style in force before it. Skipped invalid tags do not
        // move the position, so their characters are covered by the loop above as text.
        for (std::size_t i = tag.start; i < tag.end; ++i)
            _characters[i] = { text[i], Kind::Markup, current, 0 };
        if (tag.type == TagType::Quad) {
            if (_quads.size() >= INDEX_COUNT)
                return false;
            _quads.push_back(tag.quad);
            _characters[tag.start].kind = Kind::Quad;
            _characters[tag.start].quad = static_cast<std::uint16_t>(_quads.size() - 1);
        } else if (tag.closing) {
            if (stack.size() > 1)
                stack.pop_back();
        } else {
            // A new style copies the enclosing one and changes a single property, so italic inside
            // bold gives both, and closing the inner tag brings back the outer look.
            CharacterStyle next = stack.back();
            switch (tag.type) {
            case TagType::Bold: next.fontStyle = MakeFontStyle(true, IsItalic(next.fontStyle)); break;
            case TagType::Italic: next.fontStyle = MakeFontStyle(IsBold(next.fontStyle), true); break;
            case TagType::Size: next.size = tag.number; break;
            case TagType::Color: next.color = tag.color; break;
            case TagType::Material: next.material = static_cast<int>(tag.number); break;
            case TagType::Quad: break;
            }
            stack.push_back(next);
        }
        // Looking the style up again after a closing tag returns its earlier index: in "<b>x</b>y"
        // x gets style 1 and y gets 0 again.
        if (!Intern(stack.back(), current))
            return false;
        at = tag.end;
    }
    for (; at < text.size(); ++at)
        _characters[at].style = current;
    return true;
}

} // namespace engine::ui
