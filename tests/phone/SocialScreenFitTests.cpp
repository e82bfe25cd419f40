// The social app's texts that hold the player's screen name, on the authored phone: the greeting and
// the link's success page.
#include "phone/apps/social/PhoneSocialScreen.h"
#include "phone/apps/social/PhoneSocialScreenTwitterLinkPanel.h"
#include "phone/apps/social/SocialScreenName.h"
#include "tests/phone/PhoneTest.h"
#include "tests/phone/TextFit.h"

#include "data/save/PlayerData.h"
#include "data/save/SaveText.h"
#include "engine/core/Utf8.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextDirection.h"
#include "engine/ui/text/TextGenerator.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using PhoneUI::Social::PhoneSocialScreen;
using PhoneUI::Social::PhoneSocialScreenTwitterLinkPanel;

constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";

// `piece` repeated, cut to `characters` characters.
std::string NameOf(std::string_view piece, std::size_t characters)
{
    std::string name;
    while (engine::Utf8::Length(name) < characters)
        name += piece;
    return name.substr(0, engine::Utf8::ByteOffsetOfCharacter(name, characters));
}

class SocialScreenFitTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        phone = &MakePhoneOnHome();
        ASSERT_NO_FATAL_FAILURE(Show(phone->ScreenManager()->GoToScreenInstantly(PhoneScreen::Social)));
    }

    // Takes the social app just opened, its first frames run, as the screen under test.
    void Show(AbstractPhoneScreen* opened)
    {
        Frames(2);
        screen = dynamic_cast<PhoneSocialScreen*>(opened);
        ASSERT_NE(screen, nullptr);
        greeting = TextAt(screen->transform(), "Greeting");
        ASSERT_NE(greeting, nullptr);
    }

    // Why the letters of `text` run past the screen's left or right edge; empty when they do not.
    std::string PastTheEdges(const engine::ui::Text& text) const
    {
        const auto edges = screen->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        const auto [left, right] = DrawnSpan(text);
        if (left < edges[0].x || right > edges[2].x)
            return "'" + text.text() + "' runs from " + std::to_string(left) + " to " + std::to_string(right) + " on a screen from "
                + std::to_string(edges[0].x) + " to " + std::to_string(edges[2].x);
        return {};
    }

    Phone* phone = nullptr;
    PhoneSocialScreen* screen = nullptr;
    engine::ui::Text* greeting = nullptr;
};

// `shown` is `name` whole, or its start (without the blanks it ended on) with an ellipsis.
void ExpectNameOrItsStart(std::string_view shown, std::string_view name)
{
    if (shown == name)
        return;
    ASSERT_TRUE(shown.ends_with(ELLIPSIS)) << shown;
    const std::string_view start = shown.substr(0, shown.size() - ELLIPSIS.size());
    EXPECT_FALSE(start.empty());
    EXPECT_TRUE(name.starts_with(start)) << shown;
}

// A screen name as long as the save keeps, of Latin letters, of wide ones or of Arabic words, stays
// inside the screen's edges on the greeting in every language and on the link's success page: at its
// size where it fits, smaller, or cut with an ellipsis at the end of its reading order, the greeting's
// own words kept whole.
TEST_F(SocialScreenFitTest, AScreenNameAsLongAsTheSaveKeepsStaysInsideTheScreen)
{
    const struct {
        const char* script;
        std::string name;
        engine::ui::TextDirection direction;
    } names[] = {
        { "Latin", NameOf("standin_player", SaveText::MAX_NAME_CHARACTERS), engine::ui::TextDirection::LeftToRight },
        { "Wide", NameOf("W", SaveText::MAX_NAME_CHARACTERS), engine::ui::TextDirection::LeftToRight },
        { "Arabic", NameOf("\xD8\xB2\xD9\x88\xD9\x81 ", SaveText::MAX_NAME_CHARACTERS), engine::ui::TextDirection::RightToLeft },
    };
    PhoneSocialScreenTwitterLinkPanel* panel = screen->gameObject().GetComponentInChildren<PhoneSocialScreenTwitterLinkPanel>(true);
    ASSERT_NE(panel, nullptr);
    engine::ui::Text* account = TextAt(panel->transform(), "Success/Account");
    ASSERT_NE(account, nullptr);
    const int authoredSize = greeting->fontSize();
    for (const auto& [script, name, direction] : names) {
        SCOPED_TRACE(script);
        // Form-encoded, as the network's reply carries it and the save keeps it.
        PlayerData::Data().SetTwitterUserData("7", engine::HttpClient::UrlEncode(name), "token", "secret");
        const std::string shownName = "@" + name;
        ASSERT_EQ(
            PhoneUI::Social::SocialScreenName::Shown(PlayerData::Data().TwitterScreenName(), PlayerData::Data().PlayerName()), shownName);

        panel->gameObject().SetActive(true);
        panel->SetState(PhoneSocialScreenTwitterLinkPanel::State::Success);
        EXPECT_EQ(TextSpill(*account), "");
        EXPECT_EQ(PastTheEdges(*account), "");
        ExpectNameOrItsStart(account->text(), shownName);
        EXPECT_EQ(account->direction(), direction);

        screen->UpdateUI();
        // The name is fitted again to the words of every language.
        for (int language = 0; language < static_cast<int>(Localizer::GetLanguageNames().size()); ++language) {
            SCOPED_TRACE(Localizer::GetLanguageNames()[static_cast<std::size_t>(language)]);
            Localizer::SetLanguage(language);
            Frame();
            EXPECT_EQ(TextSpill(*greeting), "");
            EXPECT_EQ(PastTheEdges(*greeting), "");
            const auto& replacements = greeting->gameObject().GetComponent<Localizer>()->Text().Replacements();
            ASSERT_EQ(replacements.size(), 1u);
            ExpectNameOrItsStart(replacements[0].replacement, shownName);
        }
        Localizer::SetLanguage(0);
    }
    PlayerData::Data().SetTwitterUserData("7", "Ada", "token", "secret");
    screen->UpdateUI();
    EXPECT_EQ(greeting->gameObject().GetComponent<Localizer>()->Text().Replacements()[0].replacement, "@Ada");
    EXPECT_EQ(greeting->fontSize(), authoredSize) << "a short name after a long one takes the authored size again";
}

// The app opened with the account already linked, after a restart (a new phone over the save) or from
// the home app after the name came in while it was open, greets a long name fitted as it does one that
// comes in while it is open: the greeting no wider than the screen, every letter of it, its own first
// word among them, on the screen, and it stays so when the language changes while it is shown.
TEST_F(SocialScreenFitTest, TheGreetingFitsWhenTheAppOpensOnALinkedAccount)
{
    const std::string arabic = "\xD8\xB2\xD9\x88\xD9\x81 ";
    const struct {
        const char* what;
        std::string name;
    } names[] = {
        { "24 Latin letters", NameOf("standin_player", 24) },
        { "64 Latin letters", NameOf("standin_player", SaveText::MAX_NAME_CHARACTERS) },
        { "24 Arabic letters", NameOf(arabic, 24) },
        { "64 Arabic letters", NameOf(arabic, SaveText::MAX_NAME_CHARACTERS) },
    };
    // Each language with the greeting's first word in it.
    const std::pair<const char*, const char*> languages[] = {
        { "English", "Hello" },
        { "Arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7" },
    };
    const auto expectFitted = [this](const std::string& shownName, std::string_view word) {
        EXPECT_EQ(TextSpill(*greeting), "");
        EXPECT_EQ(LetterPastTheEdges(*greeting, *screen->rectTransform()), "");
        EXPECT_NE(greeting->text().find(word), std::string::npos) << greeting->text();
        const auto& replacements = greeting->gameObject().GetComponent<Localizer>()->Text().Replacements();
        ASSERT_EQ(replacements.size(), 1u);
        ExpectNameOrItsStart(replacements[0].replacement, shownName);
    };
    for (const bool restart : { true, false }) {
        for (std::size_t opened = 0; opened < 2; ++opened) {
            const auto [language, word] = languages[opened];
            const auto [other, otherWord] = languages[1 - opened];
            for (const auto& [what, name] : names) {
                SCOPED_TRACE(std::string(what) + " in " + language + (restart ? " after a restart" : " from the home app"));
                ASSERT_TRUE(Localizer::TrySetLanguage(Localizer::GetLanguageIndex(language)));
                PlayerData::Data().SetTwitterUserData("7", engine::HttpClient::UrlEncode(name), "token", "secret");
                if (restart) {
                    engine::Destroy(phone->gameObject());
                    Frame();
                    phone = &MakePhoneOnHome();
                    ASSERT_NO_FATAL_FAILURE(Show(phone->ScreenManager()->GoToScreenInstantly(PhoneScreen::Social)));
                } else {
                    PhoneScreenManager& stack = *phone->ScreenManager();
                    screen->UpdateUI();
                    stack.GoToScreen(PhoneScreen::Home, false);
                    Frames(30);
                    ASSERT_TRUE(stack.IsReady());
                    stack.GoToScreen(PhoneScreen::Social, true);
                    Frames(30);
                    ASSERT_TRUE(stack.IsReady());
                    ASSERT_NO_FATAL_FAILURE(Show(stack.CurrentScreen()));
                }
                const std::string shownName = "@" + name;
                expectFitted(shownName, word);

                ASSERT_TRUE(Localizer::TrySetLanguage(Localizer::GetLanguageIndex(other)));
                Frame();
                SCOPED_TRACE(std::string("then in ") + other);
                expectFitted(shownName, otherWord);
            }
        }
    }
    Localizer::SetLanguage(0);
}

// Where the greeting draws the name put into it, from left to right: the left edges of the drawn
// glyphs of its letters in their reading order, of its "@" and of its closing ellipsis (NaN where
// there is none), and of the greeting's own letters.
struct DrawnName {
    std::vector<float> letters;
    float at = NAN;
    float ellipsis = NAN;
    std::vector<float> words;
};

DrawnName Drawn(const engine::ui::Text& greeting, std::string_view value)
{
    engine::ui::TextGenerator layout;
    EXPECT_TRUE(layout.Populate(greeting.text(), greeting.GetGenerationSettings(greeting.rectTransform().rect().size())));
    const std::u32string codes = engine::Utf8::Decode(greeting.text());
    const std::u32string part = engine::Utf8::Decode(value);
    const std::size_t start = codes.find(part);
    DrawnName drawn;
    EXPECT_NE(start, std::u32string::npos) << greeting.text() << " holds " << value;
    if (start == std::u32string::npos)
        return drawn;
    const auto& vertices = layout.vertices();
    for (std::size_t k = 0; k < codes.size() && k * 4 + 2 < vertices.size(); ++k) {
        const engine::ui::UIVertex& topLeft = vertices[k * 4];
        const engine::ui::UIVertex& bottomRight = vertices[k * 4 + 2];
        if (topLeft.position.x == bottomRight.position.x || topLeft.position.y == bottomRight.position.y)
            continue;
        const float left = topLeft.position.x;
        if (k < start || k >= start + part.size())
            drawn.words.push_back(left);
        else if (codes[k] == U'@' && k == start)
            drawn.at = left;
        else if (codes[k] == U'\u2026' && k + 1 == start + part.size())
            drawn.ellipsis = left;
        else
            drawn.letters.push_back(left);
    }
    return drawn;
}

// An outside name put into the greeting reads in its own direction as one piece inside the words of
// every language: its letters drawn in its reading order (from the right for an Arabic name), the
// "@" of a screen name where the name starts and the ellipsis of a cut name where it ends (an Arabic
// name's "@" at its right and ellipsis at its left, even in the English greeting; a Latin name's the
// other way, even in the Arabic one), none of the greeting's own letters among them. The save and the
// greeting's replacement keep the name as given, without the marks that hold it apart.
TEST_F(SocialScreenFitTest, ANameInTheGreetingReadsInItsOwnDirectionAsOnePiece)
{
    const std::string arabic = "\xD8\xB2\xD9\x88\xD9\x81 ";
    const struct {
        const char* what;
        std::string name;
        bool screenName;
        bool cut;
    } names[] = {
        { "a Latin screen name", "standin", true, false },
        { "a long Latin screen name", NameOf("standin_player", SaveText::MAX_NAME_CHARACTERS), true, true },
        { "an Arabic screen name", "\xD8\xB2\xD9\x88\xD9\x81", true, false },
        { "a long Arabic screen name", NameOf(arabic, SaveText::MAX_NAME_CHARACTERS), true, true },
        { "a typed Latin name", "Zoe", false, false },
        { "a typed Arabic name", "\xD8\xB9\xD9\x84\xD9\x8A", false, false },
    };
    Localizer* localizer = greeting->gameObject().GetComponent<Localizer>();
    ASSERT_NE(localizer, nullptr);
    for (const char* language : { "English", "French", "Arabic" }) {
        ASSERT_TRUE(Localizer::TrySetLanguage(Localizer::GetLanguageIndex(language)));
        for (const auto& [what, name, screenName, cut] : names) {
            SCOPED_TRACE(std::string(what) + " in " + language);
            PlayerData& player = PlayerData::Data();
            if (screenName) {
                player.SetTwitterUserData("7", engine::HttpClient::UrlEncode(name), "token", "secret");
            } else {
                player.SetTwitterUserData("", "", "", "");
                player.SetPlayerName(name);
            }
            screen->UpdateUI();
            Frame();
            const std::string value = localizer->Text().Replacements().at(0).replacement;
            ASSERT_EQ(value.ends_with(ELLIPSIS), cut) << value;
            EXPECT_EQ(value.find("\xE2\x81\xA8"), std::string::npos);
            EXPECT_EQ(value.find("\xE2\x81\xA9"), std::string::npos);
            EXPECT_EQ(
                screenName ? player.TwitterScreenName() : player.PlayerName(), screenName ? engine::HttpClient::UrlEncode(name) : name);

            const DrawnName drawn = Drawn(*greeting, value);
            ASSERT_GE(drawn.letters.size(), 2u);
            const bool rightToLeft = engine::ui::OutsideTextDirection(name) == engine::ui::TextDirection::RightToLeft;
            std::vector<float> reading = drawn.letters;
            if (rightToLeft)
                std::reverse(reading.begin(), reading.end());
            EXPECT_TRUE(
                std::is_sorted(reading.begin(), reading.end()) && std::adjacent_find(reading.begin(), reading.end()) == reading.end())
                << "the name's letters stand in its reading order";
            const auto [first, last] = std::minmax_element(drawn.letters.begin(), drawn.letters.end());
            float left = *first;
            float right = *last;
            if (screenName) {
                ASSERT_FALSE(std::isnan(drawn.at));
                if (rightToLeft)
                    EXPECT_GT(drawn.at, right) << "the @ stands right of the Arabic name, where it starts";
                else
                    EXPECT_LT(drawn.at, left) << "the @ stands left of the Latin name, where it starts";
                left = std::min(left, drawn.at);
                right = std::max(right, drawn.at);
            }
            if (cut) {
                ASSERT_FALSE(std::isnan(drawn.ellipsis));
                if (rightToLeft)
                    EXPECT_LT(drawn.ellipsis, *first) << "the ellipsis stands left of the Arabic name, where it ends";
                else
                    EXPECT_GT(drawn.ellipsis, *last) << "the ellipsis stands right of the Latin name, where it ends";
                left = std::min(left, drawn.ellipsis);
                right = std::max(right, drawn.ellipsis);
            }
            ASSERT_FALSE(drawn.words.empty());
            for (float word : drawn.words)
                EXPECT_TRUE(word < left || word > right)
                    << "a letter of the greeting at " << word << " among the name's, from " << left << " to " << right;
            EXPECT_EQ(TextSpill(*greeting), "");
        }
    }
    Localizer::SetLanguage(0);
}

} // namespace
