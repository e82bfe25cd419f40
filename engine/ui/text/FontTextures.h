#pragma once

#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

namespace engine::ui {

// The texture a font's atlas is drawn from, kept in step with the atlas: created on first use and
// filled again whenever glyphs were added. Lives for the run, like the font.
class FontTextures {
public:
    static Texture2D* TextureFor(Font& font);
};

} // namespace engine::ui
