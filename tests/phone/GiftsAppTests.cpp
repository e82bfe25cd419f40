/*
 * Drives the gifts app inside a whole phone and checks its count, its open control and its
 * once-per-visit advert. The advert callbacks read adReady and bump adsStarted, and a joined
 * message handler bumps opened, so a test sets a flag, presses a button and reads the counters.
 * Open has to run before screen is used, because it is what finds the screen. Gifts are added
 * straight to the player data, and the screen is expected to catch up.
 */
#include "phone/apps/gifts/PhoneGiftsScreen.h"
#include "tests/phone/PhoneTest.h"

#include "engine/ui/text/Text.h"
#include "foundation/messaging/Messenger.h"
#include "hud/buttons/GiftAdSource.h"

namespace {

using PhoneUI::Gifts::PhoneGiftsScreen;

// The phone opened on the gifts app, with a stand-in ad policy whose gift advert is on offer or not.
class GiftsAppTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        MakeScene();
        phone = &MakePhone();
        Frames(3);
        *GiftAdSource::IsGiftButtonShowing = [this] { return adReady; };
        *GiftAdSource::WatchGiftAd = [this] { ++adsStarted; };
        Messenger::UI_ShowGiftOpened.Join(_openedHandler);
    }

    void TearDown() override
    {
        // The handler and both callbacks capture this fixture, so they are detached before the
        // base tears the scene down and the fixture is gone.
        Messenger::UI_ShowGiftOpened.Leave(_openedHandler);
        *GiftAdSource::IsGiftButtonShowing = nullptr;
        *GiftAdSource::WatchGiftAd = nullptr;
        PhoneTest::TearDown();
    }

    void Open()
    {
        phone->ShowHome();
        Frames(60);
        PhoneScreenManager* manager = phone->gameObject().GetComponentInChildren<PhoneScreenManager>();
        ASSERT_NE(manager, nullptr);
        manager->GoToScreenInstantly(PhoneScreen::Gifts);
        Frames(3);
        screen = phone->gameObject().GetComponentInChildren<PhoneGiftsScreen>();
        ASSERT_NE(screen, nullptr);
    }

    std::string CountShown() const
    {
        // Inactive texts are searched too, so a hidden count is still read; "(none)" means no such
        // text exists, which no expected number can match.
        for (engine::ui::Text* text : screen->gameObject().GetComponentsInChildren<engine::ui::Text>(true))
            if (text->gameObject().Name() == "GiftCount")
                return text->text();
        return "(none)";
    }

    Phone* phone = nullptr;
    PhoneGiftsScreen* screen = nullptr;
    bool adReady = false;
    int adsStarted = 0;
    int opened = 0;

private:
    engine::Handler<const GiftResult&> _openedHandler { [this](const GiftResult& result) {
        EXPECT_TRUE(result.success);
        ++opened;
    } };
};

TEST_F(GiftsAppTest, GiftsAreOpenedOneAtATimeUntilNoneIsLeft)
{
    PlayerData::Data().AddGifts(2);
    Open();
    EXPECT_EQ(CountShown(), "2");
    EXPECT_TRUE(screen->CanOpen());
    EXPECT_FALSE(screen->CanWatch()) << "no advert on offer";

    screen->OnOpenGiftButtonPressed();
    EXPECT_EQ(opened, 1) << "the gift-opened window is asked for";
    EXPECT_EQ(CountShown(), "1");
    EXPECT_EQ(Saved().GiftsOwned(), 1);
    screen->OnOpenGiftButtonPressed();
    EXPECT_EQ(CountShown(), "0");
    EXPECT_FALSE(screen->CanOpen()) << "the last gift greys the open control";
    screen->OnOpenGiftButtonPressed();
    EXPECT_EQ(opened, 2) << "nothing happens without a gift";

    PlayerData::Data().AddGifts(1);
    Frame();
    EXPECT_EQ(CountShown(), "1") << "the count follows the saved gifts";
    EXPECT_TRUE(screen->CanOpen());
}

TEST_F(GiftsAppTest, AnAdvertIsAskedForOncePerVisitAndItsGiftRefreshesTheCount)
{
    adReady = true;
    Open();
    EXPECT_TRUE(screen->CanWatch());
    screen->OnWatchGiftButtonPressed();
    EXPECT_EQ(adsStarted, 1);
    EXPECT_FALSE(screen->CanWatch()) << "off from the moment it is asked for";
    screen->OnWatchGiftButtonPressed();
    Frames(5);
    EXPECT_EQ(adsStarted, 1) << "a press whose advert failed (no answer) starts no second one";

    PlayerData::Data().AddGifts(1);
    Messenger::UI_ShowGiftReceived.Raise();
    // No frame runs between the raise and this check, so the message itself has to refresh the
    // count; the saved gifts alone would show only after a frame.
    EXPECT_EQ(CountShown(), "1") << "the advert's gift shows when it arrives";
    EXPECT_FALSE(screen->CanWatch()) << "still once per visit, though another advert is ready";

    // The frames let the hiding finish before Open makes a second visit and looks the screen up
    // again.
    phone->HideFast();
    Frames(90);
    Open();
    EXPECT_TRUE(screen->CanWatch()) << "a new visit offers it again";
    adReady = false;
    screen->SetValues();
    EXPECT_FALSE(screen->CanWatch());
    screen->OnWatchGiftButtonPressed();
    EXPECT_EQ(adsStarted, 1) << "nothing without an advert on offer";
}

} // namespace
