/*
 * Keeps bold in bit 1 and italic in bit 2, so MakeFontStyle can cast the combined bits: both set
 * give 3, BoldAndItalic.
 */
#pragma once

#include <cstdint>

namespace engine::ui {

enum class FontStyle : std::int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

inline bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
inline bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }
inline FontStyle MakeFontStyle(bool bold, bool italic) { return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0)); }

} // namespace engine::ui
