/*
 * Converts between plain text and the digit form of the enciphered table. Encrypting runs text to
 * bytes to cipher to digits; decrypting takes the same path backwards and adds a UTF-8 check at
 * the end. Each stage that can fail logs its own message and returns nothing, so the log tells a
 * malformed table from a wrong key.
 */
#include "data/rewardcodes/SimpleAES.h"

#include "data/rewardcodes/RewardCodeSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <utility>

// The key and vector are copied when the object is made; settings replaced later affect only
// objects made after that.
SimpleAES::SimpleAES()
    : SimpleAES(RewardCodeSettings::Current().key, RewardCodeSettings::Current().initialisationVector)
{
}

SimpleAES::SimpleAES(engine::Bytes key, engine::Bytes initialisationVector)
    : _key(std::move(key))
    , _initialisationVector(std::move(initialisationVector))
{
}

std::optional<std::string> SimpleAES::EncryptToString(std::string_view text) const
{
    auto cipher = engine::Crypto::AesEncrypt(engine::Crypto::ToBytes(text), _key, _initialisationVector);
    if (!cipher) {
        engine::Log::Error("[SimpleAES] The table key or vector has the wrong length");
        return std::nullopt;
    }
    return ByteArrToString(*cipher);
}

std::optional<std::string> SimpleAES::DecryptString(std::string_view text) const
{
    if (text.empty()) {
        engine::Log::Error("Invalid string value in StrToByteArray");
        return std::nullopt;
    }
    auto cipher = StrToByteArray(text);
    if (!cipher) {
        engine::Log::Warning("[SimpleAES] The table is not made of three-digit groups from 000 to 255");
        return std::nullopt;
    }
    auto plain = engine::Crypto::AesDecrypt(*cipher, _key, _initialisationVector);
    if (!plain) {
        engine::Log::Warning("[SimpleAES] The table does not decipher with the reward-code key");
        return std::nullopt;
    }
    std::string decoded = engine::Crypto::ToString(*plain);
    // Under a wrong key the padding can still look right by chance, so a successful decipher alone
    // does not prove that the text is readable.
    if (!engine::Utf8::IsValid(decoded)) {
        engine::Log::Warning("[SimpleAES] The deciphered table is not UTF-8 text");
        return std::nullopt;
    }
    return decoded;
}

std::string SimpleAES::ByteArrToString(const engine::Bytes& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::uint8_t byte : bytes) {
        // The fixed width stands in for a separator: 7 becomes "007" and 65 becomes "065", so the
        // reader can cut every three characters.
        text += static_cast<char>('0' + byte / 100);
        text += static_cast<char>('0' + byte / 10 % 10);
        text += static_cast<char>('0' + byte % 10);
    }
    return text;
}

std::optional<engine::Bytes> SimpleAES::StrToByteArray(std::string_view text)
{
    // A stray digit or two at the end would be dropped silently by counting whole groups only; a
    // table cut short must not pass for a shorter one.
    if (text.empty() || text.size() % 3 != 0)
        return std::nullopt;
    engine::Bytes bytes;
    bytes.reserve(text.size() / 3);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        int value = 0;
        for (std::size_t k = i; k < i + 3; ++k) {
            if (text[k] < '0' || text[k] > '9')
                return std::nullopt;
            value = value * 10 + (text[k] - '0');
        }
        // Three digits reach 999, and the cast below would wrap: "300" would quietly become 44.
        if (value > 255)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}
