/*
 * Holds a text component's properties, measures the text for layout and builds its mesh. Setters
 * store a value and mark what depends on it dirty, so the work happens later, when layout asks for
 * a preferred size or the mesh is populated. Both routes collect the current properties through
 * GetGenerationSettings, which also resolves the font on first use. Each mesh build records the
 * scale it used, and MeshIsStale compares that and the generator's atlas version with the present
 * ones.
 */
#include "engine/ui/text/Text.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontTextures.h"

#include <algorithm>

namespace engine::ui {

namespace {

constexpr int MAX_FONT_SIZE = 1000;

// Two triangles per quad, (0, 1, 2) and (2, 3, 0), for at least `quads` quads: the same for every text,
// so copied rather than worked out at each build (meshes are built on the main thread).
const std::vector<std::uint32_t>& QuadIndices(std::size_t quads)
{
    // Grows to the largest count asked for and never shrinks, so it may hold more quads than
    // requested and callers take only the front part.
    static std::vector<std::uint32_t> indices;
    // Six indices stand for four vertices: with 12 indices stored, start is 8 and the next quad
    // adds 8, 9, 10, 10, 11, 8.
    for (auto start = static_cast<std::uint32_t>(indices.size() / 6 * 4); indices.size() < quads * 6; start += 4)
        indices.insert(indices.end(), { start, start + 1, start + 2, start + 2, start + 3, start });
    return indices;
}

} // namespace

void Text::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    SetVerticesDirty();
    SetLayoutDirty();
}

Font* Text::font() const
{
    // The flag, not the pointer, records that loading was tried, so a null result is kept too and
    // not looked up again until the path changes or fields are read.
    if (!_fontLoaded) {
        _fontLoaded = true;
        _font = _fontPath.empty() ? nullptr : Font::Load(_fontPath);
    }
    return _font;
}

void Text::SetFont(Font* font)
{
    _font = font;
    _fontLoaded = true;
    // The path follows the font because Fields stores the path, not the pointer.
    _fontPath = font ? font->path() : std::string {};
    SetAllDirty();
}

void Text::SetFontPath(std::string path)
{
    _fontPath = std::move(path);
    // Nothing is loaded here; the next call to font() does it.
    _fontLoaded = false;
    SetAllDirty();
}

void Text::SetFontSize(int size)
{
    // Clamping comes before the comparison, so asking for 2000 when the size is already 1000
    // changes nothing and marks nothing dirty.
    size = std::clamp(size, 0, MAX_FONT_SIZE);
    if (size == _fontSize)
        return;
    _fontSize = size;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFontStyle(FontStyle style)
{
    if (style == _fontStyle)
        return;
    _fontStyle = style;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetLineSpacing(float spacing)
{
    if (spacing == _lineSpacing)
        return;
    _lineSpacing = spacing;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool value)
{
    if (value == _richText)
        return;
    _richText = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetAlignment(TextAnchor alignment)
{
    if (alignment == _alignment)
        return;
    _alignment = alignment;
    // Unlike the other setters, this one leaves layout alone: alignment moves the lines inside the
    // rectangle and is not treated as changing the preferred size.
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    if (mode == _horizontalOverflow)
        return;
    _horizontalOverflow = mode;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode)
{
    if (mode == _verticalOverflow)
        return;
    _verticalOverflow = mode;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetDirection(TextDirection direction)
{
    if (direction == _direction)
        return;
    _direction = direction;
    SetVerticesDirty();
    SetLayoutDirty();
}

Texture* Text::mainTexture() const
{
    Font* current = font();
    return current ? FontTextures::TextureFor(*current) : nullptr;
}

float Text::pixelsPerUnit() const
{
    Canvas* owner = canvas();
    // Without a canvas, one unit counts as one pixel.
    return owner ? owner->scaleFactor() : 1;
}

TextGenerationSettings Text::GetGenerationSettings(glm::vec2 extents) const
{
    TextGenerationSettings settings;
    settings.font = font();
    settings.fontSize = static_cast<float>(_fontSize);
    settings.fontStyle = _fontStyle;
    settings.lineSpacing = _lineSpacing;
    settings.richText = _richText;
    settings.alignment = _alignment;
    settings.horizontalOverflow = _horizontalOverflow;
    settings.verticalOverflow = _verticalOverflow;
    settings.direction = _direction;
    settings.extents = extents;
    settings.pivot = rectTransform().pivot();
    settings.color = color();
    settings.scaleFactor = pixelsPerUnit();
    return settings;
}

float Text::preferredWidth() const
{
    TextGenerationSettings settings = GetGenerationSettings({ 0, 0 });
    // Measuring has its own generator, so it does not disturb the atlas version in _generator that
    // MeshIsStale reads.
    return _measurer.GetPreferredWidth(_text, settings);
}

float Text::preferredHeight() const
{
    // Height depends on where lines wrap, so the rectangle's current width goes in and has to be
    // settled before this is asked.
    TextGenerationSettings settings = GetGenerationSettings({ rectTransform().rect().width, 0 });
    return _measurer.GetPreferredHeight(_text, settings);
}

void Text::PopulateMeshWithText(std::string_view text, VertexHelper& mesh)
{
    mesh.Clear();
    TextGenerationSettings settings = GetGenerationSettings(rectTransform().rect().size());
    // Stored before Populate can fail, so a failed build does not keep looking stale on account of
    // its scale.
    _builtScale = settings.scaleFactor;
    auto& vertices = mesh.Vertices();
    if (!_generator.Populate(text, settings, vertices))
        return;
    // The generator emits four vertices per quad: 8 vertices make 2 quads and take the first 12
    // indices of the shared pattern.
    const std::vector<std::uint32_t>& pattern = QuadIndices(vertices.size() / 4);
    mesh.Indices().assign(pattern.begin(), pattern.begin() + static_cast<std::ptrdiff_t>(vertices.size() / 4 * 6));
}

void Text::OnPopulateMesh(VertexHelper& mesh) { PopulateMeshWithText(_text, mesh); }

bool Text::MeshIsStale() const
{
    Font* current = font();
    if (!current)
        return false;
    // The scale is compared exactly, so any change in the canvas factor calls for a rebuild.
    return current->atlas().layoutVersion() != _generator.atlasLayoutVersion() || pixelsPerUnit() != _builtScale;
}

void Text::Fields(FieldVisitor& visitor)
{
    Graphic::Fields(visitor);
    visitor.Field("_text", _text);
    visitor.Field("_font", _fontPath);
    visitor.Field("_fontSize", _fontSize);
    visitor.Field("_fontStyle", _fontStyle);
    visitor.Field("_lineSpacing", _lineSpacing);
    visitor.Field("_richText", _richText);
    visitor.Field("_alignment", _alignment);
    visitor.Field("_horizontalOverflow", _horizontalOverflow);
    visitor.Field("_verticalOverflow", _verticalOverflow);
    visitor.Field("_direction", _direction);
    // Reading writes the members directly and bypasses the setters, so the cached font is dropped
    // and the size limit applied here.
    if (visitor.IsReading()) {
        _fontLoaded = false;
        _fontSize = std::clamp(_fontSize, 0, MAX_FONT_SIZE);
    }
}

} // namespace engine::ui
