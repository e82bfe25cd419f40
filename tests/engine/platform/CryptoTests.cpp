/*
 * Checks AES-CBC, Base64 and HMAC-SHA1 against published vectors, against OpenSSL's own encoder
 * and against malformed input. Expected bytes are written as hex text and turned into byte arrays
 * by one helper. The Base64 tests go from a few fixed samples to every length up to 260 bytes, and
 * then to exhaustive groups of four characters, so that the decoder accepts just the spelling the
 * encoder would write.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

using namespace engine;

namespace {

// Reads two digits at a time: "0a1" gives the single byte 10, as a last odd digit is dropped.
// std::stoi throws on a pair that does not start with a number, which fails the test.
Bytes Hex(std::string_view text)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return bytes;
}

} // namespace

TEST(CryptoTest, AesMatchesTheStandardVector)
{
    // NIST SP 800-38A, F.2.5 (CBC-AES256), first block; PKCS7 then adds one block of padding.
    Bytes key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    auto cipher = Crypto::AesEncrypt(plain, key, iv);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);
    // The published block is computed without padding, so only the first 16 bytes can be compared
    // with it. The padding block is checked through the decryption below.
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16), Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
    EXPECT_EQ(Crypto::AesDecrypt(*cipher, key, iv), plain);
}

TEST(CryptoTest, AesRefusesBadKeysAndDamagedCiphertext)
{
    Bytes key(32, 7);
    Bytes iv(16, 9);
    // "hello" is five bytes, padded to one block of 16, so cutting one byte off below leaves 15.
    auto cipher = *Crypto::AesEncrypt(Crypto::ToBytes("hello"), key, iv);
    EXPECT_FALSE(Crypto::AesEncrypt(Crypto::ToBytes("x"), Bytes(31, 1), iv));
    EXPECT_FALSE(Crypto::AesDecrypt(cipher, key, Bytes(15, 1)));
    EXPECT_FALSE(Crypto::AesDecrypt(Bytes(cipher.begin(), cipher.end() - 1), key, iv)); // not whole blocks
    EXPECT_FALSE(Crypto::AesDecrypt({}, key, iv));
    Bytes otherKey(32, 8);
    auto wrong = Crypto::AesDecrypt(cipher, otherKey, iv);
    // CBC with padding does not authenticate, so a wrong key may by chance leave valid-looking
    // padding. Either a refusal or a different text passes, and asserting a refusal alone would
    // tie the test to luck.
    EXPECT_TRUE(!wrong || Crypto::ToString(*wrong) != "hello");
}

TEST(CryptoTest, Base64RoundTripsAndRejectsMalformedText)
{
    const char* samples[] = { "", "f", "fo", "foo", "foob", "fooba", "foobar" };
    const char* encoded[] = { "", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy" };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::ToBytes(samples[i])), encoded[i]);
        EXPECT_EQ(Crypto::Base64Decode(encoded[i]), Crypto::ToBytes(samples[i]));
    }
    // The last two have correct length and padding but leave bits set that no byte uses: "h" is
    // 33, or 100001, and its low four bits should be zero before "==".
    for (const char* bad : { "Zg=", "Z===", "Zm9v!", "Zg==Zg==", "Zm=v", "====", "Zh==", "Zm9=" })
        EXPECT_FALSE(Crypto::Base64Decode(bad)) << bad;
}

TEST(CryptoTest, Base64AgreesWithOpenSslAtEveryLengthAndByte)
{
    // A fixed seed gives the same bytes on each run, so a failing length can be reproduced.
    std::mt19937 random(15);
    Bytes bytes;
    // One byte is appended at the end of each pass, so bytes holds exactly length bytes here, and
    // from length 256 on it contains every byte value.
    for (std::size_t length = 0; length <= 260; ++length) {
        // EVP_EncodeBlock also writes a terminating zero, hence the extra byte. Four input bytes
        // need 4 * 2 + 1 = 9, and the returned count of 8 then trims the terminator.
        std::string reference(4 * ((length + 2) / 3) + 1, '\0');
        reference.resize(static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(reference.data()), bytes.data(), static_cast<int>(length))));
        const std::string text = Crypto::Base64Encode(bytes);
        ASSERT_EQ(text, reference) << "length " << length;
        EXPECT_EQ(Crypto::Base64EncodeText(Crypto::ToString(bytes)), text);
        EXPECT_EQ(Crypto::Base64Decode(text), bytes) << "length " << length;
        EXPECT_EQ(Crypto::Base64DecodeText(text), Crypto::ToString(bytes)) << "length " << length;
        // Each byte value turns up in the first lengths, the rest are random.
        bytes.push_back(static_cast<std::uint8_t>(length < 256 ? length : random()));
    }
}

TEST(CryptoTest, Base64AcceptsExactlyTheTextsItWrites)
{
    // Every group of four over characters that cover each case: values with and without low bits,
    // both ends of the alphabet, padding and a character outside it.
    const std::string_view characters = "AQgw/+9=!";
    // With the prefix, the group under test follows a complete one, so the same rules are checked
    // at the start of a text and after it.
    for (const char* prefix : { "", "Zm9v" }) {
        for (char a : characters)
            for (char b : characters)
                for (char c : characters)
                    for (char d : characters) {
                        const std::string text = std::string(prefix) + a + b + c + d;
                        auto decoded = Crypto::Base64Decode(text);
                        auto decodedText = Crypto::Base64DecodeText(text);
                        ASSERT_EQ(decoded.has_value(), decodedText.has_value()) << text;
                        const std::string_view group(text.data() + text.size() - 4, 4);
                        // A group with neither padding nor the foreign character has no spare
                        // bits, so it must decode. The other groups may be refused.
                        const bool plain = group.find_first_of("=!") == std::string_view::npos;
                        if (plain) {
                            EXPECT_TRUE(decoded) << text;
                        }
                        if (decoded) {
                            // Writing the result back catches a decoder that is too lenient.
                            // "A/==" would decode to the byte 3, which is written as "Aw==", so
                            // accepting it fails here.
                            EXPECT_EQ(Crypto::Base64Encode(*decoded), text);
                            EXPECT_EQ(Crypto::ToString(*decoded), *decodedText);
                        }
                    }
    }
    // And every padded ending it writes reads back.
    for (int value = 0; value < 65536; ++value) {
        const Bytes one { static_cast<std::uint8_t>(value & 0xff) };
        const Bytes two { static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xff) };
        ASSERT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(two)), two) << value;
        // The low byte repeats every 256 values, so the single-byte form, which ends in "==",
        // needs checking only in the first round.
        if (value < 256) {
            ASSERT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(one)), one) << value;
        }
    }
}

TEST(CryptoTest, HmacSha1MatchesTheStandardVector)
{
    // RFC 2202, test case 2.
    auto digest = Crypto::HmacSha1(Crypto::ToBytes("Jefe"), Crypto::ToBytes("what do ya want for nothing?"));
    EXPECT_EQ(digest, Hex("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"));
}
