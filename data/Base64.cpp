/*
 * Converts bytes to Base64 text and back, three bytes to four characters through a 24-bit chunk.
 * Encode indexes ALPHABET with 6-bit values; Decode looks characters up in DECODE, a table derived
 * from that same alphabet at compile time, so the two directions always agree. Decode accepts only
 * the exact text that Encode would give for the resulting bytes.
 */
#include "data/Base64.h"

#include <array>
#include <cstdint>

namespace Base64 {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> DecodeTable()
{
    std::array<std::int8_t, 256> table {};
    // 0 is the value of 'A', so characters outside the alphabet need -1 to be told apart from it.
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto DECODE = DecodeTable();

} // namespace

std::string Encode(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.resize((bytes.size() + 2) / 3 * 4);
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t chunk = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16
            | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8
            | static_cast<unsigned char>(bytes[i + 2]);
        *out++ = ALPHABET[chunk >> 18];
        *out++ = ALPHABET[(chunk >> 12) & 63];
        *out++ = ALPHABET[(chunk >> 6) & 63];
        *out++ = ALPHABET[chunk & 63];
    }
    std::size_t left = bytes.size() - i;
    if (left > 0) {
        // The missing low bytes count as zero: the single byte 0x4D gives the values 19 and 16, so
        // "TQ==".
        std::uint32_t chunk = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left == 2)
            chunk |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        *out++ = ALPHABET[chunk >> 18];
        *out++ = ALPHABET[(chunk >> 12) & 63];
        *out++ = left == 2 ? ALPHABET[(chunk >> 6) & 63] : '=';
        *out++ = '=';
    }
    return text;
}

std::optional<std::string> Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    // Counts two at most; a third '=' is then looked up as a character and fails with -1.
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        std::uint32_t chunk = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            std::int8_t value = DECODE[static_cast<unsigned char>(c)];
            bool padded = last && j >= 4 - padding;
            if (padded) {
                if (c != '=')
                    return std::nullopt;
                value = 0;
            } else if (value < 0) {
                return std::nullopt;
            }
            chunk = chunk << 6 | static_cast<std::uint32_t>(value);
        }
        // The bits below the last whole byte must be zero, or several texts would decode to the
        // same bytes: "TQ==" passes, "TR==" leaves 0x1000 and fails.
        if (last && padding == 2 && (chunk & 0xFFFF) != 0)
            return std::nullopt;
        if (last && padding == 1 && (chunk & 0xFF) != 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(chunk >> 16));
        if (!(last && padding == 2))
            bytes.push_back(static_cast<char>((chunk >> 8) & 0xFF));
        if (!(last && padding >= 1))
            bytes.push_back(static_cast<char>(chunk & 0xFF));
    }
    return bytes;
}

} // namespace Base64
