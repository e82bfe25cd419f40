/*
 * Checks what a FreeTypeFont keeps between calls: glyph images in its atlas and shaped runs of
 * text. The shaping tests mostly compare two fonts opened from the same files, one warmed with
 * earlier requests and one that has seen fewer, and require identical results. The atlas tests
 * fill or grow the atlas on purpose and then check that glyph regions and texture coordinates
 * still fit it. Each test opens fonts of its own, because the results depend on what a font was
 * asked before.
 */
#include "UiTest.h"

#include "engine/core/Utf8.h"
#include "engine/resources/Resources.h"
#include "engine/ui/text/FreeTypeFont.h"
#include "engine/ui/text/TextGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

class GlyphCacheTest : public UiTest {
protected:
    // A font of its own, so that filling its atlas leaves the shared fonts alone.
    std::unique_ptr<FreeTypeFont> OpenSans()
    {
        auto font = FreeTypeFont::Open("Glyph Cache Test", Resources::Root() / "Fonts" / "DejaVuSans.ttf", {});
        // A non-fatal check, since gtest's fatal assertions work only in functions returning void.
        // The callers assert on the pointer before using it.
        EXPECT_NE(font, nullptr);
        return font;
    }
    // The same with its bold face from a file of its own, so that bold shapes differently.
    std::unique_ptr<FreeTypeFont> OpenSansWithBold()
    {
        auto font = FreeTypeFont::Open(
            "Glyph Cache Test", Resources::Root() / "Fonts" / "DejaVuSans.ttf", Resources::Root() / "Fonts" / "DejaVuSans-Bold.ttf");
        EXPECT_NE(font, nullptr);
        return font;
    }
};

// Shapes into a new vector on each call, so results of earlier calls can be compared without one
// overwriting the other.
std::vector<ShapedGlyph> Shaped(Font& font, std::u32string_view run, FontStyle style, RunProperties properties = {})
{
    std::vector<ShapedGlyph> glyphs;
    font.Shape(run, style, properties, glyphs);
    return glyphs;
}

// Floats are compared exactly, not nearly: a kept run has to be the very result that shaping gave.
void ExpectSameShaping(const std::vector<ShapedGlyph>& actual, const std::vector<ShapedGlyph>& expected, const std::string& what)
{
    // Fatal because the loop indexes both vectors by the size of the first. It leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].glyph, expected[i].glyph) << what << " glyph " << i;
        EXPECT_EQ(actual[i].cluster, expected[i].cluster) << what << " glyph " << i;
        EXPECT_EQ(actual[i].advance, expected[i].advance) << what << " glyph " << i;
        EXPECT_EQ(actual[i].offset, expected[i].offset) << what << " glyph " << i;
    }
}

// The width of a whole run, used as a quick sign that two faces shape the same text differently.
float TotalAdvance(const std::vector<ShapedGlyph>& glyphs)
{
    float total = 0;
    for (const ShapedGlyph& glyph : glyphs)
        total += glyph.advance;
    return total;
}

// Regions that merely touch do not overlap: with one from 0 to 10 and the next starting at 10, the
// test 10 < 10 fails.
bool Overlap(const FontAtlas::Region& a, const FontAtlas::Region& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(GlyphCacheTest, LookupsKeepApartStylesAndSizes)
{
    auto font = OpenSans();
    ASSERT_TRUE(font);
    // One glyph index serves all three lookups, so only the style and the size can keep their
    // entries apart.
    std::uint32_t a = font->GlyphOf(U'a', FontStyle::Normal);
    const AtlasGlyph* normal = font->Glyph(a, FontStyle::Normal, 20);
    const AtlasGlyph* bold = font->Glyph(a, FontStyle::Bold, 20);
    const AtlasGlyph* bigger = font->Glyph(a, FontStyle::Normal, 40);
    ASSERT_TRUE(normal && bold && bigger);
    // The same addresses must come back although other glyphs were added in between, so a repeated
    // lookup finds the kept entry and adding entries does not move it.
    EXPECT_EQ(font->Glyph(a, FontStyle::Normal, 20), normal);
    EXPECT_EQ(font->Glyph(a, FontStyle::Bold, 20), bold);
    EXPECT_EQ(font->Glyph(a, FontStyle::Normal, 40), bigger);
    EXPECT_NE(normal, bold);
    EXPECT_GT(bigger->region.width, normal->region.width);
    EXPECT_FALSE(Overlap(normal->region, bold->region));
}

TEST_F(GlyphCacheTest, AnAtlasThatStartsOverForgetsTheGlyphsItHeld)
{
    auto font = OpenSans();
    ASSERT_TRUE(font);
    std::uint32_t a = font->GlyphOf(U'a', FontStyle::Normal);
    ASSERT_NE(font->Glyph(a, FontStyle::Normal, 20), nullptr);
    // The generation changes when the atlas starts over, which is how the loop below notices it.
    const std::uint64_t generation = font->atlas().generation();
    // Large glyphs until the atlas is full and starts over.
    std::vector<FontAtlas::Region> sinceRestart;
    for (char32_t code = U'A'; code <= U'z' && sinceRestart.empty(); ++code) {
        // Eleven sizes for each character, each a separate entry. Both loops stop at the first
        // glyph that was placed after the restart.
        for (int size = 300; size <= 500 && sinceRestart.empty(); size += 20) {
            const AtlasGlyph* big = font->Glyph(font->GlyphOf(code, FontStyle::Normal), FontStyle::Normal, size);
            // A glyph may come back null, in which case there is no region to record and the
            // search goes on.
            if (big && font->atlas().generation() != generation)
                sinceRestart.push_back(big->region);
        }
    }
    ASSERT_FALSE(sinceRestart.empty()) << "the atlas never filled";
    const AtlasGlyph* again = font->Glyph(a, FontStyle::Normal, 20);
    ASSERT_NE(again, nullptr);
    // An entry left from before the restart would still name its old place, which may by now
    // belong to the large glyph. A region clear of that glyph shows that the small one was placed
    // anew.
    EXPECT_FALSE(Overlap(again->region, sinceRestart.front())) << "the glyph was drawn into the new atlas again";
    EXPECT_EQ(font->Glyph(a, FontStyle::Normal, 20), again);
}

TEST_F(GlyphCacheTest, ShapedRunsComeBackAsTheirOwnFaceShapedThem)
{
    auto warmed = OpenSansWithBold();
    auto fresh = OpenSansWithBold();
    ASSERT_TRUE(warmed && fresh);
    const std::u32string runs[] = { U"AVATAR To Wa", U"Te yo", U"é ü 42" };
    // Guards the test itself: if both faces gave the same widths, a mix-up of styles could go
    // unnoticed.
    ASSERT_NE(TotalAdvance(Shaped(*warmed, runs[0], FontStyle::Normal)), TotalAdvance(Shaped(*warmed, runs[0], FontStyle::Bold)))
        << "the faces must shape differently for this test to tell them apart";
    for (const std::u32string& run : runs)
        for (FontStyle style : { FontStyle::Normal, FontStyle::Bold, FontStyle::Italic })
            Shaped(*warmed, run, style);
    // Every run again, now from what the warmed font kept, against a font shaping it for the first time.
    for (const std::u32string& run : runs) {
        // Bold comes first here, while the warming pass began with Normal. If runs were kept by
        // their text alone, the warmed font would answer with Normal's result and the fresh one
        // with Bold's, and the comparison would fail. BoldAndItalic was not asked for while
        // warming.
        for (FontStyle style : { FontStyle::Bold, FontStyle::Normal, FontStyle::BoldAndItalic }) {
            std::string what = Utf8::Encode(run) + " style " + std::to_string(static_cast<int>(style));
            ExpectSameShaping(Shaped(*warmed, run, style), Shaped(*fresh, run, style), what);
        }
    }
    // The same characters shaped in another direction or script are another run: right to left they
    // come reversed with their brackets turned, Arabic letters join only as Arabic.
    const RunProperties shapedAs[] = { {}, { TextDirection::RightToLeft, Unicode::COMMON_SCRIPT },
        { TextDirection::RightToLeft, Unicode::ARABIC_SCRIPT }, { TextDirection::LeftToRight, Unicode::ARABIC_SCRIPT } };
    // The second run has two Arabic letters that can join, beh and kaf, and then a single beh in
    // brackets, so both joining and bracket turning come into play.
    const std::u32string mixed[] = { U"(42)", U"\u0628\u0643 (\u0628)" };
    for (const std::u32string& run : mixed)
        for (RunProperties properties : shapedAs)
            Shaped(*warmed, run, FontStyle::Normal, properties);
    for (const std::u32string& run : mixed) {
        for (RunProperties properties : shapedAs) {
            std::string what = Utf8::Encode(run) + " direction " + std::to_string(static_cast<int>(properties.direction)) + " script "
                + std::to_string(properties.script);
            ExpectSameShaping(
                Shaped(*warmed, run, FontStyle::Normal, properties), Shaped(*fresh, run, FontStyle::Normal, properties), what);
        }
    }
    // Both calls go to one font that has already shaped this run both ways. Left to right the
    // first glyph comes from the opening bracket, right to left from the last character, so the
    // clusters differ only if the font keeps the directions apart.
    ASSERT_NE(Shaped(*fresh, U"(42)", FontStyle::Normal)[0].cluster,
        Shaped(*fresh, U"(42)", FontStyle::Normal, { TextDirection::RightToLeft, Unicode::COMMON_SCRIPT })[0].cluster)
        << "the directions must shape differently for this test to tell them apart";
    // A run that only starts like a known one is shaped on its own.
    ExpectSameShaping(Shaped(*warmed, U"AVATAR", FontStyle::Normal), Shaped(*fresh, U"AVATAR", FontStyle::Normal), "prefix of a known run");
}

TEST_F(GlyphCacheTest, ShapedRunsStayRightWhileTheCacheTurnsOver)
{
    auto warmed = OpenSans();
    auto fresh = OpenSans();
    ASSERT_TRUE(warmed && fresh);
    // The run that has to survive, or be shaped again correctly, while thousands of others pass
    // through.
    const std::u32string kept = U"Kept AVATAR";
    Shaped(*warmed, kept, FontStyle::Normal);
    // Far more distinct runs than the cache holds, with the kept run used now and then so that it
    // moves from the older entries to the newer ones.
    for (int i = 0; i < 4000; ++i) {
        std::u32string run = U"Run number " + Utf8::Decode(std::to_string(i)) + U" of many";
        Shaped(*warmed, run, FontStyle::Normal);
        // True for i = 0, 97, 194 and so on up to 3977, 42 checks in all. The fresh font sees only
        // the kept run during this loop, so its answers are not affected by the turnover.
        if (i % 97 == 0)
            ExpectSameShaping(
                Shaped(*warmed, kept, FontStyle::Normal), Shaped(*fresh, kept, FontStyle::Normal), "kept run at " + std::to_string(i));
    }
    // The first, a middle and the last run: old ones may have been dropped and need shaping again,
    // the newest may still be kept, and either way the result must be the same.
    for (int i : { 0, 1999, 3999 }) {
        std::u32string run = U"Run number " + Utf8::Decode(std::to_string(i)) + U" of many";
        ExpectSameShaping(Shaped(*warmed, run, FontStyle::Normal), Shaped(*fresh, run, FontStyle::Normal), "run " + std::to_string(i));
    }
}

TEST_F(GlyphCacheTest, AnAtlasThatGrowsDuringALayoutLeavesTextureCoordinatesForItsNewSize)
{
    auto font = OpenSans();
    ASSERT_TRUE(font);
    // Taken before the layout, as the size is needed later to prove that the atlas grew.
    const int startWidth = font->atlas().width();
    const int startHeight = font->atlas().height();
    // Large letters that do not fit the first atlas: it grows while the layout runs.
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    TextGenerationSettings settings;
    settings.font = font.get();
    settings.fontSize = 200;
    // Wide enough to keep all 52 letters on one line, so that wrapping plays no part.
    settings.extents = { 100000, 1000 };
    settings.pivot = { 0, 0 };
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate(text, settings));
    // A reference, so width and height below are those after the layout. That is the size the
    // coordinates must be relative to.
    const FontAtlas& atlas = font->atlas();
    ASSERT_GT(atlas.width() * atlas.height(), startWidth * startHeight) << "the atlas never grew";
    const auto& vertices = generator.vertices();
    // Four corners for each letter, 208 in all. The loop relies on this when it indexes by i * 4.
    ASSERT_EQ(vertices.size(), text.size() * 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The layout has already drawn these letters at this size, so the lookup gives the region
        // that the vertices should point to.
        const AtlasGlyph* glyph = font->Glyph(font->GlyphOf(static_cast<char32_t>(text[i]), FontStyle::Normal), FontStyle::Normal, 200);
        ASSERT_TRUE(glyph && !glyph->empty) << text[i];
        // Top left and bottom right corners, back in atlas pixels (rows from the top).
        const glm::vec2 topLeft = vertices[i * 4].uv0;
        const glm::vec2 bottomRight = vertices[i * 4 + 2].uv0;
        EXPECT_FLOAT_EQ(topLeft.x * static_cast<float>(atlas.width()), static_cast<float>(glyph->region.x)) << text[i];
        // Texture coordinates count upwards from the bottom while regions count rows from the top,
        // hence 1 minus the value. A glyph in row 0 has a top coordinate of 1.
        EXPECT_FLOAT_EQ((1 - topLeft.y) * static_cast<float>(atlas.height()), static_cast<float>(glyph->region.y)) << text[i];
        EXPECT_FLOAT_EQ(bottomRight.x * static_cast<float>(atlas.width()), static_cast<float>(glyph->region.x + glyph->region.width))
            << text[i];
        EXPECT_FLOAT_EQ(
            (1 - bottomRight.y) * static_cast<float>(atlas.height()), static_cast<float>(glyph->region.y + glyph->region.height))
            << text[i];
    }
}

} // namespace
