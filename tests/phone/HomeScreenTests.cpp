/*
 * Checks the home screen of a whole phone: the name window and the name it saves, the layout of
 * the profile card, the icon badges, the notification label and the glyphs used on opening. Most
 * tests write to the player data or switch the language, run a frame or more, then read the texts
 * and boxes found by object name. The fixture opens the phone on home and keeps pointers to the
 * name window and its input field. The glyph tests make their own phone instead, because they have
 * to look at the font atlases before home is first opened.
 */
#include "data/progression/GoalManager.h"
#include "data/save/PlayerNameRule.h"
#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/apps/home/PhoneHomeScreenIconNumber.h"
#include "phone/apps/home/PhoneHomeScreenNameModal.h"
#include "tests/phone/PhoneTest.h"
#include "tests/phone/TextFit.h"

#include "engine/core/Utf8.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "localisation/InvariantText.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

using PhoneUI::Home::PhoneHomeScreenIconNumber;
using PhoneUI::Home::PhoneHomeScreenNameModal;

class HomeScreenTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        phone = &MakePhoneOnHome();
        // The name window is hidden until it is asked for, so the searches for it and its field
        // include inactive objects.
        modal = phone->gameObject().GetComponentInChildren<PhoneHomeScreenNameModal>(true);
        ASSERT_NE(modal, nullptr);
        field = modal->gameObject().GetComponentInChildren<engine::ui::InputField>(true);
        ASSERT_NE(field, nullptr);
    }

    engine::ui::Text* NameText()
    {
        // The text is looked up by object name at each call, and null comes back when there is
        // none; ShownName turns that into "(none)" so a comparison fails with a readable value.
        for (engine::ui::Text* text : phone->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
            if (text->gameObject().Name() == "PlayerName")
                return text;
        return nullptr;
    }

    std::string ShownName()
    {
        const engine::ui::Text* text = NameText();
        return text ? text->text() : "(none)";
    }

    Phone* phone = nullptr;
    PhoneHomeScreenNameModal* modal = nullptr;
    engine::ui::InputField* field = nullptr;
};

TEST_F(HomeScreenTest, TheNameWindowSavesAValidNameTrimmedAndIgnoresTapsWhileMoving)
{
    PlayerData::Data().SetPlayerName("Ada");
    Frame();
    EXPECT_EQ(ShownName(), "Ada");

    modal->Show();
    EXPECT_EQ(modal->CurrentState(), PhoneHomeScreenNameModal::State::Animating);
    EXPECT_EQ(field->text(), "Ada") << "the window opens on the saved name";
    // The field accepts the new text while the window moves, so only the state of the window can
    // keep the two taps below from saving or closing.
    field->SetText("Bo");
    modal->OnConfirmClick();
    modal->OnCancelClick();
    EXPECT_EQ(PlayerData::Data().PlayerName(), "Ada") << "taps while it opens do nothing";
    Frames(30);
    ASSERT_EQ(modal->CurrentState(), PhoneHomeScreenNameModal::State::Showing);

    // The third entry holds only Unicode direction controls, which draw nothing: a name of such
    // marks would look empty although its string is not, so it is refused like the blank ones.
    for (const char* refused : { "", "   ", "\u202e\u200f\u061c\u2068\u2069" }) {
        field->SetText(refused);
        modal->OnConfirmClick();
        EXPECT_EQ(modal->CurrentState(), PhoneHomeScreenNameModal::State::Showing)
            << '"' << refused << "\" is refused and the window stays";
        EXPECT_EQ(PlayerData::Data().PlayerName(), "Ada");
    }
    // The field stops at the rule's length, so no name is refused for being long.
    EXPECT_EQ(field->characterLimit(), PlayerNameRule::MAX_CHARACTERS);
    // 25 letters go in, a to y, and 24 stay: the field drops the y itself, before any confirm.
    field->SetText("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(field->text(), "abcdefghijklmnopqrstuvwx");

    field->SetText("  Zed ");
    modal->OnConfirmClick();
    EXPECT_EQ(PlayerData::Data().PlayerName(), "Zed") << "trimmed, as the intro's form keeps it";
    EXPECT_EQ(Saved().PlayerName(), "Zed") << "saved at once";
    modal->Show();
    EXPECT_EQ(modal->CurrentState(), PhoneHomeScreenNameModal::State::Animating) << "a show while hiding is refused";
    Frame();
    EXPECT_EQ(ShownName(), "Zed") << "the home screen shows it on the next frame";
    // The refused show leaves no trace in the state just read, since hiding is Animating as well.
    // It is proved here: had it been accepted, the window would not have come to rest as Hidden.
    Frames(15);
    EXPECT_EQ(modal->CurrentState(), PhoneHomeScreenNameModal::State::Hidden);

    modal->Show();
    Frames(30);
    // Cancelling has to drop the typed text: the saved name is still the one from the last
    // confirm.
    field->SetText("Never");
    modal->OnCancelClick();
    Frames(15);
    EXPECT_EQ(modal->CurrentState(), PhoneHomeScreenNameModal::State::Hidden);
    EXPECT_EQ(PlayerData::Data().PlayerName(), "Zed");
}

// A name is the player's own text: markup in it shows as typed.
TEST_F(HomeScreenTest, TheNameShowsAsTypedMarkupIncluded)
{
    // Two of the names leave their tag unclosed, so both whole and broken markup must come through
    // as plain letters. The string is compared first, then what is drawn, because an unchanged
    // string could still be drawn with its tags applied.
    for (const char* name : { "<size=90>BIG</size>", "<b>x</b>", "<color=red>Ada", "<i>Zo" }) {
        PlayerData::Data().SetPlayerName(name);
        Frame();
        const engine::ui::Text* text = NameText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), name);
        EXPECT_TRUE(DrawsAsWritten(*text)) << name;
    }
}

// A name as long as the rule allows stays on the profile card, clear of the edit button: at its
// size where it fits, smaller, or cut with an ellipsis; an Arabic one reads from the right.
TEST_F(HomeScreenTest, ALongNameKeepsClearOfTheEditButton)
{
    const engine::ui::Text* nameText = NameText();
    ASSERT_NE(nameText, nullptr);
    const engine::Transform* profile = nameText->transform().parent();
    ASSERT_NE(profile, nullptr);
    const engine::ui::RectTransform* button = BoxAt(*profile, "Button_EditName");
    const engine::ui::RectTransform* card = BoxAt(*profile, "Card");
    ASSERT_TRUE(button && card);
    // The ellipsis is one character but three bytes in UTF-8, so the cuts below are measured in
    // bytes by its size.
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::pair<std::string, engine::ui::TextDirection> names[] = {
        { "Ada", engine::ui::TextDirection::LeftToRight },
        { "Bartholomew Fitzwilliams", engine::ui::TextDirection::LeftToRight },
        { "WWWWWWWWWWWWWWWWWWWWWWWW", engine::ui::TextDirection::LeftToRight },
        { "\xD8\xB9\xD8\xA8\xD8\xAF \xD8\xA7\xD9\x84\xD8\xB1\xD8\xAD\xD9\x85\xD9\x86 \xD8\xA8\xD9\x86 \xD8\xB9\xD8\xA8\xD8\xAF "
          "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB2\xD9\x8A\xD8\xB2",
            engine::ui::TextDirection::RightToLeft },
    };
    // Filled by the first name in the list and compared at the end. The short "Ada" has to stay
    // first, since a long name there could record an already reduced size.
    std::optional<int> authoredSize;
    for (const auto& [name, direction] : names) {
        SCOPED_TRACE(name);
        // The limit counts characters, not bytes: each Arabic letter here takes two bytes, so
        // size() would put that name over a limit it keeps.
        ASSERT_EQ(engine::Utf8::Length(name) <= static_cast<std::size_t>(PlayerNameRule::MAX_CHARACTERS), true);
        PlayerData::Data().SetPlayerName(name);
        Frame();
        const engine::ui::Text* text = NameText();
        ASSERT_NE(text, nullptr);
        if (!authoredSize)
            authoredSize = text->fontSize();
        // The span of the drawn letters is measured rather than the text's box, because letters
        // can run past their box. Corner 0 gives the left edge of the button and corner 2 the
        // right edge of the card.
        const auto [left, right] = DrawnSpan(*text);
        EXPECT_LT(right, button->GetWorldCorners()[0].x) << "before the edit button";
        EXPECT_LT(right, card->GetWorldCorners()[2].x) << "on the card";
        const std::string& shown = text->text();
        // A shortened name is told by its text differing from the saved one; a name that only
        // shrank keeps its text and skips the block below.
        const bool cut = shown != name;
        if (cut) {
            ASSERT_GT(shown.size(), ellipsis.size());
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
            // rfind with position 0 can match only at the start, so this asks that what stands
            // before the ellipsis is an unbroken beginning of the name. "Barth" plus the ellipsis
            // passes for "Bartholomew Fitzwilliams"; "Bartolo" plus the ellipsis does not.
            EXPECT_EQ(name.rfind(shown.substr(0, shown.size() - ellipsis.size()), 0), 0u);
        }
        EXPECT_EQ(text->direction(), direction);
    }
    // The text has just shown a right-to-left name, so this also catches a size left over from the
    // longer ones.
    PlayerData::Data().SetPlayerName("Ada");
    Frame();
    EXPECT_EQ(ShownName(), "Ada");
    EXPECT_EQ(NameText()->fontSize(), authoredSize) << "a short name after a long one takes the authored size again";
}

// The level row reads "Level 4 / 20" in the language's order: from the left in English, from the
// right in Arabic, the label's letters before the level and the slash between it and the maximum;
// and back again when the language changes back.
TEST_F(HomeScreenTest, TheLevelRowReadsInTheLanguagesDirection)
{
    const engine::ui::Text* label = nullptr;
    for (engine::ui::Text* text : phone->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        if (text->gameObject().Name() == "LevelLabel")
            label = text;
    ASSERT_NE(label, nullptr);
    const engine::Transform& profile = *label->transform().parent();
    // The row's parts are taken as siblings of the label, under the same parent, and the three
    // pointers are checked before the loop uses them.
    const engine::ui::RectTransform* row[] = { BoxAt(profile, "Level"), BoxAt(profile, "Of"), BoxAt(profile, "LevelMax") };
    ASSERT_TRUE(row[0] && row[1] && row[2]);
    auto middle = [](const engine::ui::RectTransform& box) { return WorldMiddle(box).x; };
    // Arabic comes twice with English between, and French follows, so the row is turned in both
    // directions and not only laid out once.
    for (const char* language : { "Arabic", "English", "Arabic", "French" }) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localizer::TrySetLanguage(Localizer::GetLanguageIndex(language)));
        Frames(2);
        // Multiplying x by this sign makes "earlier in reading order" always mean "smaller". In
        // Arabic a label at x 5 and a level at x 2 become -5 and -2, so the same less-than checks
        // serve both directions.
        const float from = Localizer::GetTextDirection() == engine::ui::TextDirection::RightToLeft ? -1.f : 1.f;
        // Where a text's letters begin and end, along the reading direction.
        auto span = [from](const engine::ui::Text& text) {
            // The ends start crossed over, at plus and minus infinity. A text that draws no
            // letters leaves them so, and the checks that first is below last then fail instead of
            // passing on nothing.
            float first = std::numeric_limits<float>::infinity();
            float last = -first;
            for (const glm::vec3& point : LetterOutlinePoints(text)) {
                first = std::min(first, point.x * from);
                last = std::max(last, point.x * from);
            }
            return std::pair { first, last };
        };
        // The label and the level are compared by their letters, since the box of a text can be
        // wider than what it draws; the slash and the maximum are compared by the middles of their
        // boxes.
        const auto [labelFirst, labelLast] = span(*label);
        const auto [levelFirst, levelLast] = span(*row[0]->GetComponent<engine::ui::Text>());
        ASSERT_LT(labelFirst, labelLast) << "the label draws";
        ASSERT_LT(levelFirst, levelLast) << "the level draws";
        EXPECT_LT(labelLast, levelFirst) << "the label's letters before the level";
        EXPECT_LT(middle(*row[0]) * from, middle(*row[1]) * from);
        EXPECT_LT(middle(*row[1]) * from, middle(*row[2]) * from);
    }
}

TEST_F(HomeScreenTest, BadgesShowAtMostFiveDigitsAndHideAtZeroOrBelow)
{
    // The badge is built by hand from a parent, a child with a text, and the component, without a
    // CanvasGroup, so that the badge has to supply the group itself.
    engine::GameObject& object = engine::GameObject::Create("Badge");
    object.AddComponent<engine::ui::RectTransform>();
    engine::GameObject& number = engine::GameObject::Create("Number", object.transform());
    number.AddComponent<engine::ui::RectTransform>();
    auto& text = number.AddComponent<engine::ui::Text>();
    auto& badge = object.AddComponent<PhoneHomeScreenIconNumber>();

    // 123456 has six digits, so it is held at 99999, both in the stored count and in the text.
    badge.SetCount(123456);
    EXPECT_EQ(badge.Count(), 99999);
    EXPECT_EQ(text.text(), "99999");
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "added when missing";
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FALSE(group->blocksRaycasts()) << "a badge never takes taps";
    badge.SetCount(0);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // A negative count is stored as 0 and not merely hidden, so Count does not give back -4.
    badge.SetCount(-4);
    EXPECT_EQ(badge.Count(), 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(HomeScreenTest, TheNotificationTotalCountsGoalsGiftsAndTheShareReward)
{
    // The expected total is worked out from the same sources at the time of the test, so it holds
    // whatever the fresh save contains.
    const int expected = PlayerData::Data().GiftsOwned() + GoalManager::GetReadyCount() + (PlayerData::Data().IsRewardShareReady() ? 1 : 0);
    EXPECT_EQ(PhoneUI::Home::PhoneHomeScreen::TotalNotificationCount(), expected);
    EXPECT_EQ(PhoneUI::Home::PhoneHomeScreen::PhotoShareRewardCount(), PlayerData::Data().IsRewardShareReady() ? 1 : 0);
    EXPECT_EQ(PhoneUI::Home::PhoneHomeScreen::NewZofsCount(), 0);
}

// The words of a term, lower-cased, without the marks of punctuation around them.
std::set<std::string> WordsOf(std::string_view term)
{
    std::set<std::string> words;
    std::string word;
    // Ends the current word: marks come off its end one at a time, so "Messages?!" is kept as
    // "messages". A word that was empty or only marks is dropped, which is also how doubled spaces
    // are passed over.
    auto keep = [&] {
        while (!word.empty() && std::string_view(".,:;!?()").find(word.back()) != std::string_view::npos)
            word.pop_back();
        if (!word.empty())
            words.insert(Brackle::Localisation::InvariantText::ToLower(word));
        word.clear();
    };
    // Going byte by byte is sound for UTF-8, because the space and the marks are ASCII and those
    // values do not occur inside a longer character.
    for (char character : term) {
        if (character == ' ')
            keep();
        else
            word += character;
    }
    // The last word has no space after it, so it is closed here.
    keep();
    return words;
}

// The notifications app's tile names what the app holds, the messages its help line speaks of, and
// nothing of the daily reminders, which are set in the settings app: in every language.
TEST_F(HomeScreenTest, TheInboxsLabelNamesItsMessagesAndNotTheReminders)
{
    const Localizer* label = nullptr;
    // The label is recognised by its parent tile's name, as the object that carries the Localizer
    // is not the tile itself.
    for (const Localizer* found : phone->gameObject().GetComponentsInChildren<Localizer>())
        if (const engine::Transform* tile = found->transform().parent(); tile && tile->gameObject().Name() == "Button_Notifications")
            label = found;
    ASSERT_NE(label, nullptr);
    const std::string key = label->Text().Key();
    // The key is read once and looked up by language index, so every language is covered without
    // switching the phone's own.
    for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
        const std::set<std::string> named = WordsOf(Localizer::GetTermWithLanguageIndex(key, language));
        // An empty set would let both loops below pass without checking a word.
        ASSERT_FALSE(named.empty()) << key << " in language " << language;
        const std::set<std::string> held = WordsOf(Localizer::GetTermWithLanguageIndex("group/phone/news/0", language));
        // Whole words are compared: each word of the label must occur in the help line, and none
        // may occur in either reminders term. A label in another grammatical form than the help
        // line's therefore fails.
        for (const std::string& word : named)
            EXPECT_TRUE(held.count(word)) << "'" << word << "' (language " << language << ") is not what the app's help says it holds";
        for (const char* reminders : { "phone/settings/reminders", "phone/settings/reminders on" })
            for (const std::string& word : WordsOf(Localizer::GetTermWithLanguageIndex(reminders, language)))
                EXPECT_FALSE(named.count(word)) << "'" << word << "' (language " << language << ") names the reminders of " << reminders;
    }
}

} // namespace

namespace {

// A phone made in one of the term table's languages (English, French, Arabic).
class HomeScreenGlyphTest : public PhoneTest, public ::testing::WithParamInterface<int> { };

// What the shown text of that name reads.
std::string ShownText(const Phone& phone, const std::string& name)
{
    // Unlike the fixture's lookup this leaves out inactive texts, so a name that exists but is not
    // on show reads as "(none)".
    for (const engine::ui::Text* text : phone.gameObject().GetComponentsInChildren<engine::ui::Text>(false))
        if (text->gameObject().Name() == name)
            return text->text();
    return "(none)";
}

} // namespace

// The home screen's first opening draws on glyphs rasterised while the phone was away: its labels in
// the player's language, its numbers and the player's name.
TEST_P(HomeScreenGlyphTest, OpeningTheHomeScreenRasterisesNoGlyph)
{
    // The language and the name are set before the phone is made, so the frame that follows
    // already has the final texts to prepare glyphs for.
    ASSERT_TRUE(Localizer::TrySetLanguage(GetParam()));
    PlayerData::Data().SetPlayerName("Zo\xC3\xA9 Quill");
    Phone& phone = MakePhone();
    Frame();
    std::map<const engine::ui::Font*, std::uint64_t> away; // the atlas of each font the phone's texts use
    // Inactive texts count too, since home is still closed. Many texts share a font, and the map
    // keeps one entry for each; repeated writes store the same version because no frame runs
    // within the loop.
    for (const engine::ui::Text* text : phone.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
        if (const engine::ui::Font* font = text->font())
            away[font] = font->atlas().contentVersion();
    ASSERT_FALSE(away.empty());

    phone.ShowHome();
    Frames(60);
    // Shows that home really opened with this name; without it the atlases could stay unchanged
    // just because nothing was drawn.
    ASSERT_EQ(ShownText(phone, "PlayerName"), "Zo\xC3\xA9 Quill");
    for (const auto& [font, version] : away)
        EXPECT_EQ(font->atlas().contentVersion(), version) << font->path() << ", language " << GetParam();
}

// The values are the language indexes handed to TrySetLanguage, so a language added to the term
// table is tested only once its index is listed here.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, HomeScreenGlyphTest, ::testing::Values(0, 1, 2));
