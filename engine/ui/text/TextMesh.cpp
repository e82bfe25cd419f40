/*
 * Draws a text in the world as a mesh that is built on demand. Setters store their value and mark
 * the mesh dirty; the next call of mesh() rebuilds it, as it also does when the font's atlas has
 * taken a new layout since the last build. Rebuild measures the text, lays it out in a block of
 * that size and turns the generator's quads into triangles. Bounds, draws and the cached generator
 * are all reached through mesh(), so they reflect the current settings.
 */
#include "engine/ui/text/TextMesh.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasBatch.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontTextures.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Glyphs are rasterised at this many pixels per font unit: a text mesh has no canvas to say how large
// it is seen.
constexpr float RASTER_SCALE = 1;
// At a character size of 1, a vertex 32 font units from the anchor ends up 3.2 units from the
// object's origin.
constexpr float WORLD_UNITS_PER_FONT_UNIT = 0.1f;

} // namespace

TextMesh::TextMesh()
    : _mesh(std::make_unique<Mesh>("Text Mesh"))
{
}

// Defined here, where Mesh is a complete type, because destroying the unique_ptr needs that.
TextMesh::~TextMesh() = default;

void TextMesh::SetText(std::string text)
{
    // Setting the same text again, every frame say, costs a comparison and no rebuild.
    if (text != _text) {
        _text = std::move(text);
        MarkDirty();
    }
}

Font* TextMesh::font() const
{
    // The flag, not the pointer, tells whether loading was tried, so a path that gives null is not
    // loaded again on each call.
    if (!_fontLoaded) {
        _fontLoaded = true;
        _font = _fontPath.empty() ? nullptr : Font::Load(_fontPath);
    }
    return _font;
}

void TextMesh::SetFontPath(std::string path)
{
    _fontPath = std::move(path);
    _fontLoaded = false;
    MarkDirty();
}

void TextMesh::SetFont(Font* font)
{
    _font = font;
    // Counts as loaded, so font() hands back this pointer instead of loading by path. The path
    // follows the font so that Fields writes a matching name. The pointer is not owned here.
    _fontLoaded = true;
    _fontPath = font ? font->path() : std::string {};
    MarkDirty();
}

void TextMesh::SetFontSize(int size)
{
    _fontSize = std::clamp(size, 1, 1000);
    MarkDirty();
}

void TextMesh::SetFontStyle(FontStyle style)
{
    _fontStyle = style;
    MarkDirty();
}

void TextMesh::SetCharacterSize(float size)
{
    _characterSize = size;
    MarkDirty();
}

void TextMesh::SetLineSpacing(float spacing)
{
    _lineSpacing = spacing;
    MarkDirty();
}

void TextMesh::SetAnchor(TextAnchor anchor)
{
    _anchor = anchor;
    MarkDirty();
}

void TextMesh::SetAlignment(Alignment alignment)
{
    _alignment = alignment;
    MarkDirty();
}

void TextMesh::SetColor(glm::vec4 color)
{
    _color = color;
    MarkDirty();
}

void TextMesh::SetRichText(bool value)
{
    _richText = value;
    MarkDirty();
}

void TextMesh::SetDirection(TextDirection direction)
{
    if (direction != _direction) {
        _direction = direction;
        MarkDirty();
    }
}

void TextMesh::Rebuild()
{
    // Cleared before the font check, so a text without a font keeps an empty mesh and does not
    // rebuild on each call.
    _dirty = false;
    Font* current = font();
    _mesh->Clear();
    if (!current)
        return;
    TextGenerationSettings settings;
    settings.font = current;
    settings.fontSize = static_cast<float>(_fontSize);
    settings.fontStyle = _fontStyle;
    settings.lineSpacing = _lineSpacing;
    settings.richText = _richText;
    settings.direction = _direction;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.color = _color;
    settings.scaleFactor = RASTER_SCALE;
    // The block is exactly as big as the text; the anchor picks the point at the origin.
    settings.extents = { _generator.GetPreferredWidth(_text, settings), 0 };
    // The height is measured at settings.extents.x, so the width has to be in place first.
    settings.extents.y = _generator.GetPreferredHeight(_text, settings);
    auto anchor = ValidTextAnchor(_anchor);
    // The pivot counts from the bottom while the anchor's fraction counts from the top: a fraction
    // of 0 becomes a pivot of 1, and the block hangs below the origin.
    settings.pivot = { HorizontalFraction(anchor), 1 - VerticalFractionFromTop(anchor) };
    static constexpr TextAnchor lineAlignments[] = { TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight };
    // Fields can read in any integer, so the index is clamped; 7 would align right. The upper
    // variants serve for all anchors, as the block is as tall as its text.
    settings.alignment = lineAlignments[std::clamp(static_cast<int>(_alignment), 0, 2)];
    _generator.Populate(_text, settings);
    // Taken after Populate, since the layout itself can make the atlas start over.
    _builtAtlasVersion = _generator.atlasLayoutVersion();

    float scale = _characterSize * WORLD_UNITS_PER_FONT_UNIT;
    const auto& vertices = _generator.vertices();
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    positions.reserve(vertices.size());
    for (const UIVertex& vertex : vertices) {
        // The generator's origin is the pivot, so scaling leaves the anchor point on the object's
        // origin.
        positions.push_back(vertex.position * scale);
        colors.push_back(vertex.color);
        uvs.push_back(vertex.uv0);
    }
    // Eight vertices give quads at 0 and 4, each split along its diagonal from start to start + 2.
    // Adding 3 on the left, rather than subtracting it from the size, keeps an empty text from
    // wrapping around.
    for (std::uint32_t start = 0; start + 3 < vertices.size(); start += 4)
        indices.insert(indices.end(), { start, start + 1, start + 2, start + 2, start + 3, start });
    _mesh->SetVertices(std::move(positions));
    _mesh->SetColors(std::move(colors));
    _mesh->SetUVs(0, std::move(uvs));
    _mesh->SetTriangles(std::move(indices));
}

Mesh& TextMesh::mesh()
{
    Font* current = font();
    // Another text using the same font can change the atlas layout, which leaves these texture
    // coordinates stale although nothing changed here.
    if (_dirty || (current && current->atlas().layoutVersion() != _builtAtlasVersion))
        Rebuild();
    return *_mesh;
}

const TextGenerator& TextMesh::cachedTextGenerator()
{
    mesh();
    return _generator;
}

Bounds TextMesh::bounds() const
{
    // The cast is needed because asking for the mesh may rebuild it.
    auto* self = const_cast<TextMesh*>(this);
    return self->mesh().bounds().Transformed(transform().localToWorldMatrix());
}

void TextMesh::CollectDraws(const Camera&, std::vector<engine::DrawItem>& draws)
{
    Mesh& drawn = mesh();
    Font* current = font();
    if (!current || drawn.vertexCount() == 0)
        return;
    engine::DrawItem item;
    // The item borrows the mesh, so this object must outlive the use of the draw list.
    item.mesh = &drawn;
    item.material = sharedMaterial() ? sharedMaterial() : &CanvasBatch::DefaultMaterial();
    item.mainTexture = FontTextures::TextureFor(*current);
    item.objectToWorld = transform().localToWorldMatrix();
    item.sortingOrder = sortingOrder();
    draws.push_back(item);
}

void TextMesh::Fields(FieldVisitor& visitor)
{
    Renderer::Fields(visitor);
    visitor.Field("_text", _text);
    visitor.Field("_font", _fontPath);
    visitor.Field("_fontSize", _fontSize);
    visitor.Field("_fontStyle", _fontStyle);
    visitor.Field("_characterSize", _characterSize);
    visitor.Field("_lineSpacing", _lineSpacing);
    visitor.Field("_anchor", _anchor);
    visitor.Field("_alignment", _alignment);
    visitor.Field("_color", _color);
    visitor.Field("_richText", _richText);
    visitor.Field("_direction", _direction);
    // The visitor writes members directly, past the setters, so the font is marked for loading
    // again and the size limited as in SetFontSize.
    if (visitor.IsReading()) {
        _fontLoaded = false;
        _fontSize = std::clamp(_fontSize, 1, 1000);
        MarkDirty();
    }
}

} // namespace engine::ui
