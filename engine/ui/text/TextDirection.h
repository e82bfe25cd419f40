#pragma once

#include <cstdint>

namespace engine::ui {

// The reading direction of a text's paragraphs. A text is given in reading order; the layout breaks
// it into lines and puts each line into display order, where words of the other direction read their
// own way.
enum class TextDirection : std::int32_t { LeftToRight = 0, RightToLeft = 1 };

} // namespace engine::ui
