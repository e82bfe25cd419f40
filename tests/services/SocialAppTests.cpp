// The phone's social app driving the social-network client against its stand-in: the account linked by
// PIN, a refused PIN and a failed step sent back to the PIN page, and the makers' accounts followed for
// stars once.
#include "SocialStandInTest.h"
#include "phone/RegisterPhoneTypes.h"
#include "phone/apps/social/PhoneSocialFollowReward.h"
#include "phone/apps/social/PhoneSocialScreen.h"
#include "phone/apps/social/PhoneSocialScreenFollowPanel.h"
#include "phone/apps/social/PhoneSocialScreenTwitterLinkPanel.h"
#include "phone/apps/social/SocialScreenName.h"
#include "services/twitter/Twitter.h"

#include "data/progression/ItemReceipt.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/messaging/Messenger.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "localisation/OutsideText.h"
#include "localisation/RegisterTypes.h"
#include "tests/phone/TextFit.h"

namespace {

using PhoneUI::Social::PhoneSocialScreen;
using PhoneUI::Social::PhoneSocialScreenFollowPanel;
using PhoneUI::Social::PhoneSocialScreenTwitterLinkPanel;
using LinkState = PhoneSocialScreenTwitterLinkPanel::State;
using FollowState = PhoneSocialScreenFollowPanel::State;

// Opens the real authored screen from the game's assets and plays the player's part by calling the
// panels' click methods. Replies come over time, so tests wait with RunUntil on a panel's state or
// on the player data, never on a fixed delay for the network.
class SocialAppTest : public SocialStandInTest {
protected:
    void SetUp() override
    {
        SocialStandInTest::SetUp();
        if (HasFatalFailure())
            return;
        engine::Resources::UseRoot(ZOFZOF_ASSETS_DIR);
        // The types are registered before a test loads the screen's template, which is built from
        // them.
        engine::RegisterRenderTypes();
        RegisterLocalisationTypes();
        RegisterPhoneTypes();
        PlayerData::Data();
        Twitter::Twitter::CreateOnStartup();
        // The handler is a member because TearDown has to pass the same one to Leave.
        _items
            = engine::Event<const ItemReceipt&>::HandlerType([this](const ItemReceipt& receipt) { shownStars.push_back(receipt.Count()); });
        Messenger::UI_ShowItemInHUD.Join(_items);
    }
    void TearDown() override
    {
        // The handler captures this fixture and the messenger outlives it, so it has to leave
        // before the fixture is gone.
        Messenger::UI_ShowItemInHUD.Leave(_items);
        ServicesTestEnvironment::TearDown();
    }

    // The app's authored screen, as the phone opens it.
    PhoneSocialScreen& Open()
    {
        const engine::GameObject* prototype = engine::Templates::Load("Phone/Screens/SocialScreen");
        EXPECT_NE(prototype, nullptr);
        // Each call makes a new copy and leaves the template as it was, so a test can open the app
        // twice and compare the two screens.
        engine::GameObject& copy = engine::Instantiate(*prototype);
        Frame();
        Frame();
        return *copy.GetComponent<PhoneSocialScreen>();
    }

    static PhoneSocialScreenTwitterLinkPanel* LinkPanel(PhoneSocialScreen& screen)
    {
        // The `true` includes inactive objects: a linked player's panel exists but is switched
        // off. Null means the panel has been destroyed.
        return screen.gameObject().GetComponentInChildren<PhoneSocialScreenTwitterLinkPanel>(true);
    }

    static PhoneSocialScreenFollowPanel& FollowPanel(PhoneSocialScreen& screen, Twitter::User user)
    {
        for (PhoneSocialScreenFollowPanel* panel : screen.gameObject().GetComponentsInChildren<PhoneSocialScreenFollowPanel>(true))
            if (panel->User() == user)
                return *panel;
        // Throws because a reference is returned and there is nothing to refer to; the test then
        // fails with this message.
        throw std::runtime_error("no follow panel");
    }

    // The PIN the network's authorisation page shows for the token it was opened with.
    std::string PinShown()
    {
        // The page is opened with the token, so waiting for the opener first makes sure the token
        // has arrived before it is read.
        EXPECT_TRUE(RunUntil([&] { return !_opener->opened.empty(); }, std::chrono::seconds(15)));
        std::string token = Twitter::Twitter::Instance()->RequestToken().Token;
        // With no token the PIN comes back empty, and the callers' ASSERT_FALSE stops the test
        // there.
        return token.empty() ? std::string() : _standIns->PinFor(token);
    }

    void TypePin(PhoneSocialScreenTwitterLinkPanel& panel, const std::string& pin)
    {
        panel.gameObject().GetComponentInChildren<engine::ui::InputField>(true)->SetText(pin);
    }

    static std::string Greeting(PhoneSocialScreen& screen)
    {
        for (Localizer* localizer : screen.gameObject().GetComponentsInChildren<Localizer>(true))
            if (localizer->gameObject().Name() == "Greeting")
                return localizer->Text().GetText();
        // A missing greeting yields this text, so the comparison fails readably and no null is
        // followed.
        return "(none)";
    }

    static engine::ui::Text* TextNamed(PhoneSocialScreen& screen, std::string_view name)
    {
        for (engine::ui::Text* text : screen.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
            if (text->gameObject().Name() == name)
                return text;
        return nullptr;
    }

    // The count of each item receipt sent to the HUD, in order. It shows what the player was told,
    // apart from what the balance says.
    std::vector<int> shownStars;

private:
    engine::Event<const ItemReceipt&>::HandlerType _items;
};

TEST_F(SocialAppTest, ARefusedPinReturnsToThePinPageAndTheRightOneLinksTheAccount)
{
    PlayerData::Data().SetPlayerName("Ada");
    PhoneSocialScreen& screen = Open();
    PhoneSocialScreenTwitterLinkPanel* panel = LinkPanel(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->CurrentState(), LinkState::WaitingToBegin);
    // No account is linked yet, so the greeting uses the player's name. The expected text is built
    // with the same Isolated helper, so the test does not depend on which marks it adds.
    EXPECT_EQ(Greeting(screen), "Hello " + Brackle::Localisation::OutsideText::Isolated("Ada") + "!");

    panel->OnBeginClicked();
    // The page changes on the click itself, before the network has answered.
    EXPECT_EQ(panel->CurrentState(), LinkState::WaitingForPin);
    const std::string pin = PinShown();
    ASSERT_FALSE(pin.empty());

    TypePin(*panel, "0000000");
    panel->OnSubmitPinClicked();
    EXPECT_EQ(panel->CurrentState(), LinkState::Linking);
    ASSERT_TRUE(RunUntil([&] { return panel->CurrentState() != LinkState::Linking; }));
    EXPECT_EQ(panel->CurrentState(), LinkState::WaitingForPin) << "a refused PIN goes back to the PIN page";
    EXPECT_TRUE(panel->IsErrorShown());
    EXPECT_FALSE(PlayerData::Data().TwitterIsUserLoggedIn());

    // This PIN was read before the wrong one was sent, so a refusal does not use up the request:
    // the player can correct the PIN without asking for a new one.
    TypePin(*panel, pin);
    panel->OnSubmitPinClicked();
    // The error goes away on submitting, not when the reply comes.
    EXPECT_FALSE(panel->IsErrorShown());
    ASSERT_TRUE(RunUntil([&] { return panel->CurrentState() == LinkState::Success; }));
    EXPECT_TRUE(PlayerData::Data().TwitterIsUserLoggedIn());

    panel->OnSuccessCloseClicked();
    // 15 frames of 1/30 s give the panel half a second to fade and be removed.
    for (int i = 0; i < 15; ++i)
        Frame();
    EXPECT_EQ(LinkPanel(screen), nullptr) << "the panel went after its fade";
    // The open screen changes its greeting from the player's name to the account's without being
    // opened again.
    EXPECT_EQ(Greeting(screen), "Hello " + Brackle::Localisation::OutsideText::Isolated("@standin_player") + "!");

    // Opened again, a linked player never sees the link panel.
    PhoneSocialScreen& again = Open();
    PhoneSocialScreenTwitterLinkPanel* hidden = LinkPanel(again);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_EQ(Greeting(again), "Hello " + Brackle::Localisation::OutsideText::Isolated("@standin_player") + "!");
}

// The screen name comes form-encoded from the network's reply and the PIN from the player: both show
// as written, decoded, with any markup in them as plain characters.
TEST_F(SocialAppTest, TheScreenNameAndThePinShowAsWritten)
{
    // Decoded, %3C, %3D, %3E and %2F become <, =, > and /, and the plus becomes a space, which
    // gives "Zo<size=90>BIG</size> 2".
    PlayerData::Data().SetTwitterUserData("7", "Zo%3Csize%3D90%3EBIG%3C%2Fsize%3E+2", "token", "secret");
    PhoneSocialScreen& screen = Open();
    EXPECT_EQ(Greeting(screen), "Hello " + Brackle::Localisation::OutsideText::Isolated("@Zo<size=90>BIG</size> 2") + "!");

    PhoneSocialScreenTwitterLinkPanel* panel = LinkPanel(screen);
    ASSERT_NE(panel, nullptr);
    TypePin(*panel, "<b>12</b>");
    // Setting the state directly shows the page without any network step.
    panel->SetState(LinkState::Linking);
    engine::ui::Text* pin = TextNamed(screen, "Pin");
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->text(), "<b>12</b>");
    // Comparing the string is not enough: text() would be the same even if the tags were taken as
    // markup, so the drawing is checked as well.
    EXPECT_TRUE(DrawsAsWritten(*pin));

    panel->SetState(LinkState::Success);
    engine::ui::Text* account = TextNamed(screen, "Account");
    ASSERT_NE(account, nullptr);
    // The account page shows the bare name, while the greeting wraps it because it stands inside a
    // sentence.
    EXPECT_EQ(account->text(), "@Zo<size=90>BIG</size> 2");
    EXPECT_TRUE(DrawsAsWritten(*account));
}

// A screen name with nothing in it that draws would leave the greeting "Hello @!" and the linked page
// a lone "@": both show the player's name instead, as the app does where no account is linked.
TEST_F(SocialAppTest, AScreenNameThatDrawsNothingShowsThePlayersName)
{
    PlayerData::Data().SetPlayerName("Ada");
    // The invisible characters come once form-encoded and once as they are, and the last case has
    // no name at all, so the check has to look at the decoded text.
    for (const char* saved : { "%E2%80%AE%E2%80%8F%D8%9C%E2%81%A8%E2%81%A9", "\u202e\u2069", "" }) {
        SCOPED_TRACE(saved);
        PlayerData::Data().SetTwitterUserData("7", saved, "token", "secret");
        PhoneSocialScreen& screen = Open();
        EXPECT_EQ(Greeting(screen), "Hello " + Brackle::Localisation::OutsideText::Isolated("Ada") + "!");
        PhoneSocialScreenTwitterLinkPanel* panel = LinkPanel(screen);
        ASSERT_NE(panel, nullptr);
        panel->SetState(LinkState::Success);
        engine::ui::Text* account = TextNamed(screen, "Account");
        ASSERT_NE(account, nullptr);
        // The fallback is the name alone, without the "@" that marks an account.
        EXPECT_EQ(account->text(), "Ada");
    }
}

TEST(SocialScreenName, DecodesTheReplysFormEncodingAndKeepsWhatDoesNotDecodeToText)
{
    using PhoneUI::Social::SocialScreenName;
    // `saved` is the name as the save holds it and `shown` what the player sees. Decoding is all
    // or nothing: "a%20b+c" becomes "@a b c", but if any part is malformed, is not UTF-8 or yields
    // a control character, the whole name is shown undecoded, as with "50%zz".
    const struct {
        const char* saved;
        const char* shown;
    } cases[] = {
        { "standin_player", "@standin_player" },
        { "a%20b+c", "@a b c" },
        { "%C3%A9t%C3%A9", "@\u00e9t\u00e9" },
        { "100%", "@100%" },
        { "50%zz", "@50%zz" },
        { "%4", "@%4" },
        { "%E9t%E9", "@%E9t%E9" }, // not UTF-8 once decoded
        { "a%0Ab", "@a%0Ab" }, // a line break is not a name
        { "nul%00", "@nul%00" },
        { "%E2%80%AEZo", "@\u202eZo" },
        // Nothing that draws: "@" alone would greet nobody, so the player's name stands in.
        { "%E2%80%AE%E2%80%8F%D8%9C%E2%81%A8%E2%81%A9", "Ada" },
        { "\u200f\u2069", "Ada" },
        { "%E2%80%8B", "Ada" },
        { "", "Ada" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocialScreenName::Shown(c.saved, "Ada"), c.shown) << c.saved;
}

TEST_F(SocialAppTest, AFailedStepOfTheNetworkShowsTheErrorOnThePinPage)
{
    PhoneSocialScreen& screen = Open();
    PhoneSocialScreenTwitterLinkPanel& panel = *LinkPanel(screen);
    // The fault is set before the click so that the first request, the one for the token, is the
    // step that fails.
    ASSERT_TRUE(_standIns->SetFault("social", "status500"));
    panel.OnBeginClicked();
    ASSERT_TRUE(RunUntil([&] { return panel.IsErrorShown(); }));
    // The click had already moved the panel to the PIN page, so the error shows there and the
    // player can ask again.
    EXPECT_EQ(panel.CurrentState(), LinkState::WaitingForPin);

    ASSERT_TRUE(_standIns->SetFault("social", "ok"));
    panel.OnRefreshPinClicked();
    EXPECT_FALSE(panel.IsErrorShown());
    const std::string pin = PinShown();
    ASSERT_FALSE(pin.empty());
    // The PIN is right this time, but the network refuses the step. The panel has to treat this
    // like a wrong PIN and return to the PIN page.
    ASSERT_TRUE(_standIns->SetFault("social", "refused"));
    TypePin(panel, pin);
    panel.OnSubmitPinClicked();
    ASSERT_TRUE(RunUntil([&] { return panel.CurrentState() != LinkState::Linking; }));
    EXPECT_EQ(panel.CurrentState(), LinkState::WaitingForPin);
    EXPECT_TRUE(panel.IsErrorShown());
    ASSERT_TRUE(_standIns->SetFault("social", "ok"));
}

TEST_F(SocialAppTest, AFollowPaysItsStarsOnceEvenWhenThePlayerLeavesTheAppMidRequest)
{
    PhoneSocialScreen& screen = Open();
    PhoneSocialScreenTwitterLinkPanel& link = *LinkPanel(screen);
    link.OnBeginClicked();
    TypePin(link, PinShown());
    link.OnSubmitPinClicked();
    ASSERT_TRUE(RunUntil([&] { return link.CurrentState() == LinkState::Success; }));

    PhoneSocialScreenFollowPanel& quillo = FollowPanel(screen, Twitter::User::Quillo);
    EXPECT_EQ(quillo.CurrentState(), FollowState::NotFollowing);
    EXPECT_EQ(quillo.Stars(), 10);
    // Taken before the follow, so the later checks measure the gain and not an absolute balance.
    const int stars = PlayerData::Data().Currency();
    quillo.OnFollowClicked();
    EXPECT_EQ(quillo.CurrentState(), FollowState::WaitingForFollowResult);
    // The player leaves the app before the network answers.
    engine::Destroy(screen.gameObject());
    // The panel can no longer be asked, so the test waits for the mark in the player data.
    ASSERT_TRUE(RunUntil([&] { return PlayerData::Data().HasTwitterUserBeenFollowed(Twitter::User::Quillo); }));
    EXPECT_EQ(PlayerData::Data().Currency(), stars + 10);
    EXPECT_EQ(shownStars, std::vector<int> { 10 });

    // Back in the app: followed, from the save; the same account again pays nothing.
    PlayerData::Save();
    // Forces the next screen to read the save, so the Following state below comes from stored
    // data.
    PlayerData::Unload();
    PhoneSocialScreen& again = Open();
    EXPECT_EQ(FollowPanel(again, Twitter::User::Quillo).CurrentState(), FollowState::Following);
    std::optional<bool> answered;
    // Calls the reward step directly, because the panel already shows the account as followed. The
    // request succeeds, yet the mark in the save stops a second payment.
    PhoneSocialFollowReward::Follow(Twitter::User::Quillo, 10, engine::Handler<bool>([&answered](bool success) { answered = success; }));
    ASSERT_TRUE(RunUntil([&] { return answered.has_value(); }));
    EXPECT_EQ(answered, true) << "the network follows again";
    EXPECT_EQ(PlayerData::Data().Currency(), stars + 10) << "but an account followed in the save pays once";

    // A failed follow goes back to the follow button and pays nothing.
    PhoneSocialScreenFollowPanel& brackle = FollowPanel(again, Twitter::User::Brackle);
    ASSERT_TRUE(_standIns->SetFault("social", "status500"));
    brackle.OnFollowClicked();
    ASSERT_TRUE(RunUntil([&] { return brackle.CurrentState() != FollowState::WaitingForFollowResult; }));
    EXPECT_EQ(brackle.CurrentState(), FollowState::NotFollowing);
    // The failure leaves no mark in the save either, which is why the retry below is still paid.
    EXPECT_EQ(PlayerData::Data().Currency(), stars + 10);
    ASSERT_TRUE(_standIns->SetFault("social", "ok"));
    brackle.OnFollowClicked();
    ASSERT_TRUE(RunUntil([&] { return brackle.CurrentState() == FollowState::Following; }));
    // Ten stars for each of the two accounts; the repeated follow and the failed one added
    // nothing.
    EXPECT_EQ(PlayerData::Data().Currency(), stars + 20);
    // The HUD was told of the two payments only, in step with the balance.
    EXPECT_EQ(shownStars, (std::vector<int> { 10, 10 }));
}

} // namespace
