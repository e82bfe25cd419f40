#pragma once

#include "engine/platform/Crypto.h"

#include <optional>
#include <string>
#include <string_view>

// The reward-code table's cipher: AES-256-CBC with PKCS7 padding under a fixed key and vector (the
// reward-code settings' unless given), the ciphertext written as three decimal digits per byte, "000"
// to "255", concatenated.
class SimpleAES {
public:
    SimpleAES();
    SimpleAES(engine::Bytes key, engine::Bytes initialisationVector);

    // Nothing when the key or vector has the wrong length.
    std::optional<std::string> EncryptToString(std::string_view text) const;
    // Nothing, with a log line that never shows the text, when the text is empty, is not whole
    // groups of three digits from 000 to 255, does not decipher with the key, or is not UTF-8.
    std::optional<std::string> DecryptString(std::string_view text) const;

    // The three-digit form and back; StrToByteArray gives nothing for a malformed text.
    static std::string ByteArrToString(const engine::Bytes& bytes);
    static std::optional<engine::Bytes> StrToByteArray(std::string_view text);

private:
    engine::Bytes _key;
    engine::Bytes _initialisationVector;
};
