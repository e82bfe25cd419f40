#include "phone/apps/code/PhoneCodeScreen.h"
#include "phone/apps/help/PhoneHelpScreen.h"
#include "phone/apps/help/PhoneHelpScreenLinkButton.h"
#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "tests/phone/PhoneTest.h"

#include "data/rewardcodes/RewardCodeSettings.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/widgets/InputField.h"

namespace {

using PhoneUI::Code::PhoneCodeScreen;
using PhoneUI::Help::PhoneHelpScreen;
using PhoneUI::Help::PhoneHelpScreenLinkButton;

class CodeAndHelpAppTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        phone = &MakePhoneOnHome();
    }
    void TearDown() override
    {
        RewardCodeSettings::Reset();
        PhoneTest::TearDown();
    }

    template<typename T> T* Open(PhoneScreen app)
    {
        auto* screen = dynamic_cast<T*>(phone->ScreenManager()->GoToScreenInstantly(app));
        EXPECT_NE(screen, nullptr);
        Frames(2);
        return screen;
    }

    template<typename T> T* Named(const std::string& name)
    {
        for (T* component : phone->gameObject().GetComponentsInChildren<T>(true))
            if (component->gameObject().Name() == name)
                return component;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }

    Phone* phone = nullptr;
};

// The table never arrives in time here; the point is the waiting, the single download and the
// refusal, whatever the answer.
TEST_F(CodeAndHelpAppTest, ASubmissionDownloadsOnceWaitsAtLeastTheDelayAndEndsInAResultPanel)
{
    auto http = std::make_unique<engine::FakeHttpClient>();
    engine::FakeHttpClient* client = http.get();
    client->SetResponder([](const engine::HttpRequest&) { return engine::FakeHttpClient::Answer { .delivered = false, .afterPolls = 1 }; });
    engine::PlatformServices::Current().UseHttp(std::move(http));

    PhoneCodeScreen* screen = Open<PhoneCodeScreen>(PhoneScreen::Code);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::InputCode);
    Named<engine::ui::InputField>("CodeField")->SetText("Promo-Code 1");
    auto* submit = Named<BasicPhoneButton>("Button_Submit");
    submit->FireClickEvent();
    submit->FireClickEvent();
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::WaitingForResponse);
    Frames(50);
    EXPECT_EQ(client->Requests().size(), 1u) << "a second press starts nothing";
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::WaitingForResponse) << "the waiting panel shows at least 2 s";
    Frames(20);
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::Error_Generic) << "a failed download is the generic error";
    EXPECT_FALSE(Named<engine::ui::InputField>("CodeField")->gameObject().activeInHierarchy());
    submit->FireClickEvent();
    Frames(80);
    EXPECT_EQ(client->Requests().size(), 1u) << "no way back to a new submission in the same visit";
}

TEST_F(CodeAndHelpAppTest, EachResponseHasItsPanel)
{
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Success), PhoneCodeScreen::State::Success);
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_AlreadyRedeemed), PhoneCodeScreen::State::Error_AlreadyRedeemed);
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_Expired), PhoneCodeScreen::State::Error_Expired);
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_Other), PhoneCodeScreen::State::Error_Generic);
    engine::LogCapture log;
    EXPECT_EQ(PhoneCodeScreen::StateOf(static_cast<CodeData::Response>(9)), PhoneCodeScreen::State::Error_Generic);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Response '9' not configured"));
}

TEST_F(CodeAndHelpAppTest, HelpLinksOpenTheirPagesWithoutAShellAndMoreGamesAsksTheNewsManager)
{
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    engine::RecordingUrlOpener* recording = opener.get();
    engine::UrlOpener::Use(std::move(opener));
    int moreGames = 0;
    *PhoneHelpScreen::ShowMoreGames = [&moreGames] { ++moreGames; };

    ASSERT_NE(Open<PhoneHelpScreen>(PhoneScreen::Help), nullptr);
    std::vector<std::string> urls;
    for (PhoneHelpScreenLinkButton* link : phone->gameObject().GetComponentsInChildren<PhoneHelpScreenLinkButton>(true)) {
        link->FireClickEvent();
        urls.push_back(link->Url());
    }
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(recording->opened, urls);
    for (const std::string& url : urls)
        EXPECT_TRUE(engine::UrlOpener::IsOpenable(url)) << url;

    Named<BasicPhoneButton>("Button_MoreGames")->FireClickEvent();
    EXPECT_EQ(moreGames, 1);
    *PhoneHelpScreen::ShowMoreGames = nullptr;
}

TEST_F(CodeAndHelpAppTest, TheAppsWithoutBehaviourOpenWithTheirHeaderAndGoBackHome)
{
    for (PhoneScreen app : { PhoneScreen::Friends, PhoneScreen::Notifications, PhoneScreen::Photos, PhoneScreen::Settings }) {
        SCOPED_TRACE(EnumName(app));
        AbstractPhoneScreen* screen = phone->ScreenManager()->GoToScreenInstantly(app);
        ASSERT_NE(screen, nullptr);
        Frames(2);
        ASSERT_NE(screen->HeaderBar(), nullptr);
        screen->OnBackButtonPressed();
        Frames(15);
        EXPECT_NE(
            dynamic_cast<PhoneUI::Home::PhoneHomeScreen*>(phone->gameObject().GetComponentInChildren<AbstractPhoneScreen>()), nullptr);
    }
}

} // namespace
