#include "UiTest.h"

#include "engine/resources/Resources.h"
#include "engine/ui/FreeTypeFont.h"

#include <gtest/gtest.h>

#include <memory>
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
        EXPECT_NE(font, nullptr);
        return font;
    }
};

bool Overlap(const FontAtlas::Region& a, const FontAtlas::Region& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(GlyphCacheTest, LookupsKeepApartStylesAndSizes)
{
    auto font = OpenSans();
    ASSERT_TRUE(font);
    std::uint32_t a = font->GlyphOf(U'a', FontStyle::Normal);
    const AtlasGlyph* normal = font->Glyph(a, FontStyle::Normal, 20);
    const AtlasGlyph* bold = font->Glyph(a, FontStyle::Bold, 20);
    const AtlasGlyph* bigger = font->Glyph(a, FontStyle::Normal, 40);
    ASSERT_TRUE(normal && bold && bigger);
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
    const std::uint64_t generation = font->atlas().generation();
    // Large glyphs until the atlas is full and starts over.
    std::vector<FontAtlas::Region> sinceRestart;
    for (char32_t code = U'A'; code <= U'z' && sinceRestart.empty(); ++code) {
        for (int size = 300; size <= 500 && sinceRestart.empty(); size += 20) {
            const AtlasGlyph* big = font->Glyph(font->GlyphOf(code, FontStyle::Normal), FontStyle::Normal, size);
            if (big && font->atlas().generation() != generation)
                sinceRestart.push_back(big->region);
        }
    }
    ASSERT_FALSE(sinceRestart.empty()) << "the atlas never filled";
    const AtlasGlyph* again = font->Glyph(a, FontStyle::Normal, 20);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(Overlap(again->region, sinceRestart.front())) << "the glyph was drawn into the new atlas again";
    EXPECT_EQ(font->Glyph(a, FontStyle::Normal, 20), again);
}

} // namespace
