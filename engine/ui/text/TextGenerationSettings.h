#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/text/FontStyle.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/text/TextDirection.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

enum class HorizontalWrapMode : std::int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : std::int32_t { Truncate = 0, Overflow = 1 };

// Everything that decides how a text is laid out, apart from the text itself.
struct TextGenerationSettings {
    Font* font = nullptr;
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    // Multiplies the distance between baselines.
    float lineSpacing = 1;
    bool richText = true;
    // A right-to-left text is in reading order; each line is put into display order once broken.
    TextDirection direction = TextDirection::LeftToRight;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The size of the rectangle the text is laid out in, and where its origin lies in it (0..1).
    glm::vec2 extents { 0 };
    glm::vec2 pivot { 0.5f };
    glm::vec4 color { 1 };
    // Screen pixels per layout unit, so that glyphs are rasterised at the size they are seen.
    float scaleFactor = 1;
};

} // namespace engine::ui
