// Glyphs rasterised ahead for texts that wait switched off: warmed in a language, the texts switched
// on and showing what they show there (a term, their own string, a number written in later) put
// nothing more into the font's atlas.
#include "LocalizerComponentFixture.h"

#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "localisation/GlyphWarmup.h"
#include "localisation/LocalizerTextProcessor.h"

#include <ostream>
#include <string>

using engine::GameObject;
using engine::ui::Text;

namespace {

// Eggs, Devices: the Arabic forms join, so their glyphs are the shaped ones, not the letters'.
constexpr const char* TERMS = "key,type,description,English,French,Arabic\n"
                              "language/enabled,,,true,true,true\n"
                              "language/direction,,,LeftToRight,LeftToRight,RightToLeft\n"
                              "phone/eggs,,,Eggs,\xC5\x92ufs,\xD8\xA7\xD9\x84\xD8\xA8\xD9\x8A\xD8\xB6\n"
                              "phone/devices,,,Devices,Appareils,\xD8\xA7\xD9\x84\xD8\xA3\xD8\xAC\xD9\x87\xD8\xB2\xD8\xA9\n";

struct Language {
    int index;
    const char* name;
    const char* eggs; // what the eggs text shows there
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

class GlyphWarmupTest : public LocalizerComponentFixture, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        LocalizerComponentFixture::SetUp();
        LoadCsv(TERMS);
        ASSERT_TRUE(Localizer::TrySetLanguage(GetParam().index));
    }

    // A text under `parent`, at `size`, reading `authored`; showing `key` when one is given.
    static Text& MakeText(GameObject& parent, int size, std::string authored, const char* key = nullptr,
        engine::ui::FontStyle style = engine::ui::FontStyle::Normal)
    {
        GameObject& object = GameObject::Create("Text", parent.transform());
        auto& text = object.AddComponent<Text>();
        text.SetText(std::move(authored));
        text.SetFontSize(size);
        text.SetFontStyle(style);
        text.rectTransform().SetSizeDelta({ 300, 100 });
        if (key)
            AddLocalizer(object, [&](Localizer& localizer) { localizer.Text().SetKey(key); });
        return text;
    }

    // Lays the text out as it shows now.
    static void LayOut(const Text& text)
    {
        engine::ui::TextGenerator layout;
        ASSERT_TRUE(layout.Populate(text.text(), text.GetGenerationSettings(text.rectTransform().rect().size())));
    }
};

} // namespace

TEST_P(GlyphWarmupTest, TextsSwitchedOnAfterTheirWarmupRasteriseNothingMore)
{
    GameObject& panel = GameObject::Create("Panel");
    panel.SetActive(false);
    Text& eggs = MakeText(panel, 21, "authored", "phone/eggs");
    Text& devices = MakeText(panel, 40, "authored", "phone/devices", engine::ui::FontStyle::Bold);
    Text& close = MakeText(panel, 26, "Close");
    Text& level = MakeText(panel, 30, "1");
    Text& count = MakeText(panel, 28, "");
    Frame();
    engine::ui::FontAtlas& atlas = eggs.font()->atlas();

    const std::uint64_t before = atlas.contentVersion();
    Brackle::Localisation::GlyphWarmup::Texts(panel);
    const std::uint64_t warmed = atlas.contentVersion();
    ASSERT_NE(warmed, before) << "the warmup rasterised glyphs";

    panel.SetActive(true);
    Frame();
    ASSERT_EQ(eggs.text(), GetParam().eggs) << "the term shows";
    level.SetText("17");
    count.SetText("350");
    for (const Text* text : { &eggs, &devices, &close, &level, &count })
        LayOut(*text);
    EXPECT_EQ(atlas.contentVersion(), warmed) << GetParam().name << ": every glyph shown was rasterised before";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, GlyphWarmupTest,
    ::testing::Values(Language { 0, "English", "Eggs" }, Language { 1, "French", "\xC5\x92ufs" },
        Language { 2, "Arabic", "\xD8\xA7\xD9\x84\xD8\xA8\xD9\x8A\xD8\xB6" }),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });
