/*
 * Feeds bitmap font tables with numbers outside the int or float range to the loader and checks
 * that only the affected entry is lost. The font still loads, a good neighbouring glyph survives,
 * and the captured log names what was dropped.
 */
#include "engine/core/Log.h"
#include "engine/ui/text/BitmapFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

// A glyph rect that an int cannot hold, or that only fits the picture by overflowing a sum, is
// skipped like any malformed glyph; numbers past a float's range are no valid metrics.
TEST(BitmapFontTest, NumbersBeyondTheirRangeAreMalformed)
{
    // Cut to 32 bits, 4294967296 would become 0 and 4294967300 would become 4, so both rects would
    // look valid. 2147483647 does fit an int, but adding the width or height of 2 overflows, and a
    // wrapped negative sum would pass a check against the 8 pixel picture.
    const char* glyphs[] = {
        R"({"rect": [4294967296, 0, 4, 8]})",
        R"({"rect": [0, 0, 4294967300, 8]})",
        R"({"rect": [2147483647, 0, 2, 8]})",
        R"({"rect": [0, 2147483647, 4, 2]})",
        R"({"rect": [1e300, 0, 4, 8]})",
    };
    for (const char* glyph : glyphs) {
        const std::string table
            = std::string(R"({"cellWidth": 4, "cellHeight": 8, "glyphs": {"A": )") + glyph + R"(, "B": {"rect": [4, 0, 4, 8]}}})";
        LogCapture log;
        auto font = BitmapFont::FromData("ranges", table, 8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
        ASSERT_NE(font, nullptr) << glyph;
        EXPECT_EQ(font->GlyphOf(U'A', FontStyle::Normal), 0u) << glyph;
        EXPECT_NE(font->GlyphOf(U'B', FontStyle::Normal), 0u) << glyph;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "glyph 'A'")) << glyph;
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "glyph 'B'")) << glyph;
    }

    LogCapture log;
    auto font = BitmapFont::FromData("ranges",
        R"({"cellHeight": 1e300, "baseline": 1e300, "glyphs": {"B": {"rect": [4, 0, 4, 8], "advance": 1e300}}})", 8, 8,
        std::vector<std::uint8_t>(8 * 8 * 4, 255));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->NominalSize(), 8) << "the fallback cell height";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no valid \"cellHeight\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has an invalid \"baseline\""));
    std::vector<ShapedGlyph> shaped;
    font->Shape(U"B", FontStyle::Normal, RunProperties {}, shaped);
    ASSERT_EQ(shaped.size(), 1u);
    // The unusable advance falls back to the rect's width, in units of the nominal size.
    EXPECT_FLOAT_EQ(shaped[0].advance, 0.5f) << "the glyph's width, 4 of 8";
}
