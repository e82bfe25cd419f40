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
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

#include <string>
#include <string_view>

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
        AbstractPhoneScreen* opened = phone->ScreenManager()->GoToScreenInstantly(PhoneScreen::Social);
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
        ASSERT_EQ(PhoneUI::Social::SocialScreenName::Shown(PlayerData::Data().TwitterScreenName()), shownName);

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

} // namespace
