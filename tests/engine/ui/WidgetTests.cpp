#include "UiTest.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"

#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/RegisterTypes.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterTypes();
        _canvas = &MakeCanvas();
        _canvas->gameObject().AddComponent<GraphicRaycaster>();
    }
    // An element of the given size centred at a screen point, with an image to catch touches.
    RectTransform& Box(const std::string& name, glm::vec2 centre, glm::vec2 size, Transform* parent = nullptr)
    {
        RectTransform& element
            = MakeElement(parent ? *parent : _canvas->transform(), name, { 0, 0 }, { 0, 0 }, { 0.5f, 0.5f }, centre, size);
        element.gameObject().AddComponent<ui::Image>();
        return element;
    }
    void Tap(glm::vec2 at)
    {
        EventSystem::Instance().PointerDown(0, at);
        EventSystem::Instance().PointerUp(0, at);
    }
    Canvas* _canvas = nullptr;
};

TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractable)
{
    auto& button = Box("Button", { 100, 100 }, { 80, 40 }).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    UpdateUi();
    Tap({ 100, 100 });
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Tap({ 100, 100 });
    button.SetInteractable(true);
    auto& group = button.gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Tap({ 100, 100 });
    EXPECT_EQ(clicks, 1);
    group.SetInteractable(true);
    Tap({ 100, 100 });
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ToggleNotifiesOnChangesButNotWhenSetSilently)
{
    auto& toggle = Box("Toggle", { 100, 100 }, { 40, 40 }).gameObject().AddComponent<Toggle>();
    ui::Image* check = Box("Check", { 20, 20 }, { 20, 20 }, &toggle.transform()).gameObject().GetComponent<ui::Image>();
    toggle.SetGraphic(check);
    std::vector<bool> heard;
    toggle.onValueChanged += [&](bool value) { heard.push_back(value); };
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(check->enabled()) << "the mark follows the value";
    toggle.SetIsOn(false);
    EXPECT_TRUE(heard.empty()) << "no change, no notice";
    toggle.SetIsOn(true);
    UpdateUi();
    Tap({ 100, 100 });
    EXPECT_EQ(heard, std::vector<bool>({ true, false }));
    EXPECT_FALSE(toggle.isOn());
}

// The open list covers the template's place even when the template stretches across its dropdown
// (its anchors name the dropdown, not the root canvas the list is put under), and stays inside the
// root canvas: near the bottom it opens above the dropdown.
TEST_F(WidgetTest, DropdownListOpensInTheTemplatesPlaceInsideTheCanvas)
{
    struct PlaceCase {
        const char* name;
        float dropdownY;  // centre, screen pixels from the bottom
        float listBottom; // expected
        float listTop;
    };
    for (const PlaceCase& entry : { PlaceCase { "room below", 300, 185, 285 }, PlaceCase { "near the bottom", 60, 75, 175 } }) {
        SCOPED_TRACE(entry.name);
        RectTransform& root = Box("Dropdown", { 200, entry.dropdownY }, { 160, 30 });
        auto& dropdown = root.gameObject().AddComponent<Dropdown>();
        // Stretched across the dropdown, 100 high, its top at the dropdown's bottom.
        RectTransform& list = MakeElement(root.transform(), "Template", { 0, 0 }, { 1, 0 }, { 0.5f, 1 }, { 0, 0 }, { 0, 100 });
        list.gameObject().AddComponent<ui::Image>();
        RectTransform& item = Box("Item", { 80, 85 }, { 160, 30 }, &list.transform());
        item.gameObject().AddComponent<Toggle>();
        dropdown.SetTemplate(&list);
        list.gameObject().SetActive(false);
        dropdown.AddOptions(std::vector<std::string> { "one", "two" });
        UpdateUi();
        dropdown.Show();
        ASSERT_TRUE(dropdown.IsExpanded());
        auto* open = dropdown.list()->GetComponent<RectTransform>();
        open->ForceUpdateRectTransforms();
        const auto corners = open->GetWorldCorners();
        EXPECT_FLOAT_EQ(corners[0].x, 120) << "as wide as the dropdown, not the canvas";
        EXPECT_FLOAT_EQ(corners[2].x, 280);
        EXPECT_FLOAT_EQ(corners[0].y, entry.listBottom);
        EXPECT_FLOAT_EQ(corners[2].y, entry.listTop);
        dropdown.Hide();
        engine::Destroy(root.gameObject());
        Frame();
    }
}

// A root canvas whose raycaster ranks above another canvas keeps its open lists above it too.
TEST_F(WidgetTest, ANestedCanvasRaycasterRanksWithItsRootCanvasRaycaster)
{
    class RankedRaycaster final : public GraphicRaycaster {
    public:
        int sortOrderPriority() const override { return 200; }
        int renderOrderPriority() const override { return 200; }
    };
    Canvas& ranked = MakeCanvas("Ranked");
    ranked.SetRenderMode(RenderMode::WorldSpace);
    auto& rootRaycaster = ranked.gameObject().AddComponent<RankedRaycaster>();
    RectTransform& nested = MakeElement(ranked.transform(), "List");
    auto& nestedCanvas = nested.gameObject().AddComponent<Canvas>();
    nestedCanvas.SetOverrideSorting(true);
    auto& nestedRaycaster = nested.gameObject().AddComponent<GraphicRaycaster>();
    UpdateUi();
    EXPECT_EQ(nestedRaycaster.sortOrderPriority(), rootRaycaster.sortOrderPriority());
    EXPECT_EQ(nestedRaycaster.renderOrderPriority(), rootRaycaster.renderOrderPriority());
}

TEST_F(WidgetTest, DropdownNotifiesOnProgrammaticChangesAndPicksFromItsList)
{
    RectTransform& root = Box("Dropdown", { 200, 500 }, { 160, 30 });
    auto& dropdown = root.gameObject().AddComponent<Dropdown>();
    RectTransform& caption = MakeElement(root.transform(), "Label", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    auto& captionText = caption.gameObject().AddComponent<Text>();
    dropdown.SetCaptionText(&captionText);
    // Template: a list box below the dropdown holding one item toggle with a label.
    RectTransform& list = Box("Template", { 80, -60 }, { 160, 100 }, &root.transform());
    RectTransform& item = Box("Item", { 80, 85 }, { 160, 30 }, &list.transform());
    item.gameObject().AddComponent<Toggle>();
    RectTransform& itemLabel = MakeElement(item.transform(), "Item Label", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    dropdown.SetItemText(&itemLabel.gameObject().AddComponent<Text>());
    dropdown.SetTemplate(&list);
    list.gameObject().SetActive(false);

    std::vector<int> heard;
    dropdown.onValueChanged += [&](int value) { heard.push_back(value); };
    dropdown.AddOptions(std::vector<std::string> { "am", "pm", "night" });
    EXPECT_EQ(captionText.text(), "am");
    dropdown.SetValue(1);
    dropdown.SetValue(1);
    dropdown.SetValueWithoutNotify(2);
    dropdown.SetValue(7);
    EXPECT_EQ(heard, std::vector<int>({ 1 })) << "a change by code notifies; no change and silent sets do not";
    EXPECT_EQ(dropdown.value(), 2) << "out of range is clamped (and equal, so silent)";
    EXPECT_EQ(captionText.text(), "night");

    heard.clear();
    UpdateUi();
    Tap({ 200, 500 });
    ASSERT_TRUE(dropdown.IsExpanded());
    GameObject* open = dropdown.list();
    ASSERT_NE(open, nullptr);
    auto items = open->GetComponentsInChildren<Toggle>();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[2]->isOn());
    auto* firstLabel = items[0]->gameObject().GetComponentInChildren<Text>();
    ASSERT_NE(firstLabel, nullptr);
    EXPECT_EQ(firstLabel->text(), "am");

    UpdateUi();
    glm::vec3 centre
        = (items[0]->GetComponent<RectTransform>()->GetWorldCorners()[0] + items[0]->GetComponent<RectTransform>()->GetWorldCorners()[2])
        * 0.5f;
    Tap(glm::vec2(centre));
    EXPECT_EQ(heard, std::vector<int>({ 0 }));
    EXPECT_EQ(captionText.text(), "am");
    EXPECT_FALSE(dropdown.IsExpanded());
    Frame();

    // A tap beside the open list closes it without a pick.
    UpdateUi();
    Tap({ 200, 500 });
    ASSERT_TRUE(dropdown.IsExpanded());
    UpdateUi();
    Tap({ 700, 100 });
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard, std::vector<int>({ 0 }));
}

TEST_F(WidgetTest, SliderFollowsThePointerAndClampsItsValue)
{
    RectTransform& track = Box("Slider", { 300, 300 }, { 200, 20 });
    auto& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = MakeElement(track.transform(), "Fill", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    slider.SetFillRect(&fill);
    slider.SetMinValue(1);
    slider.SetMaxValue(3);
    std::vector<float> heard;
    slider.onValueChanged += [&](float value) { heard.push_back(value); };
    slider.SetValueWithoutNotify(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.5f);
    slider.SetValue(9);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    UpdateUi();
    EventSystem::Instance().PointerDown(0, { 250, 300 }); // a quarter along the track
    EXPECT_NEAR(slider.value(), 1.5f, 1e-4f);
    EventSystem::Instance().PointerMove(0, { 350, 305 });
    EXPECT_NEAR(slider.value(), 2.5f, 1e-4f) << "no drag threshold for a slider";
    EventSystem::Instance().PointerUp(0, { 350, 305 });
    EXPECT_EQ(heard, std::vector<float>({ 3, 1.5f, 2.5f }));
    slider.SetValue(2.4f);
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.value(), 2) << "whole numbers round the value";
}

TEST_F(WidgetTest, InputFieldEditsWithinItsLimitAndReportsTheEnd)
{
    RectTransform& box = Box("Input", { 300, 300 }, { 200, 30 });
    auto& field = box.gameObject().AddComponent<InputField>();
    RectTransform& textRect = MakeElement(box.transform(), "Text", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    auto& shown = textRect.gameObject().AddComponent<Text>();
    field.SetTextComponent(&shown);
    field.SetCharacterLimit(5);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.onValueChanged += [&](const std::string& text) { changes.push_back(text); };
    field.onEndEdit += [&](const std::string& text) { ends.push_back(text); };
    UpdateUi();

    EventSystem& events = EventSystem::Instance();
    Tap({ 300, 300 });
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(events.WantsTextInput());
    events.TextTyped("héllo world");
    EXPECT_EQ(field.text(), "héllo") << "cut at five characters";
    EXPECT_EQ(shown.text(), "héllo");
    events.Key(EditKey::Left);
    events.Key(EditKey::Backspace);
    EXPECT_EQ(field.text(), "hélo") << "the character before the caret went";
    EXPECT_EQ(field.caretPosition(), 3);
    events.TextTyped("L");
    EXPECT_EQ(field.text(), "hélLo");
    events.Key(EditKey::Submit);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>({ "hélLo" }));
    EXPECT_EQ(changes.back(), "hélLo");

    // Cancel restores the text editing started with; a tap elsewhere ends the edit.
    Frame();
    UpdateUi();
    Tap({ 300, 300 });
    events.TextTyped("x");
    events.Key(EditKey::Backspace);
    events.Key(EditKey::Backspace);
    events.Key(EditKey::Cancel);
    EXPECT_EQ(field.text(), "hélLo");
    Tap({ 300, 300 });
    Tap({ 700, 500 });
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends.size(), 3u);

    field.SetContentType(InputField::ContentType::IntegerNumber);
    field.SetText("");
    Tap({ 300, 300 });
    events.TextTyped("1a2-3");
    EXPECT_EQ(field.text(), "123");
    // The field is still being edited; destroying it at the end of the test ends that edit, and the
    // handlers above must not outlive the lists they write to.
    field.onEndEdit.Clear();
    field.onValueChanged.Clear();
}

// Text entry as the input layer delivers it, frame by frame: typing, editing keys (held ones repeat),
// a paste on one line, and an input method's composition shown at the caret until it commits.
TEST_F(WidgetTest, InputFieldTakesTextEntryFromTheInputInTheOrderItCame)
{
    using engine::input::KeyCode;
    auto& input = engine::input::ScriptedInputBackend::Install();
    RectTransform& box = Box("Input", { 300, 300 }, { 400, 30 });
    auto& field = box.gameObject().AddComponent<InputField>();
    RectTransform& textRect = MakeElement(box.transform(), "Text", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    auto& shown = textRect.gameObject().AddComponent<Text>();
    field.SetTextComponent(&shown);
    UpdateUi();

    input.Type("ignored");
    Frame();
    EXPECT_EQ(field.text(), "") << "nothing is typed into a field that has no focus";
    EXPECT_FALSE(input.IsTextInputActive());

    input.PointerDown(0, { 300, 300 });
    input.PointerUp(0, { 300, 300 });
    Frame();
    Frame();
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(input.IsTextInputActive()) << "the backend is asked for text while the field edits";

    // One frame: "abc", Backspace, "d", Left, Left, "X", Home, "<": the order decides the result.
    input.Type("abc");
    input.KeyDown(KeyCode::Backspace);
    input.KeyUp(KeyCode::Backspace);
    input.Type("d");
    input.KeyDown(KeyCode::LeftArrow);
    input.KeyRepeat(KeyCode::LeftArrow);
    input.Type("X");
    input.KeyDown(KeyCode::Home);
    input.Type("<");
    Frame();
    EXPECT_EQ(field.text(), "<aXbd");
    EXPECT_EQ(field.caretPosition(), 1);
    EXPECT_FALSE(shown.supportRichText()) << "the text shows as written, never as markup";
    Frame();

    input.KeyDown(KeyCode::End);
    input.Paste("one\r\ntwo\tthree\n");
    Frame();
    EXPECT_EQ(field.text(), "<aXbdone two three ") << "a paste is one line";
    Frame();

    // The composition shows at the caret, is not part of the text, and goes when it commits.
    input.KeyDown(KeyCode::Home);
    input.Compose("にほ", 2);
    Frame();
    EXPECT_EQ(field.composition(), "にほ");
    EXPECT_EQ(field.text(), "<aXbdone two three ");
    EXPECT_EQ(shown.text(), "にほ<aXbdone two three ");
    input.Compose("", 0);
    input.Type("日本");
    Frame();
    EXPECT_EQ(field.composition(), "");
    EXPECT_EQ(field.text(), "日本<aXbdone two three ");
    EXPECT_EQ(field.caretPosition(), 2);
    Frame();

    // Escape cancels the edit (the text it began with comes back) and text input stops.
    input.KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(field.text(), "");
    Frame();
    EXPECT_FALSE(input.IsTextInputActive());
}

// A typed name is laid out in the direction of its first letter, whatever the field's language: an
// Arabic name reads from the right, joined, with the caret at its left end where the next letter
// goes; Home puts the caret before the first letter read, at the right. The typed text begins where
// the placeholder's hint did.
TEST_F(WidgetTest, InputFieldShowsATypedNameInItsOwnDirectionWithTheCaretWhereTheNextLetterGoes)
{
    RectTransform& box = Box("Input", { 300, 300 }, { 400, 40 });
    auto& field = box.gameObject().AddComponent<InputField>();
    RectTransform& textRect = MakeElement(box.transform(), "Text", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    auto& shown = textRect.gameObject().AddComponent<Text>();
    shown.SetAlignment(TextAnchor::MiddleLeft);
    field.SetTextComponent(&shown);
    UpdateUi();
    Tap({ 300, 300 });
    ASSERT_TRUE(field.isFocused());
    auto caretX = [&] {
        const Transform* caret = shown.transform().Find("Caret");
        return caret ? caret->gameObject().GetComponent<RectTransform>()->anchoredPosition().x : -1000.0f;
    };
    // Where the drawn letters begin and end, in the text's space (the caret's).
    auto span = [&] {
        TextGenerator measure;
        measure.Populate(shown.text(), shown.GetGenerationSettings(shown.rectTransform().rect().size()));
        float low = 1e9f;
        float high = -1e9f;
        for (const CharacterInfo& character : measure.characters()) {
            low = std::min(low, character.cursorPos.x);
            high = std::max(high, character.cursorPos.x + character.charWidth);
        }
        return std::pair { low, high };
    };
    struct Case {
        const char* what;
        const char* typed;
        TextDirection direction;
        bool caretAtLeftEnd; // after typing
        bool homeAtOtherEnd; // Home puts the caret at the other end
    };
    const Case cases[] = {
        { "an Arabic name", "\xD8\xB9\xD9\x84\xD9\x8A", TextDirection::RightToLeft, true, true }, // Ali
        { "a Latin name", "Zoe", TextDirection::LeftToRight, false, true },
        // The digits read left to right at the right end, before the name.
        { "an Arabic name after digits", "12 \xD8\xB9\xD9\x84\xD9\x8A", TextDirection::RightToLeft, true, false },
    };
    EventSystem& events = EventSystem::Instance();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        field.SetText("");
        events.TextTyped(test.typed);
        EXPECT_EQ(field.text(), test.typed) << "kept as typed, in reading order";
        EXPECT_EQ(shown.direction(), test.direction);
        const auto [low, high] = span();
        EXPECT_NEAR(caretX(), test.caretAtLeftEnd ? low : high, 0.5f) << "after the last letter read";
        if (test.homeAtOtherEnd) {
            events.Key(EditKey::Home);
            EXPECT_NEAR(caretX(), test.caretAtLeftEnd ? high : low, 0.5f) << "before the first letter read";
            events.Key(EditKey::End);
        }
    }
    // Joined: the three letters of Ali together are narrower than each standing alone.
    field.SetText("\xD8\xB9\xD9\x84\xD9\x8A");
    const auto [low, high] = span();
    float alone = 0;
    for (const char* letter : { "\xD8\xB9", "\xD9\x84", "\xD9\x8A" }) {
        shown.SetText(letter);
        const auto [letterLow, letterHigh] = span();
        alone += letterHigh - letterLow;
    }
    EXPECT_LT(high - low, alone - 1) << "the letters join";

    // An empty field: the caret stands where the hint begins, and typed text takes the hint's side.
    RectTransform& hintRect = MakeElement(box.transform(), "Placeholder", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 });
    auto& hint = hintRect.gameObject().AddComponent<Text>();
    hint.SetAlignment(TextAnchor::MiddleRight);
    field.SetPlaceholder(&hint);
    field.SetText("");
    EXPECT_EQ(shown.alignment(), TextAnchor::MiddleRight);
    EXPECT_NEAR(caretX(), shown.rectTransform().rect().xMax(), 0.5f);
    events.TextTyped("Zoe");
    EXPECT_NEAR(span().second, shown.rectTransform().rect().xMax(), 0.5f) << "the name ends at the right, as the hint did";
    EXPECT_NEAR(caretX(), span().second, 0.5f);
}

class ScrollRectTest : public WidgetTest {
protected:
    // A 200 x 200 view at the screen's centre with a content 200 x 1000 pinned to its top.
    void SetUp() override
    {
        WidgetTest::SetUp();
        RectTransform& view = Box("Scroll View", { 400, 300 }, { 200, 200 });
        view.gameObject().AddComponent<RectMask2D>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &MakeElement(view.transform(), "Content", { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, 0 }, { 0, 1000 });
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged += [this](glm::vec2 position) { positions.push_back(position); };
        UpdateUi();
        Frame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<glm::vec2> positions;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaCarriesItOn)
{
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "at the top";
    EventSystem& events = EventSystem::Instance();
    events.PointerDown(0, { 400, 300 });
    for (int i = 1; i <= 5; ++i) {
        events.PointerMove(0, { 400, 300 + 20.0f * i });
        Frame();
    }
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
    events.PointerUp(0, { 400, 400 });
    float velocity = scroll->velocity().y;
    EXPECT_GT(velocity, 100) << "the drag left a velocity";
    Frame();
    float after = content->anchoredPosition().y;
    EXPECT_GT(after, 100) << "the content moves on after the release";
    EXPECT_LT(scroll->velocity().y, velocity) << "and slows down";
    Frames(120);
    EXPECT_EQ(scroll->velocity().y, 0) << "until it stops";
    float stopped = content->anchoredPosition().y;
    Frame();
    EXPECT_EQ(content->anchoredPosition().y, stopped);
    EXPECT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 1 - stopped / 800, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticViewRubberBandsAndSpringsBack)
{
    EventSystem& events = EventSystem::Instance();
    events.PointerDown(0, { 400, 300 });
    events.PointerMove(0, { 400, 200 }); // pulling down past the top
    Frame();
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100) << "pulled less far than the pointer moved";
    events.PointerUp(0, { 400, 200 });
    Frames(30);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f) << "back within about elasticity seconds";

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    events.PointerDown(0, { 400, 300 });
    events.PointerMove(0, { 400, 200 });
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f) << "a clamped view does not go past its end";
    events.PointerUp(0, { 400, 200 });
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndMaskClipsTouches)
{
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);

    // A button of the content outside the view is masked out.
    RectTransform& outside = Box("Below", { 100, -450 }, { 100, 40 }, &content->transform());
    auto& button = outside.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    scroll->SetVerticalNormalizedPosition(1);
    UpdateUi();
    glm::vec3 corner = outside.GetWorldCorners()[1];
    ASSERT_LT(corner.y, 200) << "below the view";
    Tap({ corner.x + 10, corner.y - 5 });
    EXPECT_EQ(clicks, 0);
}

} // namespace
