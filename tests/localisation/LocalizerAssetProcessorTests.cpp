/*
 * Drives localizers on real components and checks what those show after a language change. One
 * table of cases covers sprites, textures, materials, meshes, fonts and audio clips with the same
 * sequence of switches: a usable term shows its asset, and otherwise the asset the component was
 * authored with comes back. The alignment tests check that mirroring starts from each component's
 * authored value. The list tests check how a dropdown is filled with languages or terms, and that
 * picking an entry changes the language only in a language list.
 */
#include "LocalizerComponentFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Utf8.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextMesh.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "localisation/LocalizerAlignmentProcessor.h"
#include "localisation/LocalizerListProcessor.h"
#include "localisation/LocalizerProcessor.h"
#include "localisation/LocalizerTextProcessor.h"

#include <functional>

using Brackle::Localisation::LocalizerAlignmentProcessor;
using Brackle::Localisation::LocalizerListProcessor;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::ui::TextAnchor;
using engine::ui::TextDirection;

namespace {

// English names an asset, French has no value, Arabic names a path outside the resources.
constexpr const char* TERMS = "key,type,description,English,French,Arabic\n"
                              "language/enabled,,,true,true,true\n"
                              "language/name,,,English,Fran\xC3\xA7"
                              "ais,\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\n"
                              "language/direction,,,LeftToRight,LeftToRight,RightToLeft\n"
                              "asset/sprite,Sprite,,Sprites/Screen/Care/care_pet,,../Sprites/Screen/Care/care_pet\n"
                              "asset/texture,Texture,,Sprites/Screen/Care/care_pet,,/etc/passwd\n"
                              "asset/material,Material,,Devices/mat_device_shadow,,../mat_error\n"
                              "asset/mesh,Mesh,,Builtin/Box,,Builtin/../Box\n"
                              "asset/font,Font,,Fonts/pixel_font,,/usr/share/fonts/x\n"
                              "asset/audio,Audio,,Audio/Device/bubble_form,,../Audio/Device/bubble_form\n"
                              "asset/unloadable,Sprite,,Sprites/none/such,Sprites/none/such,Sprites/none/such\n"
                              "menu/play,,,Play,Jouer,\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8\n"
                              "menu/quit,,,Quit,Quitter,\xD8\xAE\xD8\xB1\xD9\x88\xD8\xAC\n";

// Differs from the sprite the English term names, so a return to the authored asset can be told
// from a localised one that was left in place.
constexpr const char* AUTHORED_SPRITE = "Sprites/Screen/Care/care_doll";

class LocalizerAssetProcessors : public LocalizerComponentFixture {
protected:
    void SetUp() override
    {
        LocalizerComponentFixture::SetUp();
        LoadCsv(TERMS);
    }
};

// One kind of component together with the processor that localises it. The name labels the failure
// trace and the object.
struct AssetCase {
    const char* name;
    Localizer::ProcessorType processor;
    const char* key;
    const char* authored;
    // What the component must show in language 0, where the term names a resource that loads.
    const char* english;
    // Adds the component showing `authored`; reads back the path of what it shows.
    std::function<void(GameObject&, const std::string&)> add;
    // Reads the component itself and not the localizer, so a value that was resolved but not
    // applied fails the test.
    std::function<std::string(GameObject&)> shown;
};

// A component left without an asset reads as "none", which makes a lost asset a plain mismatch and
// not a null access.
std::string PathOf(const engine::Sprite* sprite) { return sprite ? sprite->resourcePath() : "none"; }
std::string PathOf(const engine::Texture* texture) { return texture ? texture->resourcePath() : "none"; }
std::string PathOf(const engine::Material* material) { return material ? material->resourcePath() : "none"; }
std::string PathOf(const engine::Mesh* mesh) { return mesh ? mesh->resourcePath() : "none"; }

// The list is built at the first call and kept. Its functions load their assets only when a test
// calls them, so nothing is loaded while the list is put together.
const std::vector<AssetCase>& AssetCases()
{
    using Type = Localizer::ProcessorType;
    static const std::vector<AssetCase> cases {
        { "ui_image_sprite", Type::Sprite, "asset/sprite", AUTHORED_SPRITE, "Sprites/Screen/Care/care_pet",
            [](GameObject& o, const std::string& a) { o.AddComponent<engine::ui::Image>().SetSprite(engine::Sprite::Load(a)); },
            [](GameObject& o) { return PathOf(o.GetComponent<engine::ui::Image>()->sprite()); } },
        { "sprite_renderer", Type::Sprite, "asset/sprite", AUTHORED_SPRITE, "Sprites/Screen/Care/care_pet",
            [](GameObject& o, const std::string& a) { o.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::Load(a)); },
            [](GameObject& o) { return PathOf(o.GetComponent<engine::SpriteRenderer>()->sprite()); } },
        { "raw_image_texture", Type::Texture, "asset/texture", AUTHORED_SPRITE, "Sprites/Screen/Care/care_pet",
            [](GameObject& o, const std::string& a) { o.AddComponent<engine::ui::RawImage>().SetTexture(engine::Texture2D::Load(a)); },
            [](GameObject& o) { return PathOf(o.GetComponent<engine::ui::RawImage>()->texture()); } },
        { "mesh_renderer_material", Type::Material, "asset/material", "mat_error", "Devices/mat_device_shadow",
            [](GameObject& o, const std::string& a) {
                o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Material::Load(a));
            },
            [](GameObject& o) { return PathOf(o.GetComponent<engine::MeshRenderer>()->sharedMaterial()); } },
        { "ui_image_material", Type::Material, "asset/material", "mat_error", "Devices/mat_device_shadow",
            [](GameObject& o, const std::string& a) { o.AddComponent<engine::ui::Image>().SetMaterial(engine::Material::Load(a)); },
            [](GameObject& o) { return PathOf(o.GetComponent<engine::ui::Image>()->material()); } },
        { "mesh_filter", Type::Mesh, "asset/mesh", "Builtin/Sphere", "Builtin/Box",
            [](GameObject& o, const std::string& a) { o.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::Mesh::Load(a)); },
            [](GameObject& o) { return PathOf(o.GetComponent<engine::MeshFilter>()->sharedMesh()); } },
        { "ui_text_font", Type::Font, "asset/font", "Fonts/DejaVuSans", "Fonts/pixel_font",
            [](GameObject& o, const std::string& a) { o.AddComponent<engine::ui::Text>().SetFontPath(a); },
            [](GameObject& o) { return o.GetComponent<engine::ui::Text>()->fontPath(); } },
        { "text_mesh_font", Type::Font, "asset/font", "Fonts/DejaVuSans", "Fonts/pixel_font",
            [](GameObject& o, const std::string& a) { o.AddComponent<engine::ui::TextMesh>().SetFontPath(a); },
            [](GameObject& o) { return o.GetComponent<engine::ui::TextMesh>()->fontPath(); } },
        { "audio_source_clip", Type::Audio, "asset/audio", "Audio/Device/battery_tab_snap", "Audio/Device/bubble_form",
            [](GameObject& o, const std::string& a) { o.AddComponent<engine::audio::AudioSource>().SetClip(a); },
            [](GameObject& o) { return o.GetComponent<engine::audio::AudioSource>()->ClipPath(); } },
    };
    return cases;
}

TEST_F(LocalizerAssetProcessors, ATermWithoutAUsableValueShowsTheAuthoredAsset)
{
    for (const AssetCase& asset : AssetCases()) {
        SCOPED_TRACE(asset.name);
        ASSERT_TRUE(Localizer::TrySetLanguage(0));
        GameObject& object = GameObject::Create(asset.name);
        asset.add(object, asset.authored);
        // Makes sure that the authored asset really loaded. If it had not, the later checks for
        // its return would mean nothing.
        ASSERT_EQ(asset.shown(object), asset.authored);
        AddLocalizer(object, [&](Localizer& localizer) {
            // Only the asset processor is under test, and the text processor has been given no
            // key.
            localizer.Text().SetEnabled(false);
            localizer.GetProcessor(asset.processor)->SetEnabled(true);
            localizer.GetProcessor(asset.processor)->SetKey(asset.key);
        });
        // The first value is checked after a frame. The language switches below have no frame
        // between call and check, so the change must reach the component before TrySetLanguage
        // returns.
        Frame();
        EXPECT_EQ(asset.shown(object), asset.english);

        // French has no value: the authored asset, not the English one shown a moment ago.
        ASSERT_TRUE(Localizer::TrySetLanguage(1));
        EXPECT_EQ(asset.shown(object), asset.authored);

        // Going back to English first makes the Arabic step a real change: staying in French would
        // leave the authored asset showing even if the refusal did nothing.
        ASSERT_TRUE(Localizer::TrySetLanguage(0));
        EXPECT_EQ(asset.shown(object), asset.english);

        // Arabic names a path outside the packaged resources: refused with a warning.
        LogCapture log;
        ASSERT_TRUE(Localizer::TrySetLanguage(2));
        EXPECT_EQ(asset.shown(object), asset.authored);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "names a resource outside the packaged resources"));
        // Removes this object before the next case switches languages, so its localizer does not
        // answer those changes as well.
        engine::Destroy(object);
        Frame();
    }
}

// Tells two failures apart. A term whose resource cannot be loaded brings the authored sprite
// back, while a key without a term leaves the component alone and logs an error.
TEST_F(LocalizerAssetProcessors, AResourceThatDoesNotLoadShowsTheAuthoredAsset)
{
    GameObject& object = GameObject::Create("Icon");
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(engine::Sprite::Load(AUTHORED_SPRITE));
    Localizer& localizer = AddLocalizer(object, [](Localizer& l) {
        l.Text().SetEnabled(false);
        l.GetProcessor(Localizer::ProcessorType::Sprite)->SetEnabled(true);
        l.GetProcessor(Localizer::ProcessorType::Sprite)->SetKey("asset/sprite");
    });
    Frame();
    ASSERT_EQ(PathOf(image.sprite()), "Sprites/Screen/Care/care_pet");
    // No frame follows, so setting the key has to apply the new term at once.
    localizer.GetProcessor(Localizer::ProcessorType::Sprite)->SetKey("asset/unloadable");
    EXPECT_EQ(PathOf(image.sprite()), AUTHORED_SPRITE);
    // A key that no term has keeps whatever the component shows.
    image.SetSprite(engine::Sprite::Load("Sprites/Screen/Care/care_talk"));
    LogCapture log;
    localizer.GetProcessor(Localizer::ProcessorType::Sprite)->SetKey("asset/none");
    // This sprite is neither the authored nor the English one, so seeing it proves that the
    // component was left alone and not reset.
    EXPECT_EQ(PathOf(image.sprite()), "Sprites/Screen/Care/care_talk");
    EXPECT_TRUE(log.ContainsExactly(LogLevel::Error, "[Localizer] Term does not exist! ( asset/none )"));
}

TEST(LocalizerAlignment, MirrorTable)
{
    // Values 0 to 8 run in rows of three, and mirroring swaps the first and last of a row while
    // the middle stays: 3 becomes 5, and 4 remains 4. Values outside that range, here 9 and -1,
    // come back unchanged.
    const std::vector<std::pair<int, int>> mirrored { { 0, 2 }, { 1, 1 }, { 2, 0 }, { 3, 5 }, { 4, 4 }, { 5, 3 }, { 6, 8 }, { 7, 7 },
        { 8, 6 }, { 9, 9 }, { -1, -1 } };
    for (auto [start, flipped] : mirrored) {
        EXPECT_EQ(static_cast<int>(LocalizerAlignmentProcessor::GetFlippedAlignment(static_cast<TextAnchor>(start))), flipped) << start;
    }
}

// Puts three components with different alignments on one object. A processor that remembered a
// single authored value for them all would give at least one of them a wrong result.
TEST_F(LocalizerAssetProcessors, AlignmentMirrorsEachComponentFromItsOwnAuthoredAlignment)
{
    GameObject& object = GameObject::Create("Row");
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetAlignment(TextAnchor::UpperLeft);
    auto& group = object.AddComponent<engine::ui::HorizontalLayoutGroup>();
    group.SetChildAlignment(TextAnchor::MiddleRight);
    auto& mesh = object.AddComponent<engine::ui::TextMesh>();
    mesh.SetAnchor(TextAnchor::MiddleCenter);
    Localizer& localizer = AddLocalizer(object, [](Localizer& l) {
        l.Text().SetEnabled(false);
        l.Alignment().SetEnabled(true);
        l.Alignment().SetKey("menu/play");
        l.Alignment().SetFlipRightToLeftTextAlignment(true);
    });
    // A second object with its own localizer brings in the vertical group, starting on the left
    // where the horizontal one starts on the right, so mirroring is checked in both directions.
    GameObject& other = GameObject::Create("Column");
    auto& column = other.AddComponent<engine::ui::VerticalLayoutGroup>();
    column.SetChildAlignment(TextAnchor::LowerLeft);
    AddLocalizer(other, [](Localizer& l) {
        l.Text().SetEnabled(false);
        l.Alignment().SetEnabled(true);
        l.Alignment().SetKey("menu/play");
        l.Alignment().SetFlipRightToLeftTextAlignment(true);
    });
    Frame();
    EXPECT_EQ(text.alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(group.childAlignment(), TextAnchor::MiddleRight);

    // Arabic is right-to-left, so MiddleRight becomes MiddleLeft and LowerLeft becomes LowerRight.
    // A centred anchor is its own mirror.
    ASSERT_TRUE(Localizer::TrySetLanguage(2));
    EXPECT_EQ(text.alignment(), TextAnchor::UpperLeft) << "a text's start is its text processor's";
    EXPECT_EQ(group.childAlignment(), TextAnchor::MiddleLeft);
    EXPECT_EQ(mesh.anchor(), TextAnchor::MiddleCenter);
    EXPECT_EQ(column.childAlignment(), TextAnchor::LowerRight);

    // Switching again starts from the authored alignments, not from the mirrored ones.
    ASSERT_TRUE(Localizer::TrySetLanguage(2));
    // Mirroring the value already shown would have turned MiddleLeft back into MiddleRight here.
    EXPECT_EQ(group.childAlignment(), TextAnchor::MiddleLeft);
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    EXPECT_EQ(group.childAlignment(), TextAnchor::MiddleRight);

    // Flipping off: nothing changes in a right-to-left language.
    ASSERT_TRUE(Localizer::TrySetLanguage(2));
    // The setter takes effect at once: the group was mirrored by the switch just above and returns
    // to its authored side without another language change.
    localizer.Alignment().SetFlipRightToLeftTextAlignment(false);
    EXPECT_EQ(group.childAlignment(), TextAnchor::MiddleRight);
}

// Collected in option order, so that one comparison covers the number of options as well as their
// values.
std::vector<TextDirection> OptionDirections(const engine::ui::Dropdown& dropdown)
{
    std::vector<TextDirection> directions;
    for (const auto& option : dropdown.options())
        directions.push_back(option.direction);
    return directions;
}

std::vector<std::string> OptionTexts(const engine::ui::Dropdown& dropdown)
{
    std::vector<std::string> texts;
    for (const auto& option : dropdown.options())
        texts.push_back(option.text);
    return texts;
}

TEST_F(LocalizerAssetProcessors, LanguageListShowsEachLanguageInItsOwnNameAndPickingOneChangesTheLanguage)
{
    // Starting in French makes the expected selection 1, so a list that simply selected its first
    // entry would fail.
    ASSERT_TRUE(Localizer::TrySetLanguage(1));
    GameObject& object = GameObject::Create("Languages");
    auto& dropdown = object.AddComponent<engine::ui::Dropdown>();
    int notified = 0;
    // Joined before the list is filled. The count must stay 0 both while filling selects the
    // current language and when Arabic is picked later.
    dropdown.onValueChanged.Join({ [&](int) { ++notified; } });
    AddLocalizer(object, [](Localizer& l) {
        l.Text().SetEnabled(false);
        l.List().SetEnabled(true);
        l.List().SetListMode(Localizer::ListMode::LanguageNames);
    });
    LogCapture log;
    Frame();
    // Each name comes from the language/name row, read in that language's own column, so the texts
    // are the same whichever language is current.
    EXPECT_EQ(OptionTexts(dropdown),
        (std::vector<std::string> { "English",
            "Fran\xC3\xA7"
            "ais",
            "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A" }));
    EXPECT_EQ(OptionDirections(dropdown),
        (std::vector<TextDirection> { TextDirection::LeftToRight, TextDirection::LeftToRight, TextDirection::RightToLeft }))
        << "each name in its own language's direction, in every language";
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 1);
    EXPECT_EQ(notified, 0);
    // The list does not use its key, so its empty key is not reported.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Term is empty"));

    // With all three languages enabled, an option's position equals its language index, so picking
    // option 2 selects Arabic.
    dropdown.SetValue(2);
    EXPECT_EQ(Localizer::CurrentLanguageName(), "Arabic");
    EXPECT_EQ(dropdown.value(), 2);
    // The earlier listener was removed when the list filled itself.
    EXPECT_EQ(notified, 0);
}

// Two lists stand side by side, one naming the languages and one showing terms, so a language
// change shows how differently they react.
TEST_F(LocalizerAssetProcessors, EnglishLanguageListAndCustomValues)
{
    GameObject& object = GameObject::Create("Lists");
    auto& english = object.AddComponent<engine::ui::Dropdown>();
    AddLocalizer(object, [](Localizer& l) {
        l.Text().SetEnabled(false);
        l.List().SetEnabled(true);
        l.List().SetListMode(Localizer::ListMode::LanguageNamesEnglish);
    });
    GameObject& customObject = GameObject::Create("Custom");
    auto& custom = customObject.AddComponent<engine::ui::Dropdown>();
    AddLocalizer(customObject, [](Localizer& l) {
        l.Text().SetEnabled(false);
        l.List().SetEnabled(true);
        // No list mode is set here, so the values given are shown in the mode a new list starts
        // with. They are keys, and the options show their terms.
        l.List().SetCustomValues({ "menu/play", "menu/quit" });
    });
    Frame();
    // These names are the table's column headers: "French", where the language/name row would give
    // the French spelling.
    EXPECT_EQ(OptionTexts(english), (std::vector<std::string> { "English", "French", "Arabic" }));
    EXPECT_EQ(OptionTexts(custom), (std::vector<std::string> { "Play", "Quit" }));
    // Selecting the second entry lets the check after the language change tell a kept selection
    // from one reset to the first.
    custom.SetValue(1);

    // A custom list re-reads its terms in the new language and keeps its selection; picking in it
    // does not change the language.
    ASSERT_TRUE(Localizer::TrySetLanguage(2));
    EXPECT_EQ(OptionTexts(custom), (std::vector<std::string> { "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8", "\xD8\xAE\xD8\xB1\xD9\x88\xD8\xAC" }));
    EXPECT_EQ(OptionDirections(custom), (std::vector<TextDirection> { TextDirection::RightToLeft, TextDirection::RightToLeft }));
    // The English names keep their left-to-right direction even while the current language is
    // Arabic, unlike the translated terms in the other list.
    EXPECT_EQ(OptionDirections(english), (std::vector<TextDirection>(3, TextDirection::LeftToRight)));
    EXPECT_EQ(custom.value(), 1);
    // The language was changed by code and not through this dropdown, yet its selection follows to
    // index 2.
    EXPECT_EQ(english.value(), 2);
    // Taken as a language index, 0 would switch to English. The index staying at 2 shows that this
    // list's entries are not treated as languages.
    custom.SetValue(0);
    EXPECT_EQ(Localizer::CurrentLanguageIndex(), 2);
}

} // namespace
