#pragma once

namespace engine {
class Texture2D;
}

namespace engine::ui {

class Font;

// The texture a font's atlas is drawn from, kept in step with the atlas: created on first use and
// filled again whenever glyphs were added. Lives for the run, like the font.
class FontTextures {
public:
    static Texture2D* TextureFor(Font& font);
};

} // namespace engine::ui
