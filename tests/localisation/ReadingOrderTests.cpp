// Every text of the game's own table reaches the layout once, in reading order with its language's
// direction: through each component that shows it, the glyphs drawn from left to right, line by line,
// are those of the reading-order text laid out in that direction. A text ordered for display before
// the layout (reordered twice) or laid out in the wrong direction (digits first) draws other glyphs
// or the same ones in another order.
#include "LocalizerComponentFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextMesh.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"
#include "localisation/LocalizerListProcessor.h"
#include "localisation/LocalizerTextProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::ui::TextDirection;

namespace {

constexpr int ARABIC = 2;

// A glyph as drawn: the corners of its picture in the font atlas.
using Glyph = std::array<long, 4>;
using DrawnLines = std::vector<std::vector<Glyph>>;

// The glyphs of a mesh of four vertices a character, each line from left to right; quads of no area
// (markup, blanks, what a ligature left) draw nothing.
DrawnLines LeftToRight(const std::vector<engine::ui::UIVertex>& vertices, const engine::ui::TextGenerator& layout)
{
    struct Placed {
        std::size_t line;
        float left;
        Glyph glyph;
    };
    const auto& lines = layout.lines();
    std::vector<Placed> placed;
    for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
        const engine::ui::UIVertex& topLeft = vertices[quad];
        const engine::ui::UIVertex& bottomRight = vertices[quad + 2];
        if (topLeft.position.x == bottomRight.position.x || topLeft.position.y == bottomRight.position.y)
            continue;
        const float middle = (topLeft.position.y + bottomRight.position.y) / 2;
        std::size_t line = 0;
        while (line + 1 < lines.size() && middle < lines[line].topY - lines[line].height)
            ++line;
        auto unit = [](float value) { return std::lround(value * 100000); };
        placed.push_back(
            { line, topLeft.position.x, { unit(topLeft.uv0.x), unit(topLeft.uv0.y), unit(bottomRight.uv0.x), unit(bottomRight.uv0.y) } });
    }
    std::stable_sort(placed.begin(), placed.end(),
        [](const Placed& a, const Placed& b) { return a.line != b.line ? a.line < b.line : a.left < b.left; });
    DrawnLines drawn(lines.size());
    for (const Placed& glyph : placed)
        drawn[glyph.line].push_back(glyph.glyph);
    return drawn;
}

DrawnLines Drawn(engine::ui::Text& shown)
{
    shown.Rebuild();
    return LeftToRight(shown.Mesh().Vertices(), shown.cachedTextGenerator());
}

// What `reading` laid out in `direction` draws with the settings of `shown`.
DrawnLines Expected(const engine::ui::Text& shown, std::string_view reading, TextDirection direction)
{
    engine::ui::TextGenerationSettings settings = shown.GetGenerationSettings(shown.rectTransform().rect().size());
    settings.direction = direction;
    engine::ui::TextGenerator layout;
    EXPECT_TRUE(layout.Populate(reading, settings));
    DrawnLines drawn = LeftToRight(layout.vertices(), layout);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const auto& line) { return !line.empty(); })) << reading << " draws nothing";
    return drawn;
}

DrawnLines Drawn(engine::ui::TextMesh& shown)
{
    const engine::ui::TextGenerator& layout = shown.cachedTextGenerator();
    return LeftToRight(layout.vertices(), layout);
}

class ReadingOrder : public LocalizerComponentFixture {
protected:
    void SetUp() override
    {
        LocalizerComponentFixture::SetUp();
        // The game's own table, read from the assets as the game reads it.
        Localizer::SetData(nullptr);
        ASSERT_NE(Localizer::Data(), nullptr);
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 4000, 1000 });
        root.AddComponent<engine::ui::Canvas>();
        _canvas = &root.transform();
    }

    // A label as wide as any term, so that each of its lines is one paragraph of the term.
    engine::ui::Text& Label(engine::Transform& parent, const std::string& name)
    {
        GameObject& object = GameObject::Create(name, parent);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        auto& text = object.AddComponent<engine::ui::Text>();
        text.SetFontSize(20);
        text.SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
        text.SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
        return text;
    }

    // A dropdown filled by its list processor, with a caption and a list of one labelled item toggle.
    engine::ui::Dropdown& MakeDropdown(const std::function<void(Localizer&)>& prepare)
    {
        GameObject& object = GameObject::Create("Dropdown", *_canvas);
        object.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 3000, 40 });
        auto& dropdown = object.AddComponent<engine::ui::Dropdown>();
        dropdown.SetCaptionText(&Label(object.transform(), "Label"));
        GameObject& list = GameObject::Create("Template", object.transform());
        auto& listRect = list.AddComponent<engine::ui::RectTransform>();
        listRect.SetSizeDelta({ 3000, 400 });
        GameObject& item = GameObject::Create("Item", list.transform());
        item.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 3000, 40 });
        item.AddComponent<engine::ui::Toggle>();
        dropdown.SetItemText(&Label(item.transform(), "Item Label"));
        dropdown.SetTemplate(&listRect);
        list.SetActive(false);
        AddLocalizer(object, [&](Localizer& localizer) {
            localizer.Text().SetEnabled(false);
            localizer.List().SetEnabled(true);
            prepare(localizer);
        });
        return dropdown;
    }

    // Checks the caption showing each option, then each item of the open list, against `expected`.
    void ExpectDropdownDraws(engine::ui::Dropdown& dropdown, const std::vector<std::string>& reading,
        const std::vector<TextDirection>& directions, const std::string& where)
    {
        ASSERT_EQ(dropdown.options().size(), reading.size()) << where;
        engine::ui::Text& caption = *dropdown.captionText();
        for (std::size_t i = 0; i < reading.size(); ++i) {
            dropdown.SetValueWithoutNotify(static_cast<int>(i));
            EXPECT_EQ(Drawn(caption), Expected(caption, reading[i], directions[i])) << where << " caption: " << reading[i];
        }
        dropdown.Show();
        ASSERT_TRUE(dropdown.IsExpanded()) << where;
        std::vector<engine::ui::Toggle*> items = dropdown.list()->GetComponentsInChildren<engine::ui::Toggle>();
        ASSERT_EQ(items.size(), reading.size()) << where;
        for (std::size_t i = 0; i < reading.size(); ++i) {
            auto* label = items[i]->gameObject().GetComponentInChildren<engine::ui::Text>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(Drawn(*label), Expected(*label, reading[i], directions[i])) << where << " item: " << reading[i];
        }
        dropdown.Hide();
        Frame();
    }

    engine::Transform* _canvas = nullptr;
};

std::vector<std::string> ArabicTextTerms()
{
    std::vector<std::string> keys;
    for (const std::string& key : Localizer::GetAllTermKeys()) {
        if (Localizer::GetTermType(key) == Localizer::FieldType::Text && !Localizer::GetTermWithLanguageIndex(key, ARABIC).empty()
            && key.rfind("language/", 0) != 0)
            keys.push_back(key);
    }
    return keys;
}

} // namespace

TEST_F(ReadingOrder, EveryArabicTermIsDrawnAsItsReadingOrderLaidOutRightToLeft)
{
    ASSERT_TRUE(Localizer::TrySetLanguage(ARABIC));
    const std::vector<std::string> keys = ArabicTextTerms();
    ASSERT_GT(keys.size(), 300u);

    GameObject& holder = GameObject::Create("Terms", *_canvas);
    holder.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 4000, 1000 });
    engine::ui::Text& text = Label(holder.transform(), "Text");
    Localizer& textLocalizer = AddLocalizer(text.gameObject());
    GameObject& meshObject = GameObject::Create("Mesh");
    auto& mesh = meshObject.AddComponent<engine::ui::TextMesh>();
    mesh.SetFontSize(20);
    Localizer& meshLocalizer = AddLocalizer(meshObject);
    GameObject& referenceObject = GameObject::Create("Reference mesh");
    auto& reference = referenceObject.AddComponent<engine::ui::TextMesh>();
    reference.SetFontSize(20);
    Frame();

    for (const std::string& key : keys) {
        const std::string reading = Localizer::GetReplacementText(Localizer::GetTerm(key));
        textLocalizer.Text().SetKey(key);
        EXPECT_EQ(Drawn(text), Expected(text, reading, TextDirection::RightToLeft)) << "Text: " << key;
        meshLocalizer.Text().SetKey(key);
        reference.SetText(reading);
        reference.SetDirection(TextDirection::RightToLeft);
        EXPECT_EQ(Drawn(mesh), Drawn(reference)) << "TextMesh: " << key;
    }

    // A list of terms: its caption and its items.
    engine::ui::Dropdown& dropdown = MakeDropdown([&](Localizer& localizer) { localizer.List().SetCustomValues(keys); });
    Frame();
    std::vector<std::string> reading;
    for (const std::string& key : keys)
        reading.push_back(Localizer::GetTerm(key));
    ExpectDropdownDraws(dropdown, reading, std::vector<TextDirection>(keys.size(), TextDirection::RightToLeft), "term list");
}

// The language list of every language shows each language's own name in that language's direction:
// Arabic's reads right to left in the English and French games too.
TEST_F(ReadingOrder, EveryLanguagesOwnNameIsDrawnInItsOwnDirectionInTheLanguageList)
{
    const std::vector<std::string> names = Localizer::GetNativeLanguageNames();
    ASSERT_EQ(names.size(), 3u);
    std::vector<TextDirection> directions;
    for (int language = 0; language < static_cast<int>(names.size()); ++language)
        directions.push_back(Localizer::GetTextDirection(language));
    ASSERT_EQ(directions[ARABIC], TextDirection::RightToLeft);
    for (int language = 0; language < static_cast<int>(names.size()); ++language) {
        ASSERT_TRUE(Localizer::TrySetLanguage(language));
        engine::ui::Dropdown& dropdown
            = MakeDropdown([](Localizer& localizer) { localizer.List().SetListMode(Localizer::ListMode::LanguageNames); });
        Frame();
        ExpectDropdownDraws(dropdown, names, directions, "language list in " + names[static_cast<std::size_t>(language)]);
        engine::Destroy(dropdown.gameObject());
        Frame();
    }
}
