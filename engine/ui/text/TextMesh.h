#pragma once

#include "engine/render/Forward.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Forward.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/text/TextGenerator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::ui {

// A text drawn in the world by the cameras, in its object's XY plane: one font unit is
// characterSize / 10 world units. The anchor is the point of the text block at the object's origin;
// the alignment places the lines within the block. Its mesh, like a UI text's, holds four vertices per
// character of the text, markup included, in string order.
class TextMesh : public Renderer {
public:
    enum class Alignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

    TextMesh();
    ~TextMesh() override;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    Font* font() const;
    void SetFontPath(std::string path);
    const std::string& fontPath() const { return _fontPath; }
    void SetFont(Font* font);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    float characterSize() const { return _characterSize; }
    void SetCharacterSize(float size);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    TextAnchor anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor);
    Alignment alignment() const { return _alignment; }
    void SetAlignment(Alignment alignment);
    glm::vec4 color() const { return _color; }
    void SetColor(glm::vec4 color);
    bool richText() const { return _richText; }
    void SetRichText(bool value);
    // Right to left: the text is in reading order and each line reads from the right.
    TextDirection direction() const { return _direction; }
    void SetDirection(TextDirection direction);

    // The layout of the last build (characters and their widths, in font units before the scale).
    const TextGenerator& cachedTextGenerator();
    // The mesh drawn, in the object's space; rebuilt when anything changed.
    Mesh& mesh();

    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<engine::DrawItem>& draws) override;
    void Fields(FieldVisitor& visitor) override;

private:
    void Rebuild();
    void MarkDirty() { _dirty = true; }

    std::string _text;
    std::string _fontPath = "Fonts/DejaVuSans";
    mutable Font* _font = nullptr;
    mutable bool _fontLoaded = false;
    int _fontSize = 32;
    FontStyle _fontStyle = FontStyle::Normal;
    float _characterSize = 1;
    float _lineSpacing = 1;
    TextAnchor _anchor = TextAnchor::UpperLeft;
    Alignment _alignment = Alignment::Left;
    glm::vec4 _color { 1 };
    bool _richText = true;
    TextDirection _direction = TextDirection::LeftToRight;

    TextGenerator _generator;
    std::unique_ptr<Mesh> _mesh;
    bool _dirty = true;
    std::uint64_t _builtAtlasVersion = 0;
};

} // namespace engine::ui
