// The inline-icon text (output text, reveal steps, shake ranges, links) and the character hider, on
// real text meshes.
#include "engine/core/Utf8.h"
#include "engine/ui/text/Text.h"
#include "hud/RegisterHudTypes.h"
#include "hud/text/DynamicText.h"
#include "hud/text/TextView.h"
#include "hud/text/TextViewLink.h"
#include "hud/text/UITextCharacterHider.h"
#include "tests/engine/ui/UiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::UIVertex;

// A quad of no area: its four corners at one point.
bool Collapsed(const std::vector<UIVertex>& vertices, int character)
{
    // Each character owns four vertices in a row: character 2 has 8 to 11. The caller must pass a
    // character that the mesh really holds, since nothing here checks the range.
    const auto first = static_cast<std::size_t>(character * 4);
    for (std::size_t v = first + 1; v < first + 4; ++v) {
        if (vertices[v].position != vertices[first].position)
            return false;
    }
    return true;
}

// Puts text components on a real canvas, so that the tests can read hidden and shown characters
// from the finished mesh.
class TextHelpersTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterHudTypes();
    }

    // Each call makes a canvas of its own with a centred element of 600 by 200. T has to be a
    // component with SetText, and the reference is good only as long as its game object.
    template<typename T> T& MakeText(const std::string& text)
    {
        engine::ui::Canvas& canvas = MakeCanvas();
        engine::ui::RectTransform& element
            = MakeElement(canvas.transform(), "Text", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 600, 200 });
        auto& component = element.gameObject().AddComponent<T>();
        component.SetText(text);
        return component;
    }
};

} // namespace

TEST_F(TextHelpersTest, DynamicTextOutputRevealStepsAndShakeRanges)
{
    // Entry n of the steps is the index in the output reached after n steps, with -1 for nothing
    // shown. Shake ranges count characters of the output and include both ends: "abc" is 0 to 2.
    struct Case {
        std::string raw;
        std::string output;
        std::vector<int> steps;
        std::vector<DynamicText::ShakeRange> shakes;
    };
    const std::string quad = "<quad name={star} size=14 width=1 />";
    // The index of the b behind the icon: one a plus the 36 characters of the quad tag make 37.
    const int b = 1 + static_cast<int>(quad.size());
    // A tag or icon takes a step of its own, which lands on the index just behind it. In
    // "<b>ab</b>" the opening tag gives 3, a gives 3, b gives 4 and the closing tag 9, one past
    // the end. An amount of 1.5, or a line break inside the tag, leaves no shake range, yet the
    // shake tags still vanish from the output.
    const Case cases[] = {
        { "<shake>abc</shake>", "abc", { -1, 0, 1, 2 }, { { 0, 2, 0.4f } } },
        { "<shake=3>abc</shake>", "abc", { -1, 0, 1, 2 }, { { 0, 2, 3.0f } } },
        { "<shake=1.5>abc</shake>", "abc", { -1, 0, 1, 2 }, {} },
        { "<shake>a\nb</shake>", "a\nb", { -1, 0, 1, 2 }, {} },
        { "x <shake>ab</shake>", "x ab", { -1, 0, 1, 2, 3 }, { { 2, 3, 0.4f } } },
        { "a{star}b", "a" + quad + "b", { -1, 0, b, b }, {} },
        { "<b>ab</b>", "<b>ab</b>", { -1, 3, 3, 4, 9 }, {} },
    };
    for (const Case& test : cases) {
        RestartRuntime();
        RegisterHudTypes();
        auto& text = MakeText<DynamicText>(test.raw);
        EXPECT_EQ(text.OutputText(), test.output) << test.raw;
        EXPECT_EQ(text.TrueVisibleCharacters(), test.steps) << test.raw;
        // The leading -1 is the state before the first step, so it is not counted in the length.
        EXPECT_EQ(text.Length(), static_cast<int>(test.steps.size()) - 1) << test.raw;
        EXPECT_EQ(text.VisibleCharCount(), text.Length()) << "setting the text shows all of it: " << test.raw;
        // Stops here when the sizes differ, as the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(text.ShakeRanges().size(), test.shakes.size()) << test.raw;
        for (std::size_t i = 0; i < test.shakes.size(); ++i) {
            EXPECT_EQ(text.ShakeRanges()[i].start, test.shakes[i].start) << test.raw;
            EXPECT_EQ(text.ShakeRanges()[i].end, test.shakes[i].end) << test.raw;
            EXPECT_FLOAT_EQ(text.ShakeRanges()[i].amount, test.shakes[i].amount) << test.raw;
        }
    }
}

TEST_F(TextHelpersTest, AnIconKeyGetsALinkThatCarriesACopyOfItsTemplate)
{
    ASSERT_NE(TextView::FindView("{star}"), nullptr) << "the packaged star template";
    auto& text = MakeText<DynamicText>("a{star}b");
    UpdateUi();
    ASSERT_EQ(text.Links().size(), 1u);
    TextViewLink* link = text.Links()[0].Get();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Key(), "{star}");
    // The icon is character 1, so its vertices are 4 to 7, and the link keeps the last of them.
    EXPECT_EQ(link->VertIndex(), 4 * 1 + 3);
    EXPECT_EQ(link->gameObject().Name(), "partner");
    const std::vector<UIVertex>& vertices = text.Mesh().Vertices();
    EXPECT_TRUE(Collapsed(vertices, 1)) << "the placeholder itself is hidden";
    EXPECT_FALSE(Collapsed(vertices, 0));
    // Over the placeholder: half the link's size right of its left edge, below its top.
    EXPECT_NEAR(link->Position().x, vertices[4].position.x + 7.0f, 0.01f);
    EXPECT_LT(link->Position().y, vertices[4].position.y + 7.0f);

    Frame();
    // Looked up afresh after the frame instead of trusting the earlier pointer, as the list may
    // have changed. An empty list gives null, which the assertion reports.
    TextViewLink* live = text.Links().empty() ? nullptr : text.Links()[0].Get();
    ASSERT_NE(live, nullptr);
    Frame();
    EXPECT_NE(live->View(), nullptr) << "the link made its icon copy";
}

TEST_F(TextHelpersTest, NoStepsShownHidesEveryCharacterAndMakesNoLinks)
{
    auto& text = MakeText<DynamicText>("a{star}b <shake>cd</shake>");
    text.SetVisibleCharCount(0);
    // A count of 0 picks the first entry of the steps, the -1 that stands for no character.
    EXPECT_EQ(text.TrueVisibleCharCount(), -1);
    UpdateUi();
    EXPECT_TRUE(text.Links().empty());
    const int characters = text.Mesh().currentVertCount() / 4;
    // Without any characters the loop below would check nothing and still pass.
    ASSERT_GT(characters, 0);
    for (int c = 0; c < characters; ++c)
        EXPECT_TRUE(Collapsed(text.Mesh().Vertices(), c)) << c;

    text.SetVisibleCharCount(1);
    text.SetVerticesDirty(); // the mesh follows at the text's next rebuild
    UpdateUi();
    EXPECT_FALSE(Collapsed(text.Mesh().Vertices(), 0)) << "step 1 shows the a";
    EXPECT_TRUE(text.Links().empty()) << "the icon is the next step";
}

TEST_F(TextHelpersTest, TheHiderCountsOnlyCharactersThatTakeRoom)
{
    // The string has 11 characters: a and b at 0 and 1, the opening tag at 2 to 4, c at 5, the
    // closing tag at 6 to 9 and d at 10.
    auto& text = MakeText<engine::ui::Text>("ab<b>c</b>d");
    auto& hider = text.gameObject().AddComponent<UITextCharacterHider>();
    UpdateUi();
    const int total = hider.TotalVisibleCharacterCount();
    EXPECT_EQ(total, 4) << "a, b, c and d; the tags take no room";
    // Turns an index in the string into one among the visible characters, both counted from zero:
    // 5 becomes 2, since only a and b come before the c.
    EXPECT_EQ(hider.GetTrueCharacterIndexAtIndex(5), 2) << "the c is the third visible character";

    struct Case {
        int count;
        std::vector<bool> hidden; // per character of the string
    };
    // Characters are hidden from the first one beyond the count. With 2 the tag behind the b goes
    // too; with 3 everything up to the c at index 5 stays, the opening tag included, and the
    // closing tag and d are hidden.
    const Case cases[] = {
        { 0, std::vector<bool>(11, true) },
        { 2, { false, false, true, true, true, true, true, true, true, true, true } },
        { 3, { false, false, false, false, false, false, true, true, true, true, true } },
        { total, std::vector<bool>(11, false) },
    };
    for (const Case& test : cases) {
        hider.SetCount(test.count);
        UpdateUi();
        const std::vector<UIVertex>& vertices = text.Mesh().Vertices();
        // Tags have quads as well, so 11 characters make 44 vertices; this also keeps the indexing
        // below in range.
        ASSERT_EQ(vertices.size(), 44u);
        for (int c = 0; c < 11; ++c) {
            // A quad of no area is not proof enough, because a tag takes no room even when it is
            // not hidden. The hider puts all four corners at the origin, and that is what is
            // tested.
            const bool atOrigin = vertices[static_cast<std::size_t>(c * 4)].position == glm::vec3(0) && Collapsed(vertices, c);
            EXPECT_EQ(atOrigin, test.hidden[static_cast<std::size_t>(c)]) << "count " << test.count << ", character " << c;
        }
    }
}
