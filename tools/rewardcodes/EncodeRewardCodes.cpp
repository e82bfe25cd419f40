// Writes a reward-code table: the JSON of the table (an object with a "_groups" list), made compact,
// enciphered with AES-256-CBC and PKCS7 padding, each byte of the ciphertext as three decimal digits.
// It shares no code with the game's reader, so the tests check one against the other.

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Reads two digits to a byte, in either case: "4f" gives 4 * 16 + 15 = 79. An odd length or any
// other character refuses the whole text, so no half-read key comes back. Empty text gives an
// empty list, not nullopt, and is left to the caller's length check.
std::optional<Bytes> FromHex(const std::string& text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char c = text[k];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return bytes;
}

std::optional<Bytes> Encipher(const std::string& plain, const Bytes& key, const Bytes& iv)
{
    // The unique_ptr frees the context on each way out, the failing returns included.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        return std::nullopt;
    // PKCS7 adds 1 to 16 bytes, so 16 spare bytes are enough: 20 bytes of text become 32, and 16
    // also become 32, since a full last block gets a whole block of padding.
    Bytes out(plain.size() + 16);
    int written = 0;
    int last = 0;
    // The update writes the whole blocks and the final call puts the padded last one right behind
    // them. For 20 bytes, written is 16 and last is 16.
    if (EVP_EncryptUpdate(
            context.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()))
            != 1
        || EVP_EncryptFinal_ex(context.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

int Usage()
{
    std::cerr << "usage: reward_code_encoder --key <64 hex digits> --iv <32 hex digits> [--in table.json] [--out data.txt]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string keyText, ivText, inPath, outPath;
    // Each option takes a value, so an option standing last without one ends in the usage text.
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        std::string value = argv[++i];
        if (option == "--key")
            keyText = value;
        else if (option == "--iv")
            ivText = value;
        else if (option == "--in")
            inPath = value;
        else if (option == "--out")
            outPath = value;
        else
            return Usage();
    }
    auto key = FromHex(keyText);
    auto iv = FromHex(ivText);
    // An option left out leaves its text empty, which decodes to no bytes and fails here. Encipher
    // hands over bare pointers without lengths, so both sizes must be settled before it is called.
    if (!key || key->size() != 32 || !iv || iv->size() != 16) {
        std::cerr << "reward_code_encoder: the key must be 32 bytes and the vector 16, in hex\n";
        return 2;
    }

    std::string json;
    if (inPath.empty()) {
        json.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(inPath, std::ios::binary);
        if (!in) {
            std::cerr << "reward_code_encoder: cannot read " << inPath << "\n";
            return 1;
        }
        json.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The ordered type keeps the members in the order of the input; the plain json type would sort
    // them by name.
    nlohmann::ordered_json table;
    try {
        table = nlohmann::ordered_json::parse(json);
    } catch (const std::exception& exception) {
        std::cerr << "reward_code_encoder: the table is not JSON: " << exception.what() << "\n";
        return 1;
    }
    // The order matters: contains must come before the [] lookup, which on an object that can be
    // changed would add a missing member as null.
    if (!table.is_object() || !table.contains("_groups") || !table["_groups"].is_array()) {
        std::cerr << "reward_code_encoder: the table must be an object with a \"_groups\" list\n";
        return 1;
    }

    std::string compact;
    // Text inside strings is checked as UTF-8 when it is written out, and dump throws on a bad
    // sequence.
    try {
        compact = table.dump();
    } catch (const std::exception& exception) {
        std::cerr << "reward_code_encoder: the table is not UTF-8 text: " << exception.what() << "\n";
        return 1;
    }
    auto cipher = Encipher(compact, *key, *iv);
    if (!cipher) {
        std::cerr << "reward_code_encoder: the cipher failed\n";
        return 1;
    }
    std::string digits;
    for (unsigned char byte : *cipher) {
        // Three digits and the terminator. The leading zeros keep each byte at a fixed width, 7 as
        // "007", so a reader can split the text without separators.
        char group[4];
        std::snprintf(group, sizeof group, "%03u", static_cast<unsigned>(byte));
        digits += group;
    }

    if (outPath.empty()) {
        std::cout << digits;
        return std::cout ? 0 : 1;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << digits;
    return out ? 0 : 1;
}
