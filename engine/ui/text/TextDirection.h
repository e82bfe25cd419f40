#pragma once

#include <cstdint>
#include <string_view>

namespace engine::ui {

// The reading direction of a text's paragraphs. Every text the layout gets is in reading order, none
// shaped beforehand into display order; the layout breaks it into lines and puts each line into
// display order.
//
// A text's direction is decided by one rule:
// - a localised text reads in its language's direction, whatever its first character (the Arabic
//   "7 stars" of a share button reads right to left);
// - a text from outside (a typed name, a server's reply) reads in the direction of its first letter
//   that has one, left to right when none has (OutsideTextDirection);
// - inside either, digits and words of the other direction read their own way (the layout's work).
enum class TextDirection : std::int32_t { LeftToRight = 0, RightToLeft = 1 };

// The direction of a text from outside: that of its first letter that has one (Latin, Arabic,
// Hebrew...), left to right when none has.
TextDirection OutsideTextDirection(std::string_view utf8);

} // namespace engine::ui
