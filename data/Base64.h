#pragma once

#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (RFC 4648 alphabet, with '=' padding), as the cloud copy of the save uses.
namespace Base64 {

std::string Encode(std::string_view bytes);
// Nothing when the text is not strict Base64 (a wrong length, a character outside the alphabet,
// padding anywhere but at the end, or bits left over after the last character).
std::optional<std::string> Decode(std::string_view text);

} // namespace Base64
