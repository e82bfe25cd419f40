/*
 * Checks text from markup parsing to the finished mesh: which characters count as tags, how lines
 * are measured, wrapped, cut and aligned, and how right-to-left and mixed text is ordered. The
 * layout tests feed a string and a settings object to a TextGenerator and read back its vertices,
 * characters and lines, which are indexed by character of the source string, tags included, with
 * four vertices per character. Later tests compare a reused generator or Text component with a
 * newly made one, so that state kept from an earlier text shows up as a difference. Expected
 * widths come from measuring in the same font, except for the small bitmap font, whose table gives
 * exact numbers.
 */
#include "UiTest.h"

#include "engine/core/Utf8.h"
#include "engine/ui/text/BidiLayout.h"
#include "engine/ui/text/BitmapFont.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

Font& Sans()
{
    Font* font = Font::Load("Fonts/DejaVuSans");
    EXPECT_NE(font, nullptr);
    return *font;
}

// With the pivot at (0, 0) the rectangle's lower left corner is the origin, so x runs from 0 to
// extents.x and the first line of top-aligned text starts at y = extents.y. The alignment tests
// rely on this. Tests that only measure a width pass extents of zero.
TextGenerationSettings Settings(glm::vec2 extents, TextAnchor alignment = TextAnchor::UpperLeft)
{
    TextGenerationSettings settings;
    settings.font = &Sans();
    settings.fontSize = 20;
    settings.extents = extents;
    settings.pivot = { 0, 0 };
    settings.alignment = alignment;
    return settings;
}

// A character's four vertices run top left, top right, bottom right, bottom left, so offsets 0 and
// 2 are opposite corners. The area is zero when the quad is collapsed in at least one direction,
// which is how the tests recognise a character that draws nothing.
float QuadArea(const std::vector<UIVertex>& vertices, std::size_t character)
{
    const glm::vec3& topLeft = vertices[character * 4].position;
    const glm::vec3& bottomRight = vertices[character * 4 + 2].position;
    return std::abs((bottomRight.x - topLeft.x) * (topLeft.y - bottomRight.y));
}

TEST(RichTextTest, TagsBecomeMarkupOnlyWhenTheyPair)
{
    struct Case {
        const char* text;
        const char* kinds; // t text, m markup, q quad placeholder
    };
    // There is one letter in kinds for each character of the text. In "a<b>b</b>" the a is t, the
    // three characters of the opening tag are mmm, the b is t and the closing tag is mmmm. A quad
    // tag has its q on the opening angle bracket and m on the rest.
    const Case cases[] = {
        { "a<b>b</b>", "tmmmtmmmm" }, { "<b>x", "tttt" },                       // never closed: plain text
        { "x</b>", "ttttt" },                     // never opened
        { "<b><i>x</b></i>", "tttmmmtttttmmmm" }, // crossed: the closing b meets an open i and stays text
        { "<size=12>x</size>", "mmmmmmmmmtmmmmmmm" }, { "<size=big>x</size>", "tttttttttttttttttt" },
        { "<color=#ff000080>x</color>", "mmmmmmmmmmmmmmmmmtmmmmmmmm" }, { "<color=nope>x</color>", "ttttttttttttttttttttt" },
        { "<quad size=10 />y", "qmmmmmmmmmmmmmmmt" }, { "<material=1>z</material>", "mmmmmmmmmmmmtmmmmmmmmmmm" },
        { "1 < 2 > 0", "ttttttttt" }, { "<B>x</b>", "mmmtmmmm" },                              // tag names in any case
        { "<COLOR=Red>x</Color>", "mmmmmmmmmmmtmmmmmmmm" }, { "<Quad Size=10 />y", "qmmmmmmmmmmmmmmmt" },
        { "<bb>x</bb>", "tttttttttt" },                          // a longer name is not a tag
        { "<color=#ff0000>é</color>", "mmmmmmmmmmmmmmmtmmmmmmmm" }, // indices count characters, not bytes
    };
    for (const Case& test : cases) {
        RichText rich;
        rich.Parse(test.text, CharacterStyle {}, true);
        std::string kinds;
        for (const auto& character : rich.characters())
            kinds.push_back(character.kind == RichText::Kind::Text ? 't' : character.kind == RichText::Kind::Markup ? 'm' : 'q');
        EXPECT_EQ(kinds, test.kinds) << test.text;
    }
}

// A number a tag cannot use (not finite, or a material past an int) leaves the tag as plain text.
TEST(RichTextTest, ATagWithANumberItCannotUseIsText)
{
    const char* const cases[] = { "<size=nan>x</size>", "<size=inf>x</size>", "<size=infinity>x</size>", "<material=nan>x</material>",
        "<material=3e9>x</material>", "<material=inf>x</material>", "<quad size=nan />", "<quad size=inf />",
        "<quad size=1 material=3e9 />", "<quad size=1 width=inf />", "<quad size=1 height=-nan />" };
    for (const char* text : cases) {
        RichText rich;
        rich.Parse(text, CharacterStyle {}, true);
        for (const auto& character : rich.characters())
            EXPECT_EQ(character.kind, RichText::Kind::Text) << text;
        // The one remaining style is the base style, so a refused tag must not leave an unused
        // entry behind.
        EXPECT_EQ(rich.styles().size(), 1u) << text;
        EXPECT_TRUE(rich.quads().empty()) << text;
    }
    // The counterpart with numbers that can be used, so that the cases above do not pass merely
    // because material and quad tags are refused altogether.
    RichText rich;
    rich.Parse("<material=2.5>x</material><quad size=8 material=3 />", CharacterStyle {}, true);
    ASSERT_EQ(rich.quads().size(), 1u);
    EXPECT_EQ(rich.quads()[0].material, 3);
    // The opening tag is 14 characters long, from index 0 to 13, so index 14 is the x it encloses.
    EXPECT_EQ(rich.styles()[rich.characters()[14].style].material, 2) << "a fraction is cut, as before";
}

TEST(RichTextTest, StylesNestAndRestore)
{
    RichText rich;
    CharacterStyle base;
    base.size = 10;
    rich.Parse("a<size=30><b>b</b>c</size>d<color=red>e</color>", base, true);
    // The check on the kind matters because the letters looked for also occur inside tags: the e
    // of "size" and the d of "red" come before or beside the real text. The first match of kind
    // Text wins, and a letter that is not found gives a default style.
    auto styleOf = [&](char32_t code) {
        for (const auto& character : rich.characters())
            if (character.code == code && character.kind == RichText::Kind::Text)
                return rich.styles()[character.style];
        return CharacterStyle {};
    };
    EXPECT_EQ(styleOf(U'a').size, 10);
    EXPECT_EQ(styleOf(U'b').size, 30);
    EXPECT_EQ(styleOf(U'b').fontStyle, FontStyle::Bold);
    // The closing b takes away the bold but leaves the size of the tag around it. Only after the
    // closing size tag does d fall back to the base size of 10.
    EXPECT_EQ(styleOf(U'c').fontStyle, FontStyle::Normal);
    EXPECT_EQ(styleOf(U'c').size, 30);
    EXPECT_EQ(styleOf(U'd').size, 10);
    ASSERT_TRUE(styleOf(U'e').color.has_value());
    EXPECT_EQ(*styleOf(U'e').color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(styleOf(U'd').color.has_value());
}

// A character names its style and its placeholder by a 16-bit index. A text that needs more than an
// index can name is refused as markup, as a bad tag is, and shows plain rather than in wrong styles.
TEST(RichTextTest, MoreStylesOrPlaceholdersThanAnIndexNamesLeaveTheTextPlain)
{
    // A 16-bit index names the values 0 to 65535. With the base style at 0, 65535 tags can still
    // have a style each, while placeholders have no base entry and can use the full 65536.
    constexpr std::size_t INDICES = 65536;
    enum class Markup { Sizes, Placeholders };
    struct Case {
        const char* name;
        Markup markup;
        std::size_t tags;
        bool kept;
    };
    const Case cases[] = {
        // The base style takes index 0.
        { "a size each, every index taken", Markup::Sizes, INDICES - 1, true },
        { "a size each, one too many", Markup::Sizes, INDICES, false },
        { "a placeholder each, every index taken", Markup::Placeholders, INDICES, true },
        { "a placeholder each, one too many", Markup::Placeholders, INDICES + 1, false },
    };
    CharacterStyle base;
    base.size = 0.5f; // no tag's size
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // The sizes run 1, 2, 3 and so on, so no two tags ask for the same style and the number of
        // styles grows with the number of tags.
        for (std::size_t i = 0; i < c.tags; ++i)
            text += c.markup == Markup::Sizes ? "<size=" + std::to_string(i + 1) + ">x</size>" : std::string("<quad size=2 />x");
        RichText rich;
        rich.Parse(text, base, true);
        const auto& characters = rich.characters();
        // The text is plain ASCII, so its byte count is also its character count. Stopping here on
        // a mismatch keeps the later checks from judging a wrong list.
        ASSERT_EQ(characters.size(), text.size());
        if (!c.kept) {
            EXPECT_TRUE(std::all_of(characters.begin(), characters.end(),
                [](const RichText::Character& character) { return character.kind == RichText::Kind::Text && character.style == 0; }));
            EXPECT_EQ(rich.styles().size(), 1u);
            EXPECT_TRUE(rich.quads().empty());
            continue;
        }
        // Each x in the size its tag gave, each placeholder its own.
        std::size_t seen = 0;
        // Mismatches are counted and checked once after the loop, because an expectation per
        // character could print tens of thousands of failures. The sizes can be compared exactly,
        // as a float holds whole numbers of this range without rounding.
        std::size_t wrong = 0;
        for (const auto& character : characters) {
            if (c.markup == Markup::Sizes && character.kind == RichText::Kind::Text) {
                wrong += rich.styles()[character.style].size != static_cast<float>(seen + 1);
                ++seen;
            } else if (c.markup == Markup::Placeholders && character.kind == RichText::Kind::Quad) {
                wrong += character.quad != seen;
                ++seen;
            }
        }
        EXPECT_EQ(seen, c.tags);
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(c.markup == Markup::Sizes ? rich.styles().size() : rich.quads().size(), c.markup == Markup::Sizes ? c.tags + 1 : c.tags);
    }
}

class TextLayoutTest : public UiTest { };

TEST_F(TextLayoutTest, FourVerticesPerCharacterMarkupIncluded)
{
    const char* texts[] = { "plain", "a <b>bold</b> move", "<color=#00ff00>é</color>ü\nnext", "<size=40>big</size> x", "" };
    for (const char* text : texts) {
        TextGenerator generator;
        // An empty text is a successful layout too, with no characters and no vertices. The
        // expected counts use Utf8::Length because é and ü take two bytes each but are one
        // character.
        ASSERT_TRUE(generator.Populate(text, Settings({ 1000, 1000 })));
        EXPECT_EQ(generator.vertices().size(), Utf8::Length(text) * 4) << text;
        EXPECT_EQ(generator.characters().size(), Utf8::Length(text)) << text;
    }
    // Markup characters take no area and no width; letters do.
    TextGenerator generator;
    generator.Populate("a<b>b</b>", Settings({ 1000, 1000 }));
    EXPECT_GT(QuadArea(generator.vertices(), 0), 0);
    // In "a<b>b</b>" the letters are characters 0 and 4. The opening tag fills 1 to 3 and the
    // closing tag 5 to 8.
    for (std::size_t markup : { 1u, 2u, 3u, 5u, 6u, 7u, 8u }) {
        EXPECT_EQ(QuadArea(generator.vertices(), markup), 0) << markup;
        EXPECT_EQ(generator.characters()[markup].charWidth, 0) << markup;
    }
    EXPECT_GT(QuadArea(generator.vertices(), 4), 0);
}

TEST_F(TextLayoutTest, QuadPlaceholderStandsOnTheBaselineAtItsFirstCharacter)
{
    TextGenerator generator;
    std::string text = "a<quad name=star size=20 width=1 />b";
    generator.Populate(text, Settings({ 1000, 1000 }));
    const auto& vertices = generator.vertices();
    ASSERT_EQ(vertices.size(), Utf8::Length(text) * 4);
    // The placeholder's quad belongs to the tag's opening angle bracket, the character right after
    // a. Vertex offset 3 is the bottom left corner and offset 1 the top right.
    std::size_t tag = 1;
    glm::vec3 bottomLeft = vertices[4 * tag + 3].position;
    glm::vec3 topRight = vertices[4 * tag + 1].position;
    // The square of 20 x 20 shows that width is a factor on the size: width=1 with size=20 is 20
    // units wide, not one.
    EXPECT_NEAR(topRight.x - bottomLeft.x, 20, 1e-3f);
    EXPECT_NEAR(topRight.y - bottomLeft.y, 20, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, generator.characters()[0].cursorPos.y, 1e-3f) << "on the baseline";
    EXPECT_NEAR(bottomLeft.x, generator.characters()[0].cursorPos.x + generator.characters()[0].charWidth, 1e-3f);
    EXPECT_EQ(vertices[4 * tag].color.a, 0) << "the placeholder itself is not drawn";
    // The rest of the tag takes no room: b follows the placeholder's width.
    EXPECT_NEAR(generator.characters()[text.size() - 1].cursorPos.x, bottomLeft.x + 20, 1e-3f);
}

TEST_F(TextLayoutTest, PreferredWidthIsTheSumOfAdvancesAndHeightCountsLines)
{
    TextGenerator generator;
    TextGenerationSettings settings = Settings({ 0, 0 });
    float hello = generator.GetPreferredWidth("Hello", settings);
    float world = generator.GetPreferredWidth("World", settings);
    float both = generator.GetPreferredWidth("HelloWorld", settings);
    EXPECT_GT(hello, 30);
    // Joining the words creates the pair "oW", which kerning may move closer together, hence the
    // wide tolerance.
    EXPECT_NEAR(both, hello + world, 2.0f) << "additive up to kerning";
    // Tags add no width of their own, and neither does a style that encloses no characters.
    EXPECT_NEAR(generator.GetPreferredWidth("<b></b>Hello<size=20></size>", settings), hello, 1e-3f);
    EXPECT_NEAR(generator.GetPreferredWidth("Hello\nHi", settings), hello, 1e-3f) << "the widest line";

    FontMetrics metrics = Sans().Metrics(FontStyle::Normal);
    // Lines wrap at the width given here, so it must be wide enough to keep "Hello" on one line.
    // The height of zero does not limit the measured height.
    settings.extents = { 1000, 0 };
    float oneLine = generator.GetPreferredHeight("Hello", settings);
    float twoLines = generator.GetPreferredHeight("Hello\nWorld", settings);
    // Font metrics are fractions of the font size, hence the factor 20. One line takes ascent plus
    // descent; a further line adds one lineHeight, so line spacing 2 makes that step lineHeight *
    // 20 * 2.
    EXPECT_NEAR(oneLine, (metrics.ascent + metrics.descent) * 20, 1e-3f);
    EXPECT_NEAR(twoLines - oneLine, metrics.lineHeight * 20, 1e-3f);
    settings.lineSpacing = 2;
    EXPECT_NEAR(generator.GetPreferredHeight("Hello\nWorld", settings) - oneLine, metrics.lineHeight * 40, 1e-3f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords)
{
    TextGenerator generator;
    TextGenerationSettings settings = Settings({ 0, 1000 });
    float word = generator.GetPreferredWidth("word", settings);
    // Two words and the blank between them fit into two and a half word widths, a third word does
    // not. It starts at index 4 + 1 + 4 + 1 = 10, which means the blank before it still belongs to
    // the first line.
    settings.extents.x = word * 2.5f;
    generator.Populate("word word word", settings);
    ASSERT_EQ(generator.lines().size(), 2u);
    EXPECT_EQ(generator.lines()[1].startCharIdx, 10) << "the third word moves down whole";

    // The text is about two words wide and a line holds 0.6 of one, so at least 2 / 0.6 = 3.3
    // lines are needed. Testing for three or more leaves the exact break points to the font.
    settings.extents.x = word * 0.6f;
    generator.Populate("wordword", settings);
    EXPECT_GE(generator.lines().size(), 3u) << "a word wider than the line is broken";

    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    generator.Populate("word word word", settings);
    EXPECT_EQ(generator.lines().size(), 1u);
}

TEST_F(TextLayoutTest, VerticalTruncationDropsLinesThatDoNotFit)
{
    TextGenerator generator;
    TextGenerationSettings settings = Settings({ 1000, 0 });
    float oneLine = generator.GetPreferredHeight("a", settings);
    // Half a line of spare height is too little for a second line. What remains is "ab" and its
    // line break, 3 characters or 12 vertices; with overflow all 8 characters come back.
    settings.extents.y = oneLine * 1.5f;
    generator.Populate("ab\ncd\nef", settings);
    EXPECT_EQ(generator.lines().size(), 1u);
    EXPECT_EQ(generator.vertices().size(), 3u * 4) << "the vertices of the first line and its line break";
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    generator.Populate("ab\ncd\nef", settings);
    EXPECT_EQ(generator.vertices().size(), 8u * 4);
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlockInTheRectangle)
{
    TextGenerator generator;
    TextGenerationSettings base = Settings({ 400, 200 });
    float width = generator.GetPreferredWidth("Hi", base);
    float height = generator.GetPreferredHeight("Hi", base);
    // The anchor values are read as rows of three: anchor % 3 is the column from left to right and
    // anchor / 3 the row from top to bottom. Anchor 5 is column 2 and row 1, so left is 400 -
    // width and top is 200 - (200 - height) / 2. Reordering the enum would break this.
    for (int anchor = 0; anchor <= 8; ++anchor) {
        TextGenerationSettings settings = Settings({ 400, 200 }, static_cast<TextAnchor>(anchor));
        generator.Populate("Hi", settings);
        float left = generator.characters()[0].cursorPos.x;
        float top = generator.lines()[0].topY;
        float expectedLeft = (400 - width) * (anchor % 3) * 0.5f;
        // The parentheses make anchor / 3 an integer division before the float factor comes in;
        // without them the row would turn into a fraction.
        float expectedTop = 200 - (200 - height) * (anchor / 3) * 0.5f;
        EXPECT_NEAR(left, expectedLeft, 1.0f) << "anchor " << anchor;
        EXPECT_NEAR(top, expectedTop, 1.0f) << "anchor " << anchor;
    }
}

TEST_F(TextLayoutTest, TextComponentReportsPreferredSizesAndRebuildsOnChange)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& element
        = MakeElement(canvas.transform(), "Label", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 300, 100 });
    auto& text = element.gameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("Hello <b>there</b>");
    UpdateUi();
    // The tags count as well, because each of their characters keeps its four collapsed vertices
    // in the mesh.
    EXPECT_EQ(text.Mesh().currentVertCount(), static_cast<int>(Utf8::Length(text.text())) * 4);
    EXPECT_GT(text.preferredWidth(), 50);
    text.SetText("Hi");
    // Setting the text only marks the mesh as out of date. The new vertex count of 2 * 4 can be
    // read after the next update.
    EXPECT_TRUE(text.IsVerticesDirty());
    UpdateUi();
    EXPECT_EQ(text.Mesh().currentVertCount(), 8);
}

TEST_F(TextLayoutTest, BitmapFontUsesItsCellsAndAdvances)
{
    // The advance of A is one more than its cell width, so a test can tell the distance between
    // characters (5) from the width of what is drawn (4). The picture is 8 x 8 pixels with four
    // bytes each.
    const char* table = R"({"cellWidth": 4, "cellHeight": 8, "lineHeight": 9, "baseline": 6,
        "glyphs": {"A": {"rect": [0, 0, 4, 8], "advance": 5}, "?": {"rect": [4, 0, 4, 8], "advance": 3}}})";
    auto font = BitmapFont::FromData("test_bitmap", table, 8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
    ASSERT_NE(font, nullptr);
    TextGenerationSettings settings;
    settings.font = font.get();
    // Equal to the cell height, so the scale is 1 and the table's numbers can be compared exactly
    // as layout units.
    settings.fontSize = 8;
    settings.extents = { 100, 100 };
    settings.pivot = { 0, 0 };
    TextGenerator generator;
    // The table has no z, so the third character goes the way of a missing glyph.
    generator.Populate("AAz", settings);
    ASSERT_EQ(generator.characters().size(), 3u);
    EXPECT_EQ(generator.characters()[1].cursorPos.x - generator.characters()[0].cursorPos.x, 5);
    EXPECT_EQ(generator.characters()[2].charWidth, 3) << "a missing glyph takes the advance of '?'";
    EXPECT_EQ(QuadArea(generator.vertices(), 2), 0) << "and draws nothing";
    // One picture pixel is one unit at the cell height; the cell's top is `baseline` above the baseline.
    const auto& vertices = generator.vertices();
    EXPECT_EQ(vertices[1].position.x - vertices[0].position.x, 4);
    EXPECT_EQ(vertices[0].position.y - generator.characters()[0].cursorPos.y, 6);
    // The first line reaches 6 above its baseline, the second baseline is 9 lower, and the cell
    // leaves 8 - 6 = 2 below it, 17 in total.
    EXPECT_EQ(generator.GetPreferredHeight("A\nA", settings), 6 + 9 + 2);

    // A table that cannot be parsed gives a null pointer as its result, which callers have to
    // check.
    EXPECT_EQ(BitmapFont::FromData("broken", "{", 1, 1, { 0, 0, 0, 0 }), nullptr);
}

TEST_F(TextLayoutTest, ThePixelFontOfTheAssetsLoads)
{
    Font* font = Font::Load("Fonts/pixel_font");
    if (!font)
        GTEST_SKIP() << "assets/Fonts/pixel_font is not generated yet";
    EXPECT_TRUE(font->IsBitmap());
    // Glyph 0 stands for a character the font does not have.
    EXPECT_NE(font->GlyphOf(U'A', FontStyle::Normal), 0u);
}

// Compares exactly, without a tolerance, since both generators should do the same arithmetic on
// the same input. The sizes are asserted before the loops because they index both sides. A failed
// ASSERT leaves this function only; the calling test goes on with its next step.
void ExpectSameLayout(const TextGenerator& actual, const TextGenerator& expected, const std::string& what)
{
    ASSERT_EQ(actual.vertices().size(), expected.vertices().size()) << what;
    for (std::size_t i = 0; i < actual.vertices().size(); ++i)
        ASSERT_EQ(actual.vertices()[i], expected.vertices()[i]) << what << ", vertex " << i;
    ASSERT_EQ(actual.characters().size(), expected.characters().size()) << what;
    for (std::size_t i = 0; i < actual.characters().size(); ++i) {
        EXPECT_EQ(actual.characters()[i].cursorPos, expected.characters()[i].cursorPos) << what << ", character " << i;
        EXPECT_EQ(actual.characters()[i].charWidth, expected.characters()[i].charWidth) << what << ", character " << i;
    }
    ASSERT_EQ(actual.lines().size(), expected.lines().size()) << what;
    for (std::size_t i = 0; i < actual.lines().size(); ++i) {
        EXPECT_EQ(actual.lines()[i].startCharIdx, expected.lines()[i].startCharIdx) << what << ", line " << i;
        EXPECT_EQ(actual.lines()[i].topY, expected.lines()[i].topY) << what << ", line " << i;
        EXPECT_EQ(actual.lines()[i].height, expected.lines()[i].height) << what << ", line " << i;
    }
    EXPECT_EQ(actual.characterCountVisible(), expected.characterCountVisible()) << what;
}

// The caller owns the font, while settings and Text components are handed a raw pointer to it. It
// therefore has to stay alive for as long as they use it, which the tests ensure by holding it in
// a local variable from the start.
std::unique_ptr<BitmapFont> TestBitmapFont()
{
    const char* table = R"({"cellWidth": 4, "cellHeight": 8, "lineHeight": 9, "baseline": 6,
        "glyphs": {"A": {"rect": [0, 0, 4, 8], "advance": 5}, "?": {"rect": [4, 0, 4, 8], "advance": 3}}})";
    return BitmapFont::FromData("test_bitmap", table, 8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
}

// A generator keeps the shaping of its last text; a layout after any change must be the one a new
// generator makes, in either direction.
TEST_F(TextLayoutTest, ALayoutAfterAChangeIsTheLayoutOfAFreshGenerator)
{
    auto bitmap = TestBitmapFont();
    ASSERT_NE(bitmap, nullptr);
    // Three lines, of which two fit: truncation, wrapping and kerning all take part.
    const std::string baseText = "Kerning AV <b>To</b> and <size=30>Wa</size>\nsecond line that wraps at the edge";
    TextGenerationSettings base = Settings({ 260, 60 });
    struct Change {
        const char* what;
        std::function<void(std::string&, TextGenerationSettings&)> apply;
    };
    // A case changes a single input, so a failure names the one that was not noticed. The text
    // case replaces the V at index 9 with a W: with the length unchanged, a comparison by length
    // alone would miss it.
    const Change changes[] = {
        { "text of the same length", [](std::string& text, TextGenerationSettings&) { text[9] = 'W'; } },
        { "font", [&](std::string&, TextGenerationSettings& settings) { settings.font = bitmap.get(); } },
        { "size", [](std::string&, TextGenerationSettings& settings) { settings.fontSize = 24; } },
        { "style", [](std::string&, TextGenerationSettings& settings) { settings.fontStyle = FontStyle::Bold; } },
        { "rich text off", [](std::string&, TextGenerationSettings& settings) { settings.richText = false; } },
        { "line spacing", [](std::string&, TextGenerationSettings& settings) { settings.lineSpacing = 0.5f; } },
        { "alignment", [](std::string&, TextGenerationSettings& settings) { settings.alignment = TextAnchor::MiddleCenter; } },
        { "horizontal overflow",
            [](std::string&, TextGenerationSettings& settings) { settings.horizontalOverflow = HorizontalWrapMode::Overflow; } },
        { "vertical overflow",
            [](std::string&, TextGenerationSettings& settings) { settings.verticalOverflow = VerticalWrapMode::Overflow; } },
        { "rect width", [](std::string&, TextGenerationSettings& settings) { settings.extents.x = 120; } },
        { "scale factor", [](std::string&, TextGenerationSettings& settings) { settings.scaleFactor = 1.5f; } },
        { "colour", [](std::string&, TextGenerationSettings& settings) { settings.color = { 1, 0, 0, 1 }; } },
        { "direction", [](std::string&, TextGenerationSettings& settings) { settings.direction = TextDirection::RightToLeft; } },
    };
    for (const Change& change : changes) {
        // Copies, so that a change does not carry over into the next case.
        std::string changedText = baseText;
        TextGenerationSettings changed = base;
        change.apply(changedText, changed);
        TextGenerator freshBase;
        freshBase.Populate(baseText, base);
        TextGenerator freshChanged;
        freshChanged.Populate(changedText, changed);
        // Without a visible difference the comparisons below would also pass for a generator that
        // ignores the change, so such a case stops the test.
        ASSERT_FALSE(freshChanged.vertices() == freshBase.vertices()) << change.what << " must change the layout";

        // This generator goes from base to changed, back to base, and to base again after
        // measuring with the changed settings. Its results are held against generators that have
        // laid out one text only and so have nothing to carry over.
        TextGenerator reused;
        reused.Populate(baseText, base);
        reused.Populate(changedText, changed);
        ExpectSameLayout(reused, freshChanged, std::string(change.what) + ", changed");
        reused.Populate(baseText, base);
        ExpectSameLayout(reused, freshBase, std::string(change.what) + ", changed back");
        // Measuring with the other settings in between leaves the next layout alone.
        reused.GetPreferredHeight(changedText, changed);
        reused.Populate(baseText, base);
        ExpectSameLayout(reused, freshBase, std::string(change.what) + ", after measuring");
    }
}

// The component's mesh and sizes after a property change are those of a text made with the new
// properties.
TEST_F(TextLayoutTest, TextFollowsEveryPropertyChange)
{
    auto bitmap = TestBitmapFont();
    ASSERT_NE(bitmap, nullptr);
    Canvas& canvas = MakeCanvas();
    // Makes a label with the same rectangle, font size and text on each call, so two labels differ
    // only by the change applied to them and by when it was applied.
    auto makeText = [&](const std::string& name) -> Text& {
        RectTransform& element
            = MakeElement(canvas.transform(), name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 260, 60 });
        auto& text = element.gameObject().AddComponent<Text>();
        text.SetFontSize(20);
        text.SetText("Kerning AV <b>To</b> and <size=30>Wa</size>\nsecond line that wraps at the edge");
        return text;
    };
    struct Change {
        const char* what;
        std::function<void(Text&)> apply;
    };
    const Change changes[] = {
        { "text", [](Text& text) { text.SetText("Kerning AW <b>To</b> and <size=30>Wa</size>\nsecond line that wraps at the edge"); } },
        { "font", [&](Text& text) { text.SetFont(bitmap.get()); } },
        { "size", [](Text& text) { text.SetFontSize(24); } },
        { "style", [](Text& text) { text.SetFontStyle(FontStyle::Italic); } },
        { "rich text off", [](Text& text) { text.SetSupportRichText(false); } },
        { "line spacing", [](Text& text) { text.SetLineSpacing(0.5f); } },
        { "alignment", [](Text& text) { text.SetAlignment(TextAnchor::LowerRight); } },
        { "horizontal overflow", [](Text& text) { text.SetHorizontalOverflow(HorizontalWrapMode::Overflow); } },
        { "vertical overflow", [](Text& text) { text.SetVerticalOverflow(VerticalWrapMode::Overflow); } },
        { "rect width", [](Text& text) { text.rectTransform().SetSizeDelta({ 120, 60 }); } },
        { "colour", [](Text& text) { text.SetColor({ 0, 1, 0, 1 }); } },
        { "direction", [](Text& text) { text.SetDirection(TextDirection::RightToLeft); } },
    };
    for (const Change& change : changes) {
        Text& text = makeText(std::string("Changed ") + change.what);
        UpdateUi();
        // A copy, because the mesh is rebuilt by the update that follows the change.
        const std::vector<UIVertex> before = text.Mesh().Vertices();
        // Measured before the change and with the results dropped, so that a size remembered from
        // here would turn up as a wrong value in the comparison at the end.
        text.preferredWidth();
        text.preferredHeight();
        change.apply(text);
        UpdateUi();
        Text& fresh = makeText(std::string("Fresh ") + change.what);
        // The fresh label gets the change before its first update, whereas the other one has
        // already been built and measured with the old property.
        change.apply(fresh);
        UpdateUi();
        ASSERT_FALSE(fresh.Mesh().Vertices() == before) << change.what << " must change the mesh";
        EXPECT_TRUE(text.Mesh().Vertices() == fresh.Mesh().Vertices()) << change.what;
        EXPECT_EQ(text.preferredWidth(), fresh.preferredWidth()) << change.what;
        EXPECT_EQ(text.preferredHeight(), fresh.preferredHeight()) << change.what;
    }
}

// Right-to-left texts: four Arabic words in reading order, "marhaban bika fi luebati" (hello, you,
// in, game), 5 + 1 + 2 + 1 + 2 + 1 + 4 characters.
const std::string ARABIC = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83 \xD9\x81\xD9\x8A \xD9\x84\xD8\xB9\xD8\xA8\xD8\xA9";

// Differs from Settings() in its direction and in the default alignment, which is the right edge
// here.
TextGenerationSettings RightToLeft(glm::vec2 extents, TextAnchor alignment = TextAnchor::UpperRight)
{
    TextGenerationSettings settings = Settings(extents, alignment);
    settings.direction = TextDirection::RightToLeft;
    return settings;
}

// The characters of [start, end) that take room, as they stand from left to right.
std::vector<int> LeftToRight(const TextGenerator& generator, int start, int end)
{
    // Tags, isolate marks and other characters without width drop out, so the result lists just
    // what a reader passes over. The values are indices into the source string: for two Arabic
    // letters at 0 and 1 the result is 1, 0, as the first letter stands on the right.
    std::vector<int> drawn;
    for (int k = start; k < end; ++k)
        if (generator.characters()[static_cast<std::size_t>(k)].charWidth > 0)
            drawn.push_back(k);
    std::sort(drawn.begin(), drawn.end(), [&](int a, int b) {
        return generator.characters()[static_cast<std::size_t>(a)].cursorPos.x
            < generator.characters()[static_cast<std::size_t>(b)].cursorPos.x;
    });
    return drawn;
}

std::vector<int> Descending(std::vector<int> indices)
{
    // A line read purely from the right has its string indices falling from left to right, so it
    // equals its own descending order.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    return indices;
}

// A wrapped right-to-left text is broken in reading order: its first words on the top line, each
// line read from the right, the lines in their order, flush with the right edge however the line's
// closing blank falls.
TEST_F(TextLayoutTest, WrappedRightToLeftLinesKeepTheirReadingOrder)
{
    TextGenerator generator;
    // The width of the first two words and the blank between them. The cases add 4 units to it,
    // enough for rounding but too little for the third word.
    const float firstTwo = generator.GetPreferredWidth("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD9\x83", RightToLeft({ 0, 0 }));
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::vector<int> lineStarts;
    };
    // Line starts count characters of the source. Two words with their blanks take 5 + 1 + 2 + 1 =
    // 9. In the markup case the first word is bold and wider, so it fills the line alone, and the
    // next one starts at 3 + 5 + 4 + 1 = 13.
    const Case cases[] = {
        { "two words a line", ARABIC, firstTwo + 4, { 0, 9 } },
        { "one line", ARABIC, 1000, { 0 } },
        { "a line break", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\n\xD8\xA8\xD9\x83", 1000, { 0, 6 } },
        { "markup inside", "<b>\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7</b> \xD8\xA8\xD9\x83 \xD9\x81\xD9\x8A", firstTwo + 4, { 0, 13 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TextGenerationSettings settings = RightToLeft({ test.width, 1000 });
        ASSERT_TRUE(generator.Populate(test.text, settings));
        const auto& lines = generator.lines();
        ASSERT_EQ(lines.size(), test.lineStarts.size());
        const int count = generator.characterCount();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].startCharIdx, test.lineStarts[i]) << "line " << i;
            // A line stores only its start, so it ends where the next one begins, or at the end of
            // the text for the last line.
            const int end = i + 1 < lines.size() ? lines[i + 1].startCharIdx : count;
            std::vector<int> drawn = LeftToRight(generator, lines[i].startCharIdx, end);
            ASSERT_FALSE(drawn.empty()) << "line " << i;
            EXPECT_EQ(drawn, Descending(drawn)) << "line " << i << " reads from the right";
            // The list runs from left to right, so its last entry is the rightmost character, the
            // one read first. Its right side has to touch the edge of the rectangle.
            const CharacterInfo& first = generator.characters()[static_cast<std::size_t>(drawn.back())];
            EXPECT_NEAR(first.cursorPos.x + first.charWidth, test.width, 1.0f) << "line " << i << " ends at the right edge";
            if (i > 0) {
                // The y axis points up, so a later line has the smaller y.
                EXPECT_LT(first.cursorPos.y, generator.characters()[static_cast<std::size_t>(lines[i - 1].startCharIdx)].cursorPos.y)
                    << "line " << i << " is below the one before";
            }
        }
        // Four vertices a character still, in string order.
        EXPECT_EQ(generator.vertices().size(), Utf8::Length(test.text) * 4);
    }
}

// A mark (a shadda, a tanween) draws a glyph of its own over its letter, and its letter keeps its
// own: "shaghghil" (turn on), "marhaban" (hello), "muraqqatan" (spotted), as the term table writes them.
TEST_F(TextLayoutTest, AMarkDrawsOverItsOwnLetterAndTheLetterKeepsItsGlyph)
{
    struct Case {
        std::u32string text;
        std::size_t mark;
    };
    // The index names the mark to check. A mark follows its letter in the string, so in the first
    // case the shadda at 2 belongs to the letter at 1. The third text holds two marks, of which
    // the one at 3 is checked.
    const Case cases[] = {
        { U"\u0634\u063A\u0651\u0644", 2 },
        { U"\u0645\u0631\u062D\u0628\u064B\u0627", 4 },
        { U"\u0645\u0631\u0642\u0651\u0637\u064B\u0627", 3 },
    };
    TextGenerator generator;
    for (const Case& test : cases) {
        const std::string text = Utf8::Encode(test.text);
        SCOPED_TRACE(text);
        ASSERT_TRUE(generator.Populate(text, RightToLeft({ 1000, 100 })));
        const auto& vertices = generator.vertices();
        ASSERT_EQ(vertices.size(), test.text.size() * 4);
        auto left = [&](std::size_t character) { return vertices[character * 4].position.x; };
        auto right = [&](std::size_t character) { return vertices[character * 4 + 2].position.x; };
        // A left side smaller than the right side means a quad with width, so this covers marks
        // and letters alike: neither may be merged into the other.
        for (std::size_t character = 0; character < test.text.size(); ++character)
            EXPECT_LT(left(character), right(character)) << "character " << character << " draws";
        // The mark's middle stands over its letter, the one before it in the reading order.
        const float middle = (left(test.mark) + right(test.mark)) / 2;
        const std::size_t letter = test.mark - 1;
        EXPECT_GT(middle, left(letter));
        EXPECT_LT(middle, right(letter));
    }
}

// Inside a right-to-left line, words and numbers of left-to-right text read left to right where
// they stand in the sentence; brackets turn to face their words; Arabic letters join; lam and alef
// become one glyph, drawn by lam, whose room they share.
TEST_F(TextLayoutTest, RightToLeftLinesKeepNumbersAndLatinWordsLeftToRight)
{
    TextGenerator generator;
    // "bika Zof 25 (fi)": Arabic word, Latin word, number, Arabic word in brackets.
    const std::string text = "\xD8\xA8\xD9\x83 Zof 25 (\xD9\x81\xD9\x8A)";
    ASSERT_TRUE(generator.Populate(text, RightToLeft({ 1000, 100 })));
    // The string's indices are 0 and 1 for the first word, 3 to 5 for "Zof", 7 and 8 for "25", and
    // 10 to 13 for the bracketed word, with blanks at 2, 6 and 9. The blank at 6 lies inside the
    // left-to-right run, so 3 to 8 rise while the rest falls.
    const std::vector<int> drawn = LeftToRight(generator, 0, generator.characterCount());
    // Left to right: the bracketed word read from the right, then "Zof 25" as it reads, then the first
    // word; blanks between them.
    EXPECT_EQ(drawn, (std::vector<int> { 13, 12, 11, 10, 9, 3, 4, 5, 6, 7, 8, 2, 1, 0 }));

    // Joined forms are narrower than letters standing alone, and lam-alef draws one glyph.
    const std::string lamAlef = "\xD9\x84\xD8\xA7";
    ASSERT_TRUE(generator.Populate(lamAlef, RightToLeft({ 1000, 100 })));
    const float lam = generator.characters()[0].charWidth;
    const float alef = generator.characters()[1].charWidth;
    EXPECT_GT(lam, 0);
    EXPECT_FLOAT_EQ(lam, alef) << "the two share the ligature's room, so that a caret stops inside it";
    // Two characters but one visible, because the count follows the glyphs drawn and not the
    // characters that take room.
    EXPECT_EQ(generator.characterCountVisible(), 1);
    EXPECT_GT(QuadArea(generator.vertices(), 0), 0) << "lam draws the ligature";
    EXPECT_EQ(QuadArea(generator.vertices(), 1), 0) << "alef draws nothing";
    // "luebati" (game), four letters: joined, narrower than the letters laid out one by one.
    const std::u32string word = U"\u0644\u0639\u0628\u0629";
    // Measured one letter at a time, so that no letter has a neighbour to join with. The sum must
    // exceed the joined word by more than one unit, which keeps rounding from deciding the result.
    float alone = 0;
    for (char32_t letter : word)
        alone += generator.GetPreferredWidth(Utf8::Encode(std::u32string(1, letter)), RightToLeft({ 0, 0 }));
    EXPECT_LT(generator.GetPreferredWidth(Utf8::Encode(word), RightToLeft({ 0, 0 })), alone - 1) << "joined letters";
}

// A text from outside put into a sentence is held between a first-strong isolate (U+2068) and its
// pop (U+2069): the two marks draw nothing and take no room, in a plain and a bitmap font and either
// direction, and what they hold reads in its own direction as one piece, a closing ellipsis on its own
// side (left of an Arabic name in a left-to-right line, right of a Latin one in a right-to-left line).
TEST_F(TextLayoutTest, IsolateMarksDrawNothingTakeNoRoomAndHoldTheirTextApart)
{
    auto bitmap = TestBitmapFont();
    ASSERT_NE(bitmap, nullptr);
    // The literal is split because A is a hexadecimal digit: written directly after \xA8 or \xA9
    // it would be read as part of the escape. Adjacent literals are joined only after their
    // escapes have been read.
    const std::string isolated = "A\xE2\x81\xA8"
                                 "A\xE2\x81\xA9"
                                 "A"; // A, isolate, A, pop, A
    TextGenerator generator;
    // The cast gives both entries the type Font*, without which the list would have no common
    // element type.
    for (Font* font : { &Sans(), static_cast<Font*>(bitmap.get()) }) {
        for (TextDirection direction : { TextDirection::LeftToRight, TextDirection::RightToLeft }) {
            SCOPED_TRACE(
                std::string(font->IsBitmap() ? "bitmap" : "plain") + (direction == TextDirection::RightToLeft ? ", right to left" : ""));
            TextGenerationSettings settings
                = direction == TextDirection::RightToLeft ? RightToLeft({ 1000, 100 }) : Settings({ 1000, 100 });
            settings.font = font;
            const float plain = generator.GetPreferredWidth("AAA", settings);
            EXPECT_GT(plain, 0);
            // Exact equality is a strong check for the bitmap font, where a missing glyph takes
            // the 3-unit advance of '?'. Its table does not list the marks, so they must not be
            // treated as missing glyphs.
            EXPECT_EQ(generator.GetPreferredWidth(isolated, settings), plain);
            ASSERT_TRUE(generator.Populate(isolated, settings));
            ASSERT_EQ(generator.characters().size(), 5u);
            EXPECT_EQ(generator.characterCountVisible(), 3);
            for (std::size_t mark : { 1u, 3u }) {
                EXPECT_EQ(generator.characters()[mark].charWidth, 0) << "mark " << mark;
                EXPECT_EQ(QuadArea(generator.vertices(), mark), 0) << "mark " << mark;
            }
        }
    }

    // "A bk...!" with "bk..." isolated, and "b A...!" with "A..." isolated.
    struct Case {
        const char* what;
        std::string text;
        TextGenerationSettings settings;
        std::vector<int> drawn;
    };
    const std::string isolate = "\xE2\x81\xA8";
    const std::string pop = "\xE2\x81\xA9";
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string ba = "\xD8\xA8";
    const std::string kaf = "\xD9\x83";
    // In the first text the isolate is character 2 and the pop 6, and neither appears in the
    // result for lack of width. The held letters 3 and 4 with the ellipsis 5 read from the right,
    // giving 5, 4, 3. Without the marks the ellipsis, now 4, goes with the sentence and lands
    // right of the word.
    const Case cases[] = {
        { "an Arabic name in a left-to-right line", "A " + isolate + ba + kaf + ellipsis + pop + "!", Settings({ 1000, 100 }),
            { 0, 1, 5, 4, 3, 7 } },
        { "without the marks the ellipsis takes the line's side", "A " + ba + kaf + ellipsis + "!", Settings({ 1000, 100 }),
            { 0, 1, 3, 2, 4, 5 } },
        { "a Latin name in a right-to-left line", ba + " " + isolate + "A" + ellipsis + pop + "!", RightToLeft({ 1000, 100 }),
            { 6, 3, 4, 1, 0 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(generator.Populate(test.text, test.settings));
        EXPECT_EQ(LeftToRight(generator, 0, generator.characterCount()), test.drawn);
    }
}

// The direction a text of the player's own reads in is that of its first letter.
TEST(BidiLayoutTest, ATextFromOutsideReadsInTheDirectionOfItsFirstLetter)
{
    // A text without letters, such as "2025", falls back to left to right. Digits and brackets are
    // passed over, so "12 " before an Arabic word does not decide, and a letter outside ASCII such
    // as É counts like other Latin letters.
    const std::pair<const char*, TextDirection> cases[] = {
        { "Zoe", TextDirection::LeftToRight },
        { "\xD8\xB9\xD9\x84\xD9\x8A", TextDirection::RightToLeft },          // Ali
        { "12 \xD8\xB9\xD9\x84\xD9\x8A", TextDirection::RightToLeft },       // digits take no side
        { "(\xD7\xA9\xD7\x9C)", TextDirection::RightToLeft },                  // Hebrew in brackets
        { "Zoe \xD8\xB9\xD9\x84\xD9\x8A", TextDirection::LeftToRight },      // the first letter decides
        { "\xC3\x89lodie", TextDirection::LeftToRight },
        { "2025", TextDirection::LeftToRight },
        { "", TextDirection::LeftToRight },
    };
    for (const auto& [text, direction] : cases)
        EXPECT_EQ(OutsideTextDirection(text), direction) << text;
}

// A left-to-right text keeps its Latin words and numbers in their order, and an Arabic word in it
// (a name in an English sentence) reads from the right, joined as in a right-to-left text.
TEST_F(TextLayoutTest, AnArabicWordInALeftToRightTextReadsFromTheRightJoined)
{
    TextGenerator generator;
    // "Zof bika ok".
    const std::string text = "Zof \xD8\xA8\xD9\x83 ok";
    ASSERT_TRUE(generator.Populate(text, Settings({ 1000, 100 })));
    // The Arabic word is at 4 and 5, and these two alone change places. The blanks at 3 and 6 keep
    // their positions in the line.
    EXPECT_EQ(LeftToRight(generator, 0, generator.characterCount()), (std::vector<int> { 0, 1, 2, 3, 5, 4, 6, 7, 8 }));
    EXPECT_FALSE(generator.ReadsRightToLeft(0));
    // The direction is asked for by character index and can differ within a line: character 4 is
    // in the Arabic word, 0 and 7 are in the Latin ones.
    EXPECT_TRUE(generator.ReadsRightToLeft(4));
    EXPECT_FALSE(generator.ReadsRightToLeft(7));
    const CharacterInfo& first = generator.characters()[0];
    EXPECT_NEAR(first.cursorPos.x, 0, 0.5f) << "flush left as aligned";

    const std::string word = "\xD9\x84\xD8\xB9\xD8\xA8\xD8\xA9";
    // Joined letters are narrower than separate ones, so equal widths in both directions mean that
    // joining does not depend on the direction of the text as a whole.
    EXPECT_FLOAT_EQ(generator.GetPreferredWidth(word, Settings({ 0, 0 })), generator.GetPreferredWidth(word, RightToLeft({ 0, 0 })))
        << "joined as in a right-to-left text";
    // A text of Latin letters only keeps the plain layout.
    ASSERT_TRUE(generator.Populate("Zof 25", Settings({ 1000, 100 })));
    EXPECT_EQ(LeftToRight(generator, 0, generator.characterCount()), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_FALSE(generator.ReadsRightToLeft(0));
}

} // namespace
