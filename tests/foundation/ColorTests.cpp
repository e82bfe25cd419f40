/*
 * Checks colour conversion between bytes, floats and hex text, averaging, alpha helpers and named
 * constants. Colours are vec4 values in red, green, blue, alpha order, and the expected values
 * show which scale a call uses: 0 to 255 for bytes, 0 to 1 for floats. Failing input is tested by
 * its result and by the number of errors an engine::LogCapture counts, so the capture has to exist
 * before the call under test.
 */
#include "engine/core/Log.h"
#include "foundation/color/ColorExtensions.h"
#include "foundation/color/ColorUtils.h"
#include "foundation/color/MoreColors.h"
#include "foundation/color/ZofZofColors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ColorUtils, ByteColourToHex)
{
    // Alpha is left out unless the second argument asks for it, even when it is 0.
    EXPECT_EQ(ColorUtils::ColorToHex({ 0, 10, 255, 0 }), "000AFF");
    EXPECT_EQ(ColorUtils::ColorToHex({ 0, 10, 255, 0 }, true), "000AFF00");
    EXPECT_EQ(ColorUtils::ColorToHex({ 255, 128, 0, 128 }, true), "FF800080");
}

TEST(ColorUtils, ColourToHexRoundsHalvesToEven)
{
    // 0.5 x 255 = 127.5 goes to 128.
    EXPECT_EQ(ColorExtensions::ToHex({ 1.f, 0.5f, 0.f, 1.f }), "FF8000");
    // Channels outside 0 to 1 are clamped before conversion: 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(ColorExtensions::ToHex({ 2.f, -1.f, 0.f, 1.f }, true), "FF0000FF");
}

struct HexCase {
    const char* text;
    // Expected channels on the 0 to 255 scale; the test multiplies the result by 255 to compare.
    glm::vec4 bytes;
};

class HexToColor : public ::testing::TestWithParam<HexCase> { };

TEST_P(HexToColor, ReadsByLength)
{
    const HexCase& c = GetParam();
    engine::LogCapture log;
    glm::vec4 color = ColorUtils::HexToColor(c.text);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(color[i] * 255.f, c.bytes[i], 1e-3f) << c.text << " channel " << i;
}

INSTANTIATE_TEST_SUITE_P(Lengths, HexToColor,
    ::testing::Values(HexCase { "#FF000080", { 255, 0, 0, 128 } }, HexCase { "FF0000", { 255, 0, 0, 255 } },
        // One digit per channel is the digit's value, not doubled: #FFF is a very dark grey.
        HexCase { "#FFF", { 15, 15, 15, 255 } }, HexCase { "1234", { 1, 2, 3, 4 } }, HexCase { "12345", { 0, 0, 0, 255 } },
        HexCase { "#", { 0, 0, 0, 255 } }, HexCase { "abcdef", { 171, 205, 239, 255 } }));

TEST(ColorUtils, BadHexTextLogsAndGivesBlack)
{
    engine::LogCapture log;
    glm::vec4 color = ColorUtils::HexToColor("GG0000");
    EXPECT_EQ(color, glm::vec4(0, 0, 0, 1));
    // One error for the whole text, though two of its digits are bad.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    // Without this the first error would still be counted below and the total would be 2.
    log.Clear();
    EXPECT_EQ(ColorUtils::HexToColor(""), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(ColorUtils, AverageTakesEveryQualityThElement)
{
    // A quality of 2 takes elements 0 and 2, so red and blue average to 0.5 each. The result's
    // alpha is 1, not the mean of 0.2 and 1.
    std::vector<glm::vec4> colors { { 1, 0, 0, 0.2f }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 }, { 0, 1, 1, 1 } };
    glm::vec4 average = ColorUtils::GetAverageColor(colors, 2);
    EXPECT_EQ(average, glm::vec4(0.5f, 0.f, 0.5f, 1.f));
}

TEST(ColorUtils, AverageOfNothingLogsAndGivesBlack)
{
    engine::LogCapture log;
    EXPECT_EQ(ColorUtils::GetAverageColor({}), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // A quality below 1 would never advance; it counts as 1.
    std::vector<glm::vec4> colors { { 1, 1, 1, 1 }, { 0, 0, 0, 1 } };
    EXPECT_EQ(ColorUtils::GetAverageColor(colors, 0), glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
}

// 510 / 255 = 2, kept above the usual top of 1.
TEST(ColorUtils, IntsToColorDoesNotClamp) { EXPECT_FLOAT_EQ(ColorUtils::IntsToColor(510, 0, 0).r, 2.f); }

TEST(ColorExtensions, AlphaHelpersAndText)
{
    glm::vec4 color { 1.f, 0.5f, 0.f, 0.25f };
    EXPECT_EQ(ColorExtensions::ToTransparent(color), glm::vec4(1.f, 0.5f, 0.f, 0.f));
    EXPECT_EQ(ColorExtensions::ToOpaque(color), glm::vec4(1.f, 0.5f, 0.f, 1.f));
    EXPECT_EQ(ColorExtensions::ToNiceString(color), "R:1 G:0.5 B:0 A:0.25");
}

TEST(MoreColors, PublishedValues)
{
    EXPECT_EQ(ColorExtensions::ToHex(MoreColors::BurlyWood), "DEB887");
    EXPECT_EQ(ColorExtensions::ToHex(MoreColors::OrangeRed), "FF4500");
    EXPECT_EQ(ColorExtensions::ToHex(MoreColors::DimGray), "696969");
    EXPECT_EQ(ColorExtensions::ToHex(MoreColors::GreenYellow), "ADFF2F");
    EXPECT_EQ(MoreColors::Grey(), MoreColors::Gray);
    EXPECT_EQ(ColorExtensions::ToHex(MoreColors::Gray), "808080");
    EXPECT_EQ(MoreColors::Black.a, 1.f);
}

TEST(ZofZofColors, DeviceScreenPalette)
{
    // Asking for alpha also checks that the constant is opaque.
    EXPECT_EQ(ColorExtensions::ToHex(ZofZofColors::Pixel, true), "4B4535FF");
    EXPECT_EQ(ColorExtensions::ToHex(ZofZofColors::Screen, true), "BBB297FF");
}

} // namespace
