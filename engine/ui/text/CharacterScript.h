#pragma once

#include <cstdint>

namespace engine::ui {

// The script a character is written in, as its ISO 15924 tag in four bytes ('Arab', 'Latn', 'Hebr'),
// what the shaper is told a run is written in.
std::uint32_t ScriptOf(char32_t character);

// Characters that belong to no script of their own: those the scripts share (blanks, punctuation,
// digits), and those that take the script of the letter they follow (combining marks).
constexpr std::uint32_t COMMON_SCRIPT = 0x5A797979; // 'Zyyy'
constexpr std::uint32_t INHERITED_SCRIPT = 0x5A696E68; // 'Zinh'
constexpr std::uint32_t ARABIC_SCRIPT = 0x41726162; // 'Arab'
constexpr std::uint32_t HEBREW_SCRIPT = 0x48656272; // 'Hebr'

inline bool HasScriptOfItsOwn(std::uint32_t script) { return script != COMMON_SCRIPT && script != INHERITED_SCRIPT; }

// Whether the character is a mark drawn over or under its letter (an accent typed as its own
// character, Arabic tashkeel), which takes no room of its own.
bool IsCombiningMark(char32_t character);

} // namespace engine::ui
