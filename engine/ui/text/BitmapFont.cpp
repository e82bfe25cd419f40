/*
 * Builds a font from a JSON table and one picture, then answers shaping and drawing queries from
 * memory. Open reads both files and passes them to FromData, which checks the table and fills
 * _entries; after that the queries just read it. A glyph id is the character's own code, so the id
 * that Shape emits is the key that Glyph looks up. The table is in pixels, and dividing by the
 * cell height turns its values into ems.
 */
#include "engine/ui/text/BitmapFont.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/PngCodec.h"
#include "engine/resources/JsonField.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine::ui {

BitmapFont::BitmapFont(std::string path, std::unique_ptr<FontAtlas> atlas)
    : Font(std::move(path), std::move(atlas))
{
}

std::unique_ptr<BitmapFont> BitmapFont::Open(std::string path, const std::filesystem::path& table, const std::filesystem::path& picture)
{
    std::ifstream stream(table, std::ios::binary);
    if (!stream) {
        Log::Error("[Font] Cannot read the bitmap font table '" + table.string() + "'");
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::ifstream pictureStream(picture, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(pictureStream)), std::istreambuf_iterator<char>());
    auto image = PngCodec::Decode(png);
    if (!image) {
        Log::Error("[Font] Cannot read the bitmap font picture '" + picture.string() + "'");
        return nullptr;
    }
    // The table counts rows from the top.
    Image topDown = image->FlippedVertically();
    std::vector<std::uint8_t> rgba(topDown.bytes(), topDown.bytes() + topDown.pixels().size() * 4);
    return FromData(std::move(path), text, topDown.width(), topDown.height(), std::move(rgba));
}

std::unique_ptr<BitmapFont> BitmapFont::FromData(
    std::string path, std::string_view table, int width, int height, std::vector<std::uint8_t> rgba)
{
    // With exceptions turned off, a syntax error comes back as a discarded value for the check
    // below instead of being thrown.
    nlohmann::json json = nlohmann::json::parse(table, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("[Font] The bitmap font table of '" + path + "' is not a JSON object");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it. The atlas has four channels and
    // exactly the picture's size.
    auto font = std::unique_ptr<BitmapFont>(new BitmapFont(path, std::make_unique<FontAtlas>(width, height, 4, std::move(rgba))));
    // Whatever is not above zero gives way to the fallback with a warning, so the cell height can
    // be divided by from here on.
    auto number = [&](const char* key, float fallback) {
        float value = JsonField<float>(json, key, 0.f);
        if (value <= 0) {
            Log::Warning(std::string("[Font] Bitmap font '") + path + "' has no valid \"" + key + "\"");
            return fallback;
        }
        return value;
    };
    font->_cellWidth = number("cellWidth", 8);
    font->_cellHeight = number("cellHeight", 8);
    // Has to follow the cell height, which is its fallback.
    font->_lineHeight = number("lineHeight", font->_cellHeight);
    font->_baseline = font->_cellHeight;
    // An absent baseline silently stays at the bottom of the cell. Keeping a given one between 0
    // and the cell height stops the ascent and descent in Metrics from going negative.
    if (auto baseline = json.find("baseline"); baseline != json.end()) {
        auto value = JsonValueAs<float>(*baseline);
        if (value && *value >= 0 && *value <= font->_cellHeight)
            font->_baseline = *value;
        else
            Log::Warning("[Font] Bitmap font '" + path + "' has an invalid \"baseline\"");
    }

    auto glyphs = json.find("glyphs");
    if (glyphs == json.end() || !glyphs->is_object()) {
        Log::Error("[Font] Bitmap font '" + path + "' has no \"glyphs\" table");
        return nullptr;
    }
    float toEm = 1.0f / font->_cellHeight;
    for (const auto& [key, value] : glyphs->items()) {
        std::u32string characters = Utf8::Decode(key);
        auto rect = value.is_object() ? value.find("rect") : value.end();
        // A corner stays empty when the rectangle is absent, is not four long or holds an unusable
        // number, so one check below covers all these cases. A bad glyph is dropped alone and the
        // rest of the font still loads.
        std::optional<int> corners[4];
        if (rect != value.end() && rect->is_array() && rect->size() == 4)
            for (std::size_t i = 0; i < 4; ++i)
                corners[i] = JsonNumber<int>((*rect)[i]);
        if (characters.size() != 1
            || !std::all_of(std::begin(corners), std::end(corners), [](const std::optional<int>& n) { return n.has_value(); })) {
            Log::Warning("[Font] Bitmap font '" + path + "': glyph '" + key + "' is malformed and skipped");
            continue;
        }
        int x = *corners[0];
        int y = *corners[1];
        int w = *corners[2];
        int h = *corners[3];
        // Compared without adding, so no sum can overflow.
        if (x < 0 || y < 0 || w < 0 || h < 0 || x > width - w || y > height - h) {
            Log::Warning("[Font] Bitmap font '" + path + "': glyph '" + key + "' lies outside the picture");
            continue;
        }
        Entry entry;
        entry.glyph.region = { x, y, w, h };
        // The top edge above the pen: with a cell height of 16 and a baseline of 12 it is 12 / 16
        // = 0.75 em.
        entry.glyph.offset = { 0, font->_baseline * toEm };
        entry.glyph.extent = { static_cast<float>(w) * toEm, static_cast<float>(h) * toEm };
        entry.glyph.empty = w == 0 || h == 0;
        // Left in pixels, unlike the box above; Shape scales it. Without an "advance" the pen
        // moves by the rectangle's width.
        entry.advance = JsonField<float>(value, "advance", static_cast<float>(w));
        font->_entries[characters[0]] = entry;
    }
    return font;
}

FontMetrics BitmapFont::Metrics(FontStyle) const
{
    // A cell height of 16, a baseline of 12 and a line height of 20 give 0.75, 0.25 and 1.25 em.
    return { _baseline / _cellHeight, (_cellHeight - _baseline) / _cellHeight, _lineHeight / _cellHeight };
}

std::uint32_t BitmapFont::GlyphOf(char32_t character, FontStyle) const
{
    return _entries.contains(character) ? static_cast<std::uint32_t>(character) : 0;
}

void BitmapFont::Shape(std::u32string_view run, FontStyle, RunProperties properties, std::vector<ShapedGlyph>& glyphs)
{
    // The loop sets each field of each element, so nothing is left over from a vector used before.
    glyphs.resize(run.size());
    float toEm = 1.0f / _cellHeight;
    for (std::size_t i = 0; i < run.size(); ++i) {
        ShapedGlyph& shaped = glyphs[i];
        // Set before the reversal at the end, so it still names the place in reading order: three
        // characters from right to left come out with clusters 2, 1, 0.
        shaped.cluster = static_cast<std::uint32_t>(i);
        shaped.offset = { 0, 0 };
        auto found = _entries.find(run[i]);
        if (found != _entries.end()) {
            shaped.glyph = static_cast<std::uint32_t>(run[i]);
            shaped.advance = found->second.advance * toEm;
        } else {
            auto fallback = _entries.find(U'?');
            // The same id that GlyphOf gives for a missing character.
            shaped.glyph = 0;
            shaped.advance = (fallback != _entries.end() ? fallback->second.advance : _cellWidth) * toEm;
        }
    }
    // A picture a character, in display order.
    if (properties.direction == TextDirection::RightToLeft)
        std::reverse(glyphs.begin(), glyphs.end());
}

// The size is ignored because one picture serves them all. The pointer leads into _entries, which
// does not change after loading, so it holds as long as the font does.
const AtlasGlyph* BitmapFont::Glyph(std::uint32_t glyph, FontStyle, int)
{
    auto found = _entries.find(static_cast<char32_t>(glyph));
    return found == _entries.end() ? nullptr : &found->second.glyph;
}

} // namespace engine::ui
