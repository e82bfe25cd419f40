/*
 * Wraps OpenSSL for AES-256-CBC, HMAC-SHA1 and random bytes, and implements strict Base64 itself;
 * no state is kept between calls. Both AES directions go through one routine that differs only in
 * a flag. Base64 works from tables built at compile time: encoding looks up characters singly or
 * in pairs, decoding maps each character back to six bits. The byte and text forms share one
 * encoder and one decoder template.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The sizes are checked first because OpenSSL gets bare pointers and reads 32 key bytes and 16
// vector bytes from them, whatever the vectors hold.
std::optional<Bytes> RunCipher(const Bytes& input, const Bytes& key, const Bytes& iv, bool encrypt)
{
    if (key.size() != 32 || iv.size() != 16)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so 20 bytes encrypt to 32 and 16 bytes also to 32; one spare
    // block covers both directions.
    Bytes output(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int finalWritten = 0;
    // Encryption writes the padded last block here, behind what the update wrote; decryption
    // checks the padding here, so a wrong key usually fails at this call.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

constexpr char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both top bits are set, which no six-bit value has, so a mask of 0xc0 finds it even after several
// values are combined with OR.
constexpr std::uint8_t NOT_BASE64 = 0xff;

constexpr std::array<std::uint8_t, 256> Base64Values()
{
    std::array<std::uint8_t, 256> values {};
    values.fill(NOT_BASE64);
    for (std::uint8_t i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(BASE64_ALPHABET[i])] = i;
    return values;
}

constexpr std::array<std::uint8_t, 256> BASE64_VALUES = Base64Values();

// The two characters of each 12 bits, first one in the low byte.
constexpr std::array<std::uint16_t, 4096> Base64Pairs()
{
    std::array<std::uint16_t, 4096> pairs {};
    // Index 1 holds 'A' in the low byte and 'B' in the high one, so a little-endian store writes
    // "AB".
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = static_cast<std::uint16_t>(
            static_cast<unsigned char>(BASE64_ALPHABET[i >> 6]) | static_cast<unsigned char>(BASE64_ALPHABET[i & 63]) << 8);
    return pairs;
}

constexpr std::array<std::uint16_t, 4096> BASE64_PAIRS = Base64Pairs();

// Rounds up to whole groups: 0 bytes give 0 characters, 1 to 3 give 4, and 4 give 8.
std::size_t Base64Length(std::size_t size) { return (size + 2) / 3 * 4; }

// Writes the text of `size` bytes into `out`, which has room for exactly Base64Length(size) characters.
void EncodeBase64(const std::uint8_t* in, std::size_t size, char* out)
{
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Six bytes to eight characters a step, read and written as one word each (so only while
        // eight bytes are left to read): half the work of three bytes at a time.
        for (; i + 8 <= size; i += 6, out += 8) {
            std::uint64_t word;
            std::memcpy(&word, in + i, sizeof(word));
            // Puts the first input byte on top. The six bytes encoded now fill the upper 48 bits;
            // the lower 16 are read again in the next step.
            word = __builtin_bswap64(word);
            const std::uint64_t text = std::uint64_t(BASE64_PAIRS[word >> 52]) | std::uint64_t(BASE64_PAIRS[word >> 40 & 0xfff]) << 16
                | std::uint64_t(BASE64_PAIRS[word >> 28 & 0xfff]) << 32 | std::uint64_t(BASE64_PAIRS[word >> 16 & 0xfff]) << 48;
            std::memcpy(out, &text, sizeof(text));
        }
    }
    // Each step above takes six bytes, so i is still a multiple of three and this loop ends
    // exactly at whole.
    const std::size_t whole = size - size % 3;
    for (; i < whole; i += 3, out += 4) {
        // "Man" is 0x4d616e, which splits into 19, 22, 5 and 46 and gives "TWFu".
        const std::uint32_t chunk = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
        out[0] = BASE64_ALPHABET[chunk >> 18];
        out[1] = BASE64_ALPHABET[chunk >> 12 & 63];
        out[2] = BASE64_ALPHABET[chunk >> 6 & 63];
        out[3] = BASE64_ALPHABET[chunk & 63];
    }
    if (whole == size)
        return;
    // One or two bytes are left, and the missing ones count as zero: a lone 'M' gives 19 and 16,
    // then padding, "TQ==".
    std::uint32_t chunk = std::uint32_t(in[whole]) << 16;
    if (size - whole == 2)
        chunk |= std::uint32_t(in[whole + 1]) << 8;
    out[0] = BASE64_ALPHABET[chunk >> 18];
    out[1] = BASE64_ALPHABET[chunk >> 12 & 63];
    out[2] = size - whole == 2 ? BASE64_ALPHABET[chunk >> 6 & 63] : '=';
    out[3] = '=';
}

std::string EncodeBase64(const std::uint8_t* in, std::size_t size)
{
    std::string text(Base64Length(size), '\0');
    EncodeBase64(in, size, text.data());
    return text;
}

// Decodes strict Base64 into `out` (bytes or characters); false, with `out` unspecified, for anything else.
template<typename Output> bool DecodeBase64(std::string_view text, Output& out)
{
    if (text.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    // A text that is not empty has at least four characters here, so the one before the last
    // exists.
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Eight characters with one '=' hold 5 bytes: 8 / 4 * 3 - 1.
    out.resize(text.size() / 4 * 3 - padding);
    auto* write = out.data();
    const auto* read = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t groups = text.size() / 4;
    // Every group but the last holds no padding; an '=' there is outside the alphabet.
    for (std::size_t group = 0; group + 1 < groups; ++group, read += 4, write += 3) {
        const std::uint8_t a = BASE64_VALUES[read[0]], b = BASE64_VALUES[read[1]], c = BASE64_VALUES[read[2]], d = BASE64_VALUES[read[3]];
        // One test for all four: a single character outside the alphabet sets the top bits of the
        // combined value.
        if (((a | b | c | d) & 0xc0) != 0)
            return false;
        const std::uint32_t chunk = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6 | d;
        write[0] = static_cast<typename Output::value_type>(chunk >> 16);
        write[1] = static_cast<typename Output::value_type>(chunk >> 8 & 0xff);
        write[2] = static_cast<typename Output::value_type>(chunk & 0xff);
    }
    if (groups == 0)
        return true;
    // The last group: padding only in its last two places, and the bits it does not use are zero,
    // so each text has one meaning.
    std::uint8_t values[4];
    for (std::size_t j = 0; j < 4; ++j) {
        // Only the counted places at the end may skip the table. In "A=B=" the first '=' is not
        // one of them, so it is looked up and refused.
        const bool padded = j >= 4 - padding;
        values[j] = padded ? 0 : BASE64_VALUES[read[j]];
        if (values[j] == NOT_BASE64)
            return false;
    }
    // "TQ==" passes, since Q is 16 and its low four bits are zero; "TR==" would give the same
    // byte, but R is 17 and is refused.
    if ((padding == 2 && (values[1] & 0xf) != 0) || (padding == 1 && (values[2] & 0x3) != 0))
        return false;
    const std::uint32_t chunk = std::uint32_t(values[0]) << 18 | std::uint32_t(values[1]) << 12 | std::uint32_t(values[2]) << 6 | values[3];
    write[0] = static_cast<typename Output::value_type>(chunk >> 16);
    // The output was sized without the padded bytes, so writing them would run past its end.
    if (padding < 2)
        write[1] = static_cast<typename Output::value_type>(chunk >> 8 & 0xff);
    if (padding < 1)
        write[2] = static_cast<typename Output::value_type>(chunk & 0xff);
    return true;
}

} // namespace

std::optional<Bytes> Crypto::AesEncrypt(const Bytes& plain, const Bytes& key, const Bytes& iv) { return RunCipher(plain, key, iv, true); }
std::optional<Bytes> Crypto::AesDecrypt(const Bytes& cipher, const Bytes& key, const Bytes& iv)
{
    // Padding makes even an empty plain text one block long, so a genuine cipher text is never
    // empty.
    if (cipher.empty() || cipher.size() % 16 != 0)
        return std::nullopt;
    return RunCipher(cipher, key, iv, false);
}

std::string Crypto::Base64Encode(const Bytes& bytes) { return EncodeBase64(bytes.data(), bytes.size()); }

std::string Crypto::Base64EncodeText(std::string_view bytes)
{
    return EncodeBase64(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text)
{
    Bytes bytes;
    if (!DecodeBase64(text, bytes))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> Crypto::Base64DecodeText(std::string_view text)
{
    std::string decoded;
    if (!DecodeBase64(text, decoded))
        return std::nullopt;
    return decoded;
}

Bytes Crypto::HmacSha1(const Bytes& key, const Bytes& message)
{
    unsigned int length = 0;
    // Sized for the largest digest OpenSSL has, then cut to the length HMAC reports, 20 bytes for
    // SHA-1.
    Bytes digest(EVP_MAX_MD_SIZE);
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), digest.data(), &length);
    digest.resize(length);
    return digest;
}

Bytes Crypto::RandomBytes(std::size_t count)
{
    Bytes bytes(count);
    // A count of zero also gives an empty result, so empty means failure only when bytes were
    // asked for.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        bytes.clear();
    return bytes;
}

} // namespace engine
