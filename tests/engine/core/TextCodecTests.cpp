/*
 * Checks the conversions between UTF-8 bytes and code points, and the parsing of hexadecimal text,
 * mostly through tables of input and expected result. Malformed UTF-8 still decodes, with
 * replacement characters in it, whereas malformed hex gives no value at all.
 */
#include "engine/core/Hex.h"
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(Utf8Test, DecodesCharactersAndReplacesEachBadByte)
{
    struct Case {
        const char* text;
        std::u32string expected;
    };
    // The "a\xff" literal is split before the b because a hex escape takes in every hex digit that
    // follows it, so the b would become part of the escape.
    const Case cases[] = {
        { "plain", U"plain" }, { "\xc3\xa9t\xc3\xa9", U"\u00e9t\u00e9" }, { "\xe2\x82\xac \xf0\x9f\x98\x80", U"\u20ac \U0001F600" },
        { "a\xff"
          "b",
            U"a\ufffdb" },                   // not a lead byte
        { "\xe2\x82", U"\ufffd\ufffd" },               // cut short: each byte on its own
        { "\xc0\xaf", U"\ufffd\ufffd" },               // overlong
        { "\xed\xa0\x80", U"\ufffd\ufffd\ufffd" },     // a surrogate
        { "\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd" }, // past U+10FFFF
        { "\xc3(", U"\ufffd(" },                        // a continuation that is not one
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Utf8::Decode(test.text), test.expected) << test.text;
        EXPECT_EQ(Utf8::Length(test.text), test.expected.size()) << test.text;
        // None of these inputs spells out U+FFFD itself, so finding it in the expected text means
        // that the input was malformed.
        bool clean = std::u32string_view(test.expected).find(Utf8::REPLACEMENT_CHARACTER) == std::u32string_view::npos;
        EXPECT_EQ(Utf8::IsValid(test.text), clean) << test.text;
        // Starts filled to show that decoding replaces the old contents instead of appending to
        // them.
        std::u32string reused = U"left over";
        Utf8::Decode(test.text, reused);
        EXPECT_EQ(reused, test.expected) << test.text;
    }
    // A replacement character written in the text is a character like any other.
    EXPECT_TRUE(Utf8::IsValid("\xef\xbf\xbd"));
}

TEST(Utf8Test, EncodesEveryCharacterBackAndReplacesNonCharacters)
{
    const std::u32string text = U"a\u00e9\u20ac\U0001F600\U0010FFFF";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // A surrogate and the value just past U+10FFFF are given as numbers because a character escape
    // cannot name them. Each becomes the three bytes of U+FFFD.
    EXPECT_EQ(Utf8::Encode(std::u32string { 0xD800, U'x', 0x110000 }), "\xef\xbf\xbdx\xef\xbf\xbd");
}

TEST(Utf8Test, CharacterIndicesAndByteOffsetsMatch)
{
    const std::string text = "a\xc3\xa9\xe2\x82\xac!"; // a, e acute, euro, !
    // The characters take 1, 2, 3 and 1 bytes, so they start at 0, 1, 3 and 6. The last entry, 7,
    // is the end of the text.
    const std::size_t offsets[] = { 0, 1, 3, 6, 7 };
    for (std::size_t character = 0; character < 5; ++character)
        EXPECT_EQ(Utf8::ByteOffsetOfCharacter(text, character), offsets[character]);
    EXPECT_EQ(Utf8::ByteOffsetOfCharacter(text, 99), text.size());
    EXPECT_EQ(Utf8::CharacterIndexOfByte(text, 2), 1u); // inside the e acute
    EXPECT_EQ(Utf8::CharacterIndexOfByte(text, 5), 2u);
    EXPECT_EQ(Utf8::CharacterIndexOfByte(text, 99), 4u);

    // Cuts that keep every character whole.
    const std::size_t fits[] = { 0, 1, 1, 3, 3, 3, 6, 7, 7 };
    // The index is the byte budget: 5 gives 3 because the euro sign ends at byte 6, and 8 gives
    // the whole length, 7.
    for (std::size_t bytes = 0; bytes < std::size(fits); ++bytes)
        EXPECT_EQ(Utf8::FitBytes(text, bytes), fits[bytes]) << bytes;
}

TEST(HexTest, ParsesDigitsNumbersAndBytes)
{
    EXPECT_EQ(Hex::DigitValue('0'), 0);
    EXPECT_EQ(Hex::DigitValue('a'), 10);
    EXPECT_EQ(Hex::DigitValue('F'), 15);
    for (char bad : { 'g', 'G', ' ', '-', 'x', '\0' })
        EXPECT_EQ(Hex::DigitValue(bad), -1) << bad;

    EXPECT_EQ(Hex::ParseNumber("00e9"), 0xE9u);
    EXPECT_EQ(Hex::ParseNumber("FFFFFFFFFFFFFFFF"), 0xFFFFFFFFFFFFFFFFu);
    // The last entry has 17 digits and needs more than 64 bits, so it is refused rather than
    // wrapped.
    for (const char* bad : { "", "12G4", "0x12", "-1", "1 ", "10000000000000000" })
        EXPECT_EQ(Hex::ParseNumber(bad), std::nullopt) << bad;

    EXPECT_EQ(Hex::ParseBytes("00fF7a"), (std::vector<std::uint8_t> { 0x00, 0xFF, 0x7A }));
    // Empty text is a valid run of zero bytes, although it is not a valid number.
    EXPECT_EQ(Hex::ParseBytes(""), (std::vector<std::uint8_t> {}));
    for (const char* bad : { "abc", "zz", "0g" })
        EXPECT_EQ(Hex::ParseBytes(bad), std::nullopt) << bad;
}
