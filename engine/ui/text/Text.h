#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/layout/LayoutElementSource.h"
#include "engine/ui/text/TextGenerator.h"

#include <string>
#include <string_view>

namespace engine::ui {

// A UI text: a string laid out in its rectangle with a font, size, style, alignment, wrapping and
// rich-text markup. Its mesh holds four vertices per character of the string, markup included, in
// string order (see TextGenerator). Its preferred width is the unwrapped width; its preferred height
// the height wrapped at the rectangle's width.
class Text : public Graphic, public LayoutElementSource {
public:
    Text() = default;

    const std::string& text() const { return _text; }
    // Marks the mesh and the layout when the text changes.
    virtual void SetText(std::string text);

    // The font; loaded from its resource path on first use ("Fonts/DejaVuSans" unless set).
    Font* font() const;
    void SetFont(Font* font);
    // Sets the font by resource path ("Fonts/pixel_font"); a missing font logs and draws nothing.
    void SetFontPath(std::string path);
    const std::string& fontPath() const { return _fontPath; }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Right to left: the text is in reading order and each laid-out line reads from the right.
    TextDirection direction() const { return _direction; }
    void SetDirection(TextDirection direction);

    // The font's atlas texture.
    Texture* mainTexture() const override;

    // The settings of a layout in a rectangle of this size.
    TextGenerationSettings GetGenerationSettings(glm::vec2 extents) const;
    // The layout of the last mesh build (characters with their widths, lines); its vertices went
    // straight into Mesh().
    const TextGenerator& cachedTextGenerator() const { return _generator; }
    // Screen pixels per canvas unit, for sharp glyphs.
    float pixelsPerUnit() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    bool MeshIsStale() const override;
    // Lays out `text` (instead of the component's own) into the mesh, for texts that rewrite their string.
    void PopulateMeshWithText(std::string_view text, VertexHelper& mesh);

private:
    std::string _text;
    std::string _fontPath = "Fonts/DejaVuSans";
    mutable Font* _font = nullptr;
    mutable bool _fontLoaded = false;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    float _lineSpacing = 1;
    bool _richText = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    TextDirection _direction = TextDirection::LeftToRight;

    TextGenerator _generator;
    mutable TextGenerator _measurer; // preferred sizes, apart from the mesh layout
    float _builtScale = 0;
};

} // namespace engine::ui
