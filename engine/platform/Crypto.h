#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// The ciphers and encodings the game's services speak, over OpenSSL.
class Crypto {
public:
    // AES-256-CBC with PKCS7 padding. Nothing for a key that is not 32 bytes or a vector that is not 16.
    static std::optional<Bytes> AesEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv);
    // Nothing when the key or vector is malformed, the length is no multiple of the block, or the padding is wrong.
    static std::optional<Bytes> AesDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv);

    static std::string Base64Encode(const Bytes& bytes);
    // Standard alphabet with '=' padding; nothing for text that is not strict Base64 (a wrong length,
    // a character outside the alphabet, padding anywhere but at the end, or bits left over).
    static std::optional<Bytes> Base64Decode(std::string_view text);
    // The same for text held in strings, without a copy through bytes.
    static std::string Base64EncodeText(std::string_view bytes);
    static std::optional<std::string> Base64DecodeText(std::string_view text);

    static Bytes HmacSha1(const Bytes& key, const Bytes& message);
    // Bytes from the system's secure random source; empty when that source failed.
    static Bytes RandomBytes(std::size_t count);

    static Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
    static std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
};

} // namespace engine
