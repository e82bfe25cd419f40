// The phone's social app in the real main scene, drawn through EGL: the page that tells the player the
// account is linked, and the greeting by the account's name after it and when the app is opened on an
// account linked before, with a screen name as long as the save keeps, in English, French and Arabic,
// and an Arabic name in English and a Latin one in Arabic.
#include "data/save/PlayerData.h"
#include "data/save/SaveText.h"
#include "data/vocabulary/ProgressFlag.h"
#include "data/vocabulary/TextMessageID.h"
#include "engine/core/Utf8.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneUtility.h"
#include "localisation/Localizer.h"
#include "phone/apps/social/PhoneSocialScreenTwitterLinkPanel.h"
#include "phone/shell/Phone.h"
#include "phone/stack/AbstractPhoneScreen.h"
#include "phone/stack/PhoneScreenManager.h"
#include "tests/app/HeadlessGameTest.h"
#include "tests/phone/TextFit.h"
#include "tests/support/SharedHeadlessContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using PhoneUI::Social::PhoneSocialScreenTwitterLinkPanel;

class SocialAppRenderTest : public HeadlessGameTest<1280, 720> {
protected:
    // The main scene with a player who has the phone, its home shown; null when it does not show.
    Phone* ShowThePhoneInTheMainScene()
    {
        PlayerData& player = PlayerData::Data();
        player.SetProgressFlag(ProgressFlag::Hatched_A_Zof);
        player.SetProgressFlag(ProgressFlag::Ready_For_Phone);
        // The phone's first-open message would cover the app.
        player.RegisterTextMessageViewed(TextMessageID::Phone_Home);
        engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
        Frames(150);
        Phone* phone = Phone::Instance();
        return phone && ShowThePhonesHome(*phone, 60) ? phone : nullptr;
    }
};

// `piece` repeated, cut to `characters` characters.
std::string NameOf(std::string_view piece, std::size_t characters)
{
    std::string name;
    while (engine::Utf8::Length(name) < characters)
        name += piece;
    return name.substr(0, engine::Utf8::ByteOffsetOfCharacter(name, characters));
}

// A name as long as a screen name may be, Latin and Arabic, in each language, and in the language
// of the other direction.
struct LongName {
    const char* language;
    std::string name;
    const char* picture;
};

std::vector<LongName> LongNames()
{
    const std::string latin = NameOf("standin_player", SaveText::MAX_NAME_CHARACTERS);
    const std::string arabic = NameOf("\xD8\xB2\xD9\x88\xD9\x81 ", SaveText::MAX_NAME_CHARACTERS);
    return {
        { "English", latin, "english" },
        { "French", latin, "french" },
        { "Arabic", arabic, "arabic" },
        { "English", arabic, "english_arabic_name" },
        { "Arabic", latin, "arabic_latin_name" },
    };
}

} // namespace

TEST_F(SocialAppRenderTest, ALongScreenNameFitsTheLinkedPageAndTheGreeting)
{
    PlayerData& player = PlayerData::Data();
    Phone* phone = ShowThePhoneInTheMainScene();
    ASSERT_NE(phone, nullptr);

    const std::vector<LongName> cases = LongNames();
    for (const auto& [language, name, picture] : cases) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localizer::TrySetLanguage(Localizer::GetLanguageIndex(language)));
        // Not linked yet: the app opens on its link page.
        player.SetTwitterUserData("", "", "", "");
        ASSERT_NE(phone->ScreenManager()->GoToScreenInstantly(PhoneScreen::Social), nullptr);
        Frames(15);
        auto* panel = phone->gameObject().GetComponentInChildren<PhoneSocialScreenTwitterLinkPanel>();
        ASSERT_NE(panel, nullptr);
        // The sign-in answers while the page waits for it.
        panel->SetState(PhoneSocialScreenTwitterLinkPanel::State::Linking);
        player.SetTwitterUserData("7", engine::HttpClient::UrlEncode(name), "token", "secret");
        Frames(15);
        ASSERT_EQ(panel->CurrentState(), PhoneSocialScreenTwitterLinkPanel::State::Success);
        ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), std::string("phone_social_linked_") + picture);

        panel->OnSuccessCloseClicked();
        Frames(20);
        ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), std::string("phone_social_greeting_") + picture);
    }
}

// The app opened from the phone's home on an account linked before, first in a game started with it
// linked and then again after the home, greets the long name fitted as when the name comes in while it
// is open: no wider than the screen, every letter on it.
TEST_F(SocialAppRenderTest, ALongScreenNameLinkedBeforeFitsTheGreeting)
{
    PlayerData& player = PlayerData::Data();
    player.SetTwitterUserData(
        "7", engine::HttpClient::UrlEncode(NameOf("standin_player", SaveText::MAX_NAME_CHARACTERS)), "token", "secret");
    Phone* phone = ShowThePhoneInTheMainScene();
    ASSERT_NE(phone, nullptr);
    PhoneScreenManager& stack = *phone->ScreenManager();

    const std::vector<LongName> cases = LongNames();
    for (const auto& [language, name, picture] : cases) {
        SCOPED_TRACE(picture);
        ASSERT_TRUE(Localizer::TrySetLanguage(Localizer::GetLanguageIndex(language)));
        player.SetTwitterUserData("7", engine::HttpClient::UrlEncode(name), "token", "secret");
        stack.GoToScreen(PhoneScreen::Social, true);
        Frames(30);
        ASSERT_TRUE(stack.IsReady());
        AbstractPhoneScreen* screen = stack.CurrentScreen();
        ASSERT_NE(screen, nullptr);
        const engine::ui::Text* greeting = TextAt(screen->transform(), "Greeting");
        ASSERT_NE(greeting, nullptr);
        EXPECT_EQ(TextSpill(*greeting), "");
        EXPECT_EQ(LetterPastTheEdges(*greeting, *screen->rectTransform()), "");
        ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), std::string("phone_social_greeting_linked_before_") + picture);

        stack.GoToScreen(PhoneScreen::Home, false);
        Frames(30);
        ASSERT_TRUE(stack.IsReady());
    }
}
