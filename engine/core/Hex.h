#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::Hex {

// The value of one hexadecimal digit of either case, or -1 for any other character.
constexpr int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The number the digits write (no prefix, no sign); none for an empty text, a character that is no
// digit, or more than 16 digits.
constexpr std::optional<std::uint64_t> ParseNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit = DigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

// The bytes that pairs of digits write; none for an odd count or a character that is no digit.
inline std::optional<std::vector<std::uint8_t>> ParseBytes(std::string_view digits)
{
    if (digits.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int high = DigitValue(digits[i]);
        int low = DigitValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

} // namespace engine::Hex
