// The fit check's measure of a text on a button: the letters as laid out, over the button's face as
// its picture is drawn, not the text's box.
#include "tests/phone/PhoneTest.h"
#include "tests/phone/PictureFace.h"

#include "engine/render/Sprite.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"

#include <optional>
#include <string>

namespace {

// The button and the label have boxes of the same size, so an offset given to the label's box
// moves the letters by that much over a picture that stays put. Each test calls MakeButton first,
// since the three pointers are null until then.
class PictureFaceTest : public PhoneTest {
protected:
    // A button 420 x 120 drawn with `sprite`, and a text over the whole of it (one line, centred, 36).
    void MakeButton(const std::string& sprite)
    {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& button = engine::GameObject::Create("Button", canvas.transform());
        button.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 420, 120 });
        picture = &button.AddComponent<engine::ui::Image>();
        picture->SetSprite(engine::Sprite::Load(sprite));
        picture->SetType(engine::ui::Image::Type::Sliced);
        // The label is a child of the button, so a walk down the hierarchy meets the picture
        // before the text, as PictureUnder needs.
        engine::GameObject& label = engine::GameObject::Create("Label", button.transform());
        box = &label.AddComponent<engine::ui::RectTransform>();
        box->SetSizeDelta({ 420, 120 });
        text = &label.AddComponent<engine::ui::Text>();
        text->SetFontPath("Fonts/DejaVuSans-Bold");
        text->SetFontSize(36);
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        // With overflow both ways the box neither wraps nor cuts the string, so the letters can
        // run past it and the measure has something to catch.
        text->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
        text->SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
        Frame();
    }

    engine::ui::Image* picture = nullptr;
    engine::ui::RectTransform* box = nullptr;
    engine::ui::Text* text = nullptr;
};

TEST_F(PictureFaceTest, LettersMustStayOnTheButtonsFaceWithRoomToSpare)
{
    MakeButton("UI/Buttons/button_green");
    // Without a picture under the text TextOffFace answers with an empty string, and the case that
    // must not spill would pass for nothing.
    ASSERT_EQ(PictureUnder(*text), picture);
    struct Case {
        const char* what;
        const char* string;
        glm::vec2 offset;
        bool spills;
    };
    const Case cases[] = {
        { "a word in the middle", "Open", { 0, 0 }, false },
        { "a line from end to end, inside the text's box (414 of 420)", "Watch for a gift now", { 0, 0 }, true },
        { "the word moved onto the lower lip", "Open", { 0, -40 }, true },
        { "the word moved against the top edge", "Open", { 0, 44 }, true },
        { "the word moved into a rounded end", "Open", { -170, 0 }, true },
        { "three lines, the lowest over the lip", "Open\nyour\ngift", { 0, 0 }, true },
    };
    for (const Case& check : cases) {
        text->SetText(check.string);
        box->SetAnchoredPosition(check.offset);
        // No frame is needed after the changes: TextOffFace lays out the current string itself and
        // rebuilds the picture. The streamed call runs only on a failure and names the first point
        // found off the face.
        EXPECT_EQ(!TextOffFace(*text).empty(), check.spills) << check.what << ": " << TextOffFace(*text);
    }
}

TEST_F(PictureFaceTest, OnlyAButtonUnderTheTextsMiddleIsMeasured)
{
    MakeButton("UI/Buttons/button_green");
    // The test above shows that this line spills when it is centred on the button, so an empty
    // answer here means that nothing was measured.
    text->SetText("Watch for a gift now");
    box->SetAnchoredPosition({ 0, 200 });
    EXPECT_EQ(PictureUnder(*text), nullptr) << "beside the button, not on it";
    EXPECT_EQ(TextOffFace(*text), "");

    box->SetAnchoredPosition({ 0, 0 });
    // The panel is still a sliced picture and is found, but its path does not begin with
    // UI/Buttons/, so TextOffFace stops before it looks at the letters.
    picture->SetSprite(engine::Sprite::Load("UI/Panels/panel_card"));
    EXPECT_EQ(PictureUnder(*text), picture);
    EXPECT_EQ(TextOffFace(*text), "") << "a panel frames what stands in it";

    picture->SetType(engine::ui::Image::Type::Simple);
    EXPECT_EQ(PictureUnder(*text), nullptr) << "a plain picture is no frame";
}

TEST_F(PictureFaceTest, TheContrastOfATextIsMeasuredAgainstTheFaceUnderIt)
{
    MakeButton("UI/Buttons/button_grey");
    text->SetText("Open");
    struct Case {
        glm::vec4 color;
        float least, most;
    };
    // White on a face of luminance L gives 1.05 / (L + 0.05), so 1.3 to 2.5 allows an L from about
    // 0.76 down to 0.37. Black gives (L + 0.05) / 0.05, and 8 needs an L of 0.35 or more.
    const Case cases[] = {
        { { 1, 1, 1, 1 }, 1.3f, 2.5f }, // white on light grey
        { { 1, 1, 1, 0.6f }, 1.1f, 1.8f }, // see-through white, less still
        { { 0, 0, 0, 1 }, 8, 21 },
    };
    for (const Case& check : cases) {
        text->SetColor(check.color);
        const std::optional<float> ratio = LeastContrastOnFace(*text);
        ASSERT_TRUE(ratio);
        EXPECT_GE(*ratio, check.least);
        EXPECT_LE(*ratio, check.most);
    }
    // Black on white is (1 + 0.05) / (0 + 0.05) = 21. Equal colours give 1, the lowest ratio there
    // is, as the lighter one is always divided by the darker.
    EXPECT_NEAR(ContrastRatio({ 1, 1, 1 }, { 0, 0, 0 }), 21, 1e-3);
    EXPECT_NEAR(ContrastRatio({ 0.5f, 0.5f, 0.5f }, { 0.5f, 0.5f, 0.5f }), 1, 1e-6);
}

// A row that cannot be used now is a see-through cover drawn over it: the letters and the face are
// measured as seen through it. An opaque panel fading in, and a cover beside the text, are no covers.
TEST_F(PictureFaceTest, AContrastIsMeasuredThroughTheSeeThroughCoverOverTheText)
{
    MakeButton("UI/Buttons/button_white");
    text->SetText("18:30");
    text->SetColor({ 0.23f, 0.2f, 0.25f, 1 });
    // The ink's luminance is about 0.037, so even pure white behind it gives only about 12. The
    // cases without a cover must come back above the same 10.
    const std::optional<float> bare = LeastContrastOnFace(*text);
    ASSERT_TRUE(bare);
    EXPECT_GT(*bare, 10);

    // The cover is a sibling made after the button, so it is drawn after the text: CoversOver can
    // find it, while PictureUnder stops at the text and never takes it for the face.
    engine::GameObject& coverObject = engine::GameObject::Create("Cover", *picture->transform().parent());
    coverObject.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 420, 120 });
    auto& group = coverObject.AddComponent<engine::ui::CanvasGroup>();
    auto& cover = coverObject.AddComponent<engine::ui::Image>();
    cover.SetSprite(engine::Sprite::Load("UI/Panels/panel_card"));
    cover.SetType(engine::ui::Image::Type::Sliced);
    struct Case {
        const char* what;
        glm::vec4 color;
        float groupAlpha;
        glm::vec2 offset;
        bool covers;
        float least, most;
    };
    // The image's own alpha decides whether it is a cover; the group's alpha then thins it, 0.75 *
    // 0.5 = 0.375 in the second case. The opaque panel stays out although its group is at half. At
    // 300 up, the last one has left the text's middle behind, as it reaches only 60 from its own.
    const Case cases[] = {
        { "a pale cover, three quarters opaque", { 0.95f, 0.94f, 0.99f, 0.75f }, 1, { 0, 0 }, true, 1.3f, 2 },
        { "the same, half faded out", { 0.95f, 0.94f, 0.99f, 0.75f }, 0.5f, { 0, 0 }, true, 3, 5 },
        { "a light grey cover", { 0.5f, 0.5f, 0.54f, 0.2f }, 1, { 0, 0 }, true, 6, 9 },
        { "an opaque panel fading in", { 1, 1, 1, 1 }, 0.5f, { 0, 0 }, false, 10, 21 },
        { "a pale cover beside the text", { 0.95f, 0.94f, 0.99f, 0.75f }, 1, { 0, 300 }, false, 10, 21 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover.SetColor(c.color);
        group.SetAlpha(c.groupAlpha);
        coverObject.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(c.offset);
        Frame();
        EXPECT_EQ(CoversOver(*text).size(), c.covers ? 1u : 0u);
        const std::optional<float> ratio = LeastContrastOnFace(*text);
        ASSERT_TRUE(ratio);
        EXPECT_GE(*ratio, c.least);
        EXPECT_LE(*ratio, c.most);
    }
}

} // namespace
