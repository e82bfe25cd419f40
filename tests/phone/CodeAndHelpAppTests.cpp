/*
 * Drives the code app and the help app, plus four apps checked only for their header and way back,
 * through a real phone hierarchy with fake platform services behind it. The HTTP client or URL
 * opener goes into its global slot first, then the app opens, and clicks are fired straight at
 * buttons found by object name. Time passes only through Frames, so each expectation belongs to a
 * certain number of frames after a click. The fakes are handed over by unique_ptr while a raw
 * pointer stays behind to read what they recorded.
 */
#include "phone/apps/code/PhoneCodeScreen.h"
#include "phone/apps/help/PhoneHelpScreen.h"
#include "phone/apps/help/PhoneHelpScreenLinkButton.h"
#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "tests/phone/PhoneTest.h"

#include "data/rewardcodes/RewardCodeSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeHttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/core/RectTransform.h"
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
        // The settings are global, so what one test leaves in them would reach the next; they go
        // before the base class takes its own setup down.
        RewardCodeSettings::Reset();
        PhoneTest::TearDown();
    }

    // Opens an app without the slide and runs two frames before handing over the screen. A screen
    // of another type gives a recorded failure and null, not an abort, so callers assert on the
    // result before using it.
    template<typename T> T* Open(PhoneScreen app)
    {
        auto* screen = dynamic_cast<T*>(phone->ScreenManager()->GoToScreenInstantly(app));
        EXPECT_NE(screen, nullptr);
        Frames(2);
        return screen;
    }

    // Searches the whole phone, inactive objects included, so it also finds a button or panel that
    // is hidden at the moment. The first match in the hierarchy wins: a name must be unique among
    // the components of type T.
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
    // Taken before the move below empties `http`; the request count is read through it later.
    engine::FakeHttpClient* client = http.get();
    // The answer comes after one poll and reports failure, so the wait checked below is the
    // screen's own minimum, not a slow network.
    client->SetResponder([](const engine::HttpRequest&) { return engine::FakeHttpClient::Answer { .delivered = false, .afterPolls = 1 }; });
    engine::PlatformServices::Current().UseHttp(std::move(http));

    PhoneCodeScreen* screen = Open<PhoneCodeScreen>(PhoneScreen::Code);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::InputCode);
    Named<engine::ui::InputField>("CodeField")->SetText("Promo-Code 1");
    auto* submit = Named<BasicPhoneButton>("Button_Submit");
    submit->FireClickEvent();
    // This press arrives while the first submission is still waiting, the moment at which a second
    // download could start.
    submit->FireClickEvent();
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::WaitingForResponse);
    // These frames must stay short of the 2 s minimum and the 20 after them must pass it: 50
    // frames under 2 s and 70 over it means a step between about 0.029 s and 0.04 s. A change of
    // the frame step breaks this pair of numbers.
    Frames(50);
    EXPECT_EQ(client->Requests().size(), 1u) << "a second press starts nothing";
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::WaitingForResponse) << "the waiting panel shows at least 2 s";
    Frames(20);
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::Error_Unreachable)
        << "a failed download says the service cannot be reached, not that the code is wrong";
    EXPECT_FALSE(Named<engine::ui::InputField>("CodeField")->gameObject().activeInHierarchy());
    // The event is fired on the component itself, so being hidden doesn't stop it by way of hit
    // testing; the screen has to refuse it. The 80 frames that follow are longer than the whole
    // first wait.
    submit->FireClickEvent();
    Frames(80);
    EXPECT_EQ(client->Requests().size(), 1u) << "the hidden submit button starts nothing";
}

// Every result has its message and an OK that leads back to the field, where the code can be sent
// again; a table that arrived without the code is the generic error.
TEST_F(CodeAndHelpAppTest, AResultsOkLeadsBackToTheFieldForAnotherTry)
{
    auto http = std::make_unique<engine::FakeHttpClient>();
    engine::FakeHttpClient* client = http.get();
    bool online = false;
    // `online` is captured by reference, so setting it later changes the answer of the client
    // already installed.
    client->SetResponder([&online](const engine::HttpRequest&) {
        return engine::FakeHttpClient::Answer { .delivered = online, .text = "not a code table" };
    });
    engine::PlatformServices::Current().UseHttp(std::move(http));

    PhoneCodeScreen* screen = Open<PhoneCodeScreen>(PhoneScreen::Code);
    ASSERT_NE(screen, nullptr);
    auto* ok = Named<BasicPhoneButton>("Button_Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->gameObject().activeInHierarchy()) << "no OK beside the field";
    Named<engine::ui::InputField>("CodeField")->SetText("Promo-Code 1");
    Named<BasicPhoneButton>("Button_Submit")->FireClickEvent();
    Frames(90);
    ASSERT_EQ(screen->CurrentState(), PhoneCodeScreen::State::Error_Unreachable);
    // Looked up as a RectTransform because only the panel's object matters here, not a widget on
    // it.
    auto* panel = Named<engine::ui::RectTransform>("ErrorUnreachablePanel");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* message = &panel->gameObject();
    EXPECT_TRUE(message->activeInHierarchy());
    EXPECT_TRUE(ok->gameObject().activeInHierarchy()) << "the result has a way on besides the header's back";

    ok->FireClickEvent();
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::InputCode);
    EXPECT_FALSE(ok->gameObject().activeInHierarchy());
    EXPECT_FALSE(message->activeInHierarchy());
    EXPECT_EQ(Named<engine::ui::InputField>("CodeField")->text(), "Promo-Code 1") << "the typed code stays to be sent again";

    online = true;
    Named<BasicPhoneButton>("Button_Submit")->FireClickEvent();
    Frames(90);
    // One request per submission: the failed download is not kept as an answer for the second try.
    EXPECT_EQ(client->Requests().size(), 2u);
    EXPECT_EQ(screen->CurrentState(), PhoneCodeScreen::State::Error_Generic) << "the table came, the code is not in it";
    EXPECT_TRUE(ok->gameObject().activeInHierarchy());
}

// Checks the mapping alone, with no screen open. The second argument tells whether the table
// arrived: Error_Other becomes Error_Generic with true or when it is left out, and
// Error_Unreachable with false, while Error_AlreadyRedeemed stays the same either way.
TEST_F(CodeAndHelpAppTest, EachResponseHasItsPanel)
{
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Success), PhoneCodeScreen::State::Success);
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_AlreadyRedeemed), PhoneCodeScreen::State::Error_AlreadyRedeemed);
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_Expired), PhoneCodeScreen::State::Error_Expired);
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_Other), PhoneCodeScreen::State::Error_Generic);
    // Without the table only the save's own answer says anything of the code.
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_Other, false), PhoneCodeScreen::State::Error_Unreachable);
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_AlreadyRedeemed, false), PhoneCodeScreen::State::Error_AlreadyRedeemed);
    EXPECT_EQ(PhoneCodeScreen::StateOf(CodeData::Response::Error_Other, true), PhoneCodeScreen::State::Error_Generic);
    engine::LogCapture log;
    // 9 stands for a value with no case of its own: it falls back to the generic error and leaves
    // a warning. The capture has to exist before this call to see it.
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
    // The count comes first, since two empty lists would also compare equal below. The order
    // counts too: the opener must have recorded the addresses in the order of the clicks.
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(recording->opened, urls);
    for (const std::string& url : urls)
        EXPECT_TRUE(engine::UrlOpener::IsOpenable(url)) << url;

    Named<BasicPhoneButton>("Button_MoreGames")->FireClickEvent();
    EXPECT_EQ(moreGames, 1);
    *PhoneHelpScreen::ShowMoreGames = nullptr;
}

// On a machine without xdg-open a help link says so in one warning, the opener's.
TEST_F(CodeAndHelpAppTest, AHelpLinkThatNothingCanOpenIsOneWarning)
{
    engine::UrlOpener::Use(std::make_unique<engine::DesktopUrlOpener>("/nonexistent/xdg-open"));
    ASSERT_NE(Open<PhoneHelpScreen>(PhoneScreen::Help), nullptr);
    PhoneHelpScreenLinkButton* link = phone->gameObject().GetComponentInChildren<PhoneHelpScreenLinkButton>(true);
    ASSERT_NE(link, nullptr);
    // Starts after the app has opened, so only messages caused by the click are counted.
    engine::LogCapture log;
    link->FireClickEvent();
    // Warnings and errors are added up to show that no second message comes from the button or the
    // screen; the next line then pins the one message to the opener's text.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Warning, "[UrlOpener] No browser could open " + link->Url()));
}

TEST_F(CodeAndHelpAppTest, TheAppsWithoutBehaviourOpenWithTheirHeaderAndGoBackHome)
{
    // One phone serves all four passes, so each pass starts from the home app that the one before
    // went back to.
    for (PhoneScreen app : { PhoneScreen::Friends, PhoneScreen::Notifications, PhoneScreen::Photos, PhoneScreen::Settings }) {
        SCOPED_TRACE(EnumName(app));
        AbstractPhoneScreen* screen = phone->ScreenManager()->GoToScreenInstantly(app);
        ASSERT_NE(screen, nullptr);
        Frames(2);
        ASSERT_NE(screen->HeaderBar(), nullptr);
        screen->OnBackButtonPressed();
        // Gives the way back time to finish, so that the first screen found under the phone is the
        // home app and not the one being left.
        Frames(15);
        EXPECT_NE(
            dynamic_cast<PhoneUI::Home::PhoneHomeScreen*>(phone->gameObject().GetComponentInChildren<AbstractPhoneScreen>()), nullptr);
    }
}

} // namespace
