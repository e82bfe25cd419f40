#include "engine/ui/text/TextGenerator.h"

#include "engine/core/Unicode.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float WRAP_TOLERANCE = 0.001f;
constexpr float TRUNCATE_TOLERANCE = 0.01f;
constexpr int TAB_SPACES = 4;

bool IsBreakingSpace(char32_t code) { return code == U' ' || code == U'\t' || code == 0x3000; }

// Characters that steer the layout and are drawn as nothing, with no room, whatever the font has for
// them (a bitmap font would give them the missing glyph's advance): a byte order mark, the word
// joiner that escapes outside text, the direction marks, embeddings and isolates.
bool DrawsNothing(char32_t code)
{
    return code == 0xFEFF || code == 0x2060 || code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069);
}

// Rounds layout positions to whole screen pixels.
class PixelSnap {
public:
    explicit PixelSnap(float scale)
        : _scale(scale)
        , _inverse(1.0f / scale)
    {
        // Dividing by a power of two is multiplying by its inverse, to the bit; a multiply is far
        // cheaper, and most canvases scale by 1 or 2.
        int exponent = 0;
        _exactInverse = std::frexp(scale, &exponent) == 0.5f;
    }

    float operator()(float value) const
    {
        float scaled = value * _scale;
        auto rounded = static_cast<float>(static_cast<long>(scaled + (scaled >= 0 ? 0.5f : -0.5f)));
        return _exactInverse ? rounded * _inverse : rounded / _scale;
    }

private:
    float _scale;
    float _inverse;
    bool _exactInverse = false;
};

// Fills the four corners of a quad in mesh order (top left, top right, bottom right, bottom left);
// `uv` holds the texture coordinates of the top left (x, y) and bottom right (z, w) corners.
void WriteQuad(UIVertex* out, float left, float top, float right, float bottom, const glm::vec4& color, glm::vec4 uv)
{
    out[0].position = { left, top, 0 };
    out[0].color = color;
    out[0].uv0 = { uv.x, uv.y };
    out[1].position = { right, top, 0 };
    out[1].color = color;
    out[1].uv0 = { uv.z, uv.y };
    out[2].position = { right, bottom, 0 };
    out[2].color = color;
    out[2].uv0 = { uv.z, uv.w };
    out[3].position = { left, bottom, 0 };
    out[3].color = color;
    out[3].uv0 = { uv.x, uv.w };
}

} // namespace

void TextGenerator::Shape(std::string_view text, const TextGenerationSettings& settings)
{
    if (_shapedValid && _shapedFont == settings.font && _shapedStyle == settings.fontStyle && _shapedSize == settings.fontSize
        && _shapedRich == settings.richText && _shapedDirection == settings.direction && _shapedText == text)
        return;
    _shapedText.assign(text);
    _shapedFont = settings.font;
    _shapedStyle = settings.fontStyle;
    _shapedSize = settings.fontSize;
    _shapedRich = settings.richText;
    _shapedDirection = settings.direction;
    _shapedValid = true;

    CharacterStyle base;
    base.fontStyle = settings.fontStyle;
    base.size = settings.fontSize;
    _rich.Parse(text, base, settings.richText);

    const auto& characters = _rich.characters();
    std::size_t count = characters.size();
    _laid.assign(count, Laid {});
    _codes.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        _codes[i] = characters[i].kind == RichText::Kind::Text ? characters[i].code : 0;
    // The direction is the caller's (TextDirection.h). A left-to-right text with no right-to-left
    // code is one left-to-right run as it stands, so only one that holds some (an Arabic name in an
    // English sentence) goes through the bidirectional layout.
    _bidiOrdered = settings.direction == TextDirection::RightToLeft || BidiLayout::HasRightToLeft(_codes);
    if (_bidiOrdered) {
        for (std::size_t i = 0; i < count; ++i) {
            if (characters[i].kind == RichText::Kind::Quad)
                _codes[i] = 0xFFFC; // an object in the reading order
            else if (_codes[i] == U'\r')
                _codes[i] = 0;
        }
        _bidi.Analyse(_codes, settings.direction);
    }
    ShapeRuns(*settings.font);
}

void TextGenerator::ShapeRuns(Font& font)
{
    const auto& characters = _rich.characters();
    const auto& styles = _rich.styles();
    const auto& quads = _rich.quads();

    float spaceAdvance[4] = { -1, -1, -1, -1 };
    auto spaceOf = [&](FontStyle style) {
        float& cached = spaceAdvance[static_cast<int>(style) & 3];
        if (cached < 0) {
            static thread_local std::vector<ShapedGlyph> space;
            font.Shape(U" ", style, RunProperties {}, space);
            cached = space.empty() ? 0.25f : space[0].advance;
        }
        return cached;
    };
    auto levelOf = [&](std::size_t index) { return _bidiOrdered ? _bidi.Level(static_cast<int>(index)) : 0; };

    std::size_t count = characters.size();
    std::size_t at = 0;
    while (at < count) {
        const RichText::Character& character = characters[at];
        Laid& laid = _laid[at];
        if (character.kind == RichText::Kind::Markup) {
            ++at;
            continue;
        }
        if (character.kind == RichText::Kind::Quad) {
            const QuadPlaceholder& quad = quads[character.quad];
            float ratio = quad.height > 0 ? quad.width / quad.height : quad.width;
            laid.advance = std::max(0.0f, quad.size * ratio);
            ++at;
            continue;
        }
        char32_t code = _codes[at];
        if (code == U'\n') {
            laid.newline = true;
            ++at;
            continue;
        }
        if (code == U'\r' || code == 0 || DrawsNothing(code)) {
            ++at;
            continue;
        }
        const CharacterStyle& style = styles[character.style];
        if (code == U'\t') {
            laid.advance = spaceOf(style.fontStyle) * style.size * TAB_SPACES;
            laid.whitespace = true;
            ++at;
            continue;
        }
        // A run: plain characters of one face, one embedding level and one script (sizes may differ;
        // shaping does not scale), read across markup so that tags neither cost a shaping call nor
        // break kerning. Blanks, punctuation and marks go with the letters around them.
        const int level = levelOf(at);
        RunProperties properties;
        properties.direction = (level & 1) != 0 ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        std::size_t end = at;
        _run.clear();
        _runIndex.clear();
        while (end < count) {
            const RichText::Character& next = characters[end];
            const char32_t nextCode = _codes[end];
            if (next.kind == RichText::Kind::Markup || (next.kind == RichText::Kind::Text && DrawsNothing(nextCode))) {
                ++end;
                continue;
            }
            if (next.kind != RichText::Kind::Text || nextCode == U'\n' || nextCode == U'\r' || nextCode == U'\t' || nextCode == 0
                || styles[next.style].fontStyle != style.fontStyle || levelOf(end) != level)
                break;
            const std::uint32_t script = Unicode::ScriptOf(nextCode);
            if (Unicode::HasScriptOfItsOwn(script)) {
                if (!Unicode::HasScriptOfItsOwn(properties.script))
                    properties.script = script;
                else if (script != properties.script)
                    break;
            }
            _run.push_back(nextCode);
            _runIndex.push_back(end);
            ++end;
        }
        font.Shape(_run, style.fontStyle, properties, _shaped);
        PlaceRun(properties.direction);
        at = end;
    }
}

void TextGenerator::PlaceRun(TextDirection direction)
{
    const auto& characters = _rich.characters();
    const auto& styles = _rich.styles();
    const std::size_t length = _run.size();
    auto sizeOf = [&](std::size_t position) { return styles[characters[_runIndex[position]].style].size; };

    // Most runs are a glyph a character, in display order: each draws its own where its pen is.
    const bool rightToLeft = direction == TextDirection::RightToLeft;
    bool oneGlyphEach = _shaped.size() == length;
    for (std::size_t g = 0; g < _shaped.size() && oneGlyphEach; ++g)
        oneGlyphEach = _shaped[g].cluster == (rightToLeft ? length - 1 - g : g);
    if (oneGlyphEach) {
        for (const ShapedGlyph& glyph : _shaped) {
            const std::size_t index = _runIndex[glyph.cluster];
            Laid& laid = _laid[index];
            const float size = styles[characters[index].style].size;
            laid.advance = glyph.advance * size;
            laid.offset = glyph.offset * size;
            laid.glyph = glyph.glyph;
            laid.hasGlyph = glyph.glyph != 0;
            laid.whitespace = IsBreakingSpace(characters[index].code);
        }
        return;
    }

    // Each character takes the advances of its glyphs and draws the first one that has a picture;
    // where the shaper put each glyph is kept, measured from the run's left edge.
    _glyphOf.assign(length, NO_GLYPH_STANDS_FOR_IT);
    _glyphPens.resize(_shaped.size());
    std::size_t unshaped = length;
    float pen = 0;
    for (std::size_t g = 0; g < _shaped.size(); ++g) {
        const ShapedGlyph& glyph = _shaped[g];
        _glyphPens[g] = pen;
        if (glyph.cluster >= length)
            continue;
        const float advance = glyph.advance * sizeOf(glyph.cluster);
        pen += advance;
        Laid& target = _laid[_runIndex[glyph.cluster]];
        target.advance += advance;
        int& drawn = _glyphOf[glyph.cluster];
        if (drawn == NO_GLYPH_STANDS_FOR_IT) {
            drawn = NO_PICTURE;
            --unshaped;
        }
        if (drawn == NO_PICTURE && glyph.glyph != 0) {
            drawn = static_cast<int>(g);
            target.glyph = glyph.glyph;
            target.hasGlyph = true;
        }
    }
    if (unshaped > 0)
        ShareLigatures();

    // The characters stand in display order, each at the pen its advance leaves: a run that reads
    // right to left stands reversed. Each glyph is then moved from its character's pen to where the
    // shaper put it, so that a mark lies on its letter and a ligature spans its characters.
    pen = 0;
    for (std::size_t step = 0; step < length; ++step) {
        const std::size_t position = rightToLeft ? length - 1 - step : step;
        Laid& laid = _laid[_runIndex[position]];
        laid.whitespace = IsBreakingSpace(characters[_runIndex[position]].code);
        if (_glyphOf[position] >= 0) {
            const auto g = static_cast<std::size_t>(_glyphOf[position]);
            const float size = sizeOf(position);
            laid.offset = { _glyphPens[g] + _shaped[g].offset.x * size - pen, _shaped[g].offset.y * size };
        }
        pen += laid.advance;
    }
}

void TextGenerator::ShareLigatures()
{
    // A ligature's later characters (the alef of lam-alef) draw nothing and share its advance with its
    // first, so that a caret or a typewriter stops inside it; a mark the shaper put into its letter
    // (an accent composed with it) takes no room.
    const std::size_t length = _run.size();
    _sharers.assign(length, 0);
    _ownerOf.assign(length, -1);
    int owner = -1;
    for (std::size_t position = 0; position < length; ++position) {
        if (_glyphOf[position] != NO_GLYPH_STANDS_FOR_IT) {
            if (_laid[_runIndex[position]].advance > 0)
                owner = static_cast<int>(position);
            continue;
        }
        if (owner < 0 || Unicode::IsCombiningMark(_run[position]))
            continue;
        _ownerOf[position] = owner;
        ++_sharers[static_cast<std::size_t>(owner)];
    }
    for (std::size_t position = 0; position < length; ++position) {
        if (_sharers[position] > 0)
            _laid[_runIndex[position]].advance /= static_cast<float>(_sharers[position] + 1);
    }
    for (std::size_t position = 0; position < length; ++position) {
        if (_ownerOf[position] >= 0)
            _laid[_runIndex[position]].advance = _laid[_runIndex[static_cast<std::size_t>(_ownerOf[position])]].advance;
    }
}

void TextGenerator::BreakLines(const TextGenerationSettings& settings, bool wrap, float width)
{
    _breaks.clear();
    int count = static_cast<int>(_laid.size());
    int lineStart = 0;
    float x = 0;
    int lastBreak = -1;
    auto push = [&](int start, int end) { _breaks.push_back(Line { start, end }); };
    for (int k = 0; k < count; ++k) {
        const Laid& laid = _laid[k];
        if (laid.newline) {
            push(lineStart, k + 1);
            lineStart = k + 1;
            x = 0;
            lastBreak = -1;
            continue;
        }
        if (wrap && laid.advance > 0 && !laid.whitespace && x > 0 && x + laid.advance > width + WRAP_TOLERANCE) {
            if (lastBreak >= lineStart) {
                int end = lastBreak + 1;
                push(lineStart, end);
                lineStart = end;
                x = 0;
                for (int i = end; i < k; ++i)
                    x += _laid[i].advance;
            } else {
                push(lineStart, k);
                lineStart = k;
                x = 0;
            }
            lastBreak = -1;
        }
        x += laid.advance;
        if (laid.whitespace)
            lastBreak = k;
    }
    push(lineStart, count);

    // Line sizes: the widest face in each line decides its height; trailing blanks take no width.
    const auto& characters = _rich.characters();
    const auto& styles = _rich.styles();
    const auto& quads = _rich.quads();
    Font& font = *settings.font;
    FontMetrics baseMetrics = font.Metrics(settings.fontStyle);
    _styleMetrics.resize(styles.size());
    for (std::size_t i = 0; i < styles.size(); ++i)
        _styleMetrics[i] = font.Metrics(styles[i].fontStyle);
    for (Line& line : _breaks) {
        float width = 0;
        float widthWithoutTrailing = 0;
        bool any = false;
        for (int k = line.start; k < line.end; ++k) {
            const Laid& laid = _laid[k];
            width += laid.advance;
            if (!laid.whitespace && laid.advance > 0)
                widthWithoutTrailing = width;
            const RichText::Character& character = characters[k];
            if (character.kind == RichText::Kind::Markup || laid.newline)
                continue;
            if (character.kind == RichText::Kind::Quad) {
                line.ascent = std::max(line.ascent, quads[character.quad].size);
                any = true;
                continue;
            }
            const CharacterStyle& style = styles[character.style];
            const FontMetrics& metrics = _styleMetrics[character.style];
            line.ascent = std::max(line.ascent, metrics.ascent * style.size);
            line.descent = std::max(line.descent, metrics.descent * style.size);
            line.advance = std::max(line.advance, metrics.lineHeight * style.size);
            any = true;
        }
        if (!any || line.advance == 0) {
            line.ascent = std::max(line.ascent, baseMetrics.ascent * settings.fontSize);
            line.descent = std::max(line.descent, baseMetrics.descent * settings.fontSize);
            line.advance = std::max(line.advance, baseMetrics.lineHeight * settings.fontSize);
        }
        line.width = widthWithoutTrailing;
        line.trailing = width - widthWithoutTrailing;
        line.advance *= settings.lineSpacing;
    }
}

float TextGenerator::TotalHeight(std::size_t lineCount) const
{
    if (lineCount == 0 || _breaks.empty())
        return 0;
    lineCount = std::min(lineCount, _breaks.size());
    float height = _breaks[0].ascent;
    for (std::size_t i = 1; i < lineCount; ++i)
        height += _breaks[i].advance;
    return height + _breaks[lineCount - 1].descent;
}

std::size_t TextGenerator::LinesThatFit(float height) const
{
    // Once through the lines, adding as TotalHeight adds (in its order), so that each count fits exactly
    // when TotalHeight says it does; a later count may fit where an earlier one does not.
    std::size_t fit = 0;
    float above = 0;
    for (std::size_t count = 1; count <= _breaks.size(); ++count) {
        above = count == 1 ? _breaks[0].ascent : above + _breaks[count - 1].advance;
        if (!(above + _breaks[count - 1].descent > height))
            fit = count;
    }
    return fit;
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings)
{
    if (!settings.font)
        return 0;
    Shape(text, settings);
    BreakLines(settings, false, 0);
    float width = 0;
    for (const Line& line : _breaks)
        width = std::max(width, line.width);
    return width;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings)
{
    if (!settings.font)
        return 0;
    Shape(text, settings);
    BreakLines(settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap, settings.extents.x);
    return TotalHeight(_breaks.size());
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) { return Populate(text, settings, _vertices); }

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings, std::vector<UIVertex>& vertices)
{
    if (&vertices != &_vertices)
        _vertices.clear();
    if (!settings.font) {
        vertices.clear();
        _characters.clear();
        _lines.clear();
        _visibleCharacters = 0;
        return false;
    }
    // A full atlas starts over at most once per layout; a text too big for the largest atlas draws
    // with what fitted.
    if (!PopulateOnce(text, settings, vertices))
        PopulateOnce(text, settings, vertices);
    return true;
}

bool TextGenerator::PopulateOnce(std::string_view text, const TextGenerationSettings& settings, std::vector<UIVertex>& vertices)
{
    _lines.clear();
    _visibleCharacters = 0;
    Font& font = *settings.font;
    Shape(text, settings);
    BreakLines(settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap, settings.extents.x);

    std::size_t kept = _breaks.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate)
        kept = LinesThatFit(settings.extents.y + TRUNCATE_TOLERANCE);

    float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1;
    glm::vec2 extents = settings.extents;
    float left = -settings.pivot.x * extents.x;
    float top = (1 - settings.pivot.y) * extents.y;
    TextAnchor alignment = ValidTextAnchor(settings.alignment);
    float blockHeight = TotalHeight(kept);
    PixelSnap snap(scale);
    float blockTop = snap(top - (extents.y - blockHeight) * VerticalFractionFromTop(alignment));
    float horizontal = HorizontalFraction(alignment);
    bool bitmap = font.IsBitmap();

    const auto& characters = _rich.characters();
    const auto& styles = _rich.styles();
    const auto& quads = _rich.quads();
    FontAtlas& atlas = font.atlas();
    std::uint64_t generation = atlas.generation();
    // Texture coordinates for the atlas as it is now; rows count from the top, textures have v = 0 at
    // the bottom row.
    const int atlasWidth = atlas.width();
    const int atlasHeight = atlas.height();
    const float inverseWidth = 1.0f / static_cast<float>(atlasWidth);
    const float inverseHeight = 1.0f / static_cast<float>(atlasHeight);

    std::size_t vertexCount = 0;
    for (std::size_t i = 0; i < kept; ++i)
        vertexCount += static_cast<std::size_t>(_breaks[i].end - _breaks[i].start) * 4;
    vertices.resize(vertexCount);
    int visible = 0;
    _characters.resize(vertexCount / 4);
    // Pictures by glyph and style for this layout: letters repeat, and a restarting atlas drops them.
    ++_pictureStamp;
    std::uint64_t pictureGeneration = generation;
    auto picture = [&](std::uint32_t glyph, std::uint16_t style) {
        PictureMemo& memo = _pictureMemo[(glyph * 8 + style) % _pictureMemo.size()];
        if (memo.stamp == _pictureStamp && memo.glyph == glyph && memo.style == style)
            return memo.picture;
        const AtlasGlyph* found = font.Glyph(glyph, styles[style].fontStyle, _stylePixelSizes[style]);
        if (atlas.generation() != pictureGeneration) {
            pictureGeneration = atlas.generation();
            ++_pictureStamp;
        }
        memo = PictureMemo { glyph, style, _pictureStamp, found };
        return found;
    };
    // Pixel sizes and colours by style, worked out once per layout.
    _stylePixelSizes.resize(styles.size());
    _styleColors.resize(styles.size());
    for (std::size_t i = 0; i < styles.size(); ++i) {
        _stylePixelSizes[i] = bitmap ? 0 : std::max(1, static_cast<int>(styles[i].size * scale + 0.5f));
        _styleColors[i] = styles[i].color ? *styles[i].color : settings.color;
    }

    const bool rightToLeft = settings.direction == TextDirection::RightToLeft;
    auto place = [&](int k, float pen, float baseline) {
        const Laid& laid = _laid[static_cast<std::size_t>(k)];
        const RichText::Character& character = characters[static_cast<std::size_t>(k)];
        const glm::vec4& color = _styleColors[character.style];
        UIVertex* out = vertices.data() + static_cast<std::size_t>(k) * 4;
        _characters[static_cast<std::size_t>(k)] = CharacterInfo { { pen, baseline }, laid.advance };
        bool drawn = false;
        if (character.kind == RichText::Kind::Quad) {
            const QuadPlaceholder& quad = quads[character.quad];
            glm::vec4 clear(color.r, color.g, color.b, 0);
            WriteQuad(out, pen, baseline + quad.size, pen + laid.advance, baseline, clear, { 0, 1, 0, 1 });
            drawn = true;
        } else if (laid.hasGlyph) {
            const CharacterStyle& style = styles[character.style];
            const AtlasGlyph* glyph = picture(laid.glyph, character.style);
            if (glyph && !glyph->empty) {
                float x0 = snap(pen + laid.offset.x + glyph->offset.x * style.size);
                float y1 = snap(baseline + laid.offset.y + glyph->offset.y * style.size);
                float x1 = x0 + glyph->extent.x * style.size;
                float y0 = y1 - glyph->extent.y * style.size;
                const FontAtlas::Region& region = glyph->region;
                glm::vec4 uv { static_cast<float>(region.x) * inverseWidth, 1.0f - static_cast<float>(region.y) * inverseHeight,
                    static_cast<float>(region.x + region.width) * inverseWidth,
                    1.0f - static_cast<float>(region.y + region.height) * inverseHeight };
                WriteQuad(out, x0, y1, x1, y0, color, uv);
                drawn = true;
                ++visible;
            }
        }
        if (!drawn)
            WriteQuad(out, pen, baseline, pen, baseline, color, { 0, 1, 0, 1 });
    };

    float baseline = blockTop;
    for (std::size_t i = 0; i < kept; ++i) {
        const Line& line = _breaks[i];
        baseline -= i == 0 ? line.ascent : line.advance;
        float lineTop = i == 0 ? blockTop : baseline + line.ascent;
        _lines.push_back(LineInfo { line.start, lineTop, i == 0 ? line.ascent + line.descent : line.advance });
        float pen = snap(left + (extents.x - line.width) * horizontal);
        if (!_bidiOrdered) {
            for (int k = line.start; k < line.end; ++k) {
                place(k, pen, baseline);
                pen += _laid[static_cast<std::size_t>(k)].advance;
            }
            continue;
        }
        // The closing blanks of a right-to-left line stand at its left, beyond the aligned width, where
        // the line ends.
        if (rightToLeft)
            pen -= line.trailing;
        const float lineStart = pen;
        _bidi.DisplayOrder(line.start, line.end, _lineOrder);
        for (int k : _lineOrder) {
            place(k, pen, baseline);
            pen += _laid[static_cast<std::size_t>(k)].advance;
        }
        // Markup and line feeds have no place of their own: each stands where the next character read
        // begins (its right edge in a right-to-left paragraph, its left edge otherwise), at the line's
        // end after the last one.
        float next = rightToLeft ? lineStart : pen;
        for (int k = line.end - 1; k >= line.start; --k) {
            const auto index = static_cast<std::size_t>(k);
            if (_codes[index] != 0 && _codes[index] != U'\n') {
                next = _characters[index].cursorPos.x + (rightToLeft ? _laid[index].advance : 0);
                continue;
            }
            place(k, next, baseline);
        }
    }
    _visibleCharacters = visible;

    bool complete = atlas.generation() == generation;
    if (atlas.width() != atlasWidth || atlas.height() != atlasHeight) {
        // The atlas grew during the layout: coordinates made before are for the old size. Atlases that
        // grow double from a power of two, so going back to pixels is exact.
        float newInverseWidth = 1.0f / static_cast<float>(atlas.width());
        float newInverseHeight = 1.0f / static_cast<float>(atlas.height());
        auto oldWidth = static_cast<float>(atlasWidth);
        auto oldHeight = static_cast<float>(atlasHeight);
        for (UIVertex& vertex : vertices) {
            float x = vertex.uv0.x * oldWidth;
            float y = (1.0f - vertex.uv0.y) * oldHeight;
            vertex.uv0 = { x * newInverseWidth, 1.0f - y * newInverseHeight };
        }
    }
    _atlasLayoutVersion = atlas.layoutVersion();
    return complete;
}

} // namespace engine::ui
