#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace engine {

namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<Bytes> RunCipher(const Bytes& input, const Bytes& key, const Bytes& iv, bool encrypt)
{
    if (key.size() != 32 || iv.size() != 16)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    Bytes output(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::optional<Bytes> Crypto::AesEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv) { return RunCipher(plain, key, iv, true); }
std::optional<Bytes> Crypto::AesDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv)
{
    if (cipher.empty() || cipher.size() % 16 != 0)
        return std::nullopt;
    return RunCipher(cipher, key, iv, false);
}

std::string Crypto::Base64Encode(const Bytes& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            chunk |= bytes[i + 2];
        text += alphabet[chunk >> 18 & 63];
        text += alphabet[chunk >> 12 & 63];
        text += i + 1 < bytes.size() ? alphabet[chunk >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return text;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            char c = text[i + static_cast<std::size_t>(j)];
            if (c == '=') {
                // Padding only at the very end, in the last two places.
                if (i + 4 != text.size() || j < 2)
                    return std::nullopt;
                values[j] = 0;
                ++padding;
            } else {
                if (padding > 0)
                    return std::nullopt;
                values[j] = Base64Value(c);
                if (values[j] < 0)
                    return std::nullopt;
            }
        }
        // The bits a padded group does not use must be zero, so each text has one meaning.
        if ((padding == 2 && (values[1] & 0xf) != 0) || (padding == 1 && (values[2] & 0x3) != 0))
            return std::nullopt;
        std::uint32_t chunk = static_cast<std::uint32_t>(values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3]);
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(chunk >> 8 & 0xff));
        if (padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(chunk & 0xff));
    }
    return bytes;
}

Bytes Crypto::HmacSha1(const Bytes& key, const Bytes& message)
{
    unsigned int length = 0;
    Bytes digest(EVP_MAX_MD_SIZE);
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), digest.data(), &length);
    digest.resize(length);
    return digest;
}

Bytes Crypto::RandomBytes(std::size_t count)
{
    Bytes bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        bytes.clear();
    return bytes;
}

} // namespace engine
