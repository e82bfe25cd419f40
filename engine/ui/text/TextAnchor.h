#pragma once

#include <cstdint>

namespace engine::ui {

// The nine alignments of text and of children in a layout group; the saved values are fixed.
enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards, as layout groups place children).
inline float VerticalFractionFromTop(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }
// Unknown saved values read as UpperLeft.
inline TextAnchor ValidTextAnchor(TextAnchor anchor)
{
    int value = static_cast<int>(anchor);
    return value >= 0 && value <= 8 ? anchor : TextAnchor::UpperLeft;
}

} // namespace engine::ui
