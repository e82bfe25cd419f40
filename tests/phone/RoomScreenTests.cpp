/*
 * Drives the phone's room app through its own screen object and checks what the player would see
 * and what the save holds afterwards. Tests open the app on a phone built by the fixture, put the
 * list's cursor on a card by background ID, then read the purchase state, the shown texts and the
 * player data around a direct call of a button handler. Purchase messages and unlock reports are
 * collected in the fixture, so their order and number can be checked. The list starts on the room
 * in the player data, so a test that needs another start room sets it before opening the app.
 */
#include "phone/apps/room/PhoneRoomScreen.h"
#include "phone/apps/room/PhoneRoomScreenListElement.h"
#include "phone/stack/ScrollRectSnapper.h"
#include "tests/phone/PhoneTest.h"

#include "data/analytics/AnalyticsManager.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/progression/PlayerProgressData.h"
#include "data/save/PlayerData.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/scenes/SceneTable.h"
#include "world/BackgroundManager.h"
#include "world/RegisterWorldTypes.h"

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using PhoneUI::Room::PhoneRoomScreen;
using PhoneUI::Room::PhoneRoomScreenListElement;

// Keeps the background unlocks in the order they are reported and drops the other reports, so a
// test can compare the whole list at once.
class UnlockAnalytics final : public AnalyticsManager {
public:
    void ZofHatched(CreatureID) override { }
    void EggHatched(EggID) override { }
    void EggUnlocked(EggID) override { }
    void AvatarItemUnlocked(std::string_view) override { }
    // The view is copied into an owned string, so the entry stays valid once the caller's text is
    // gone.
    void BackgroundUnlocked(std::string_view id) override { unlocked.emplace_back(id); }
    void DeviceSkinUnlocked(std::string_view) override { }

    std::vector<std::string> unlocked;
};

// The authored phone opened on the room app, over the game's background catalogue.
class RoomScreenTest : public PhoneTest {
protected:
    // The recorder is installed and the messages are joined before the phone is made, so nothing
    // reported while it is being built is missed.
    void SetUp() override
    {
        PhoneTest::SetUp();
        AnalyticsManager::SetInstance(&recorder);
        Messenger::Phone_Purchase_Success.Join(engine::Event<>::HandlerType([this] { purchases.push_back("success"); }));
        Messenger::Phone_Purchase_Fail.Join(engine::Event<>::HandlerType([this] { purchases.push_back("fail"); }));
        phone = &MakePhone();
        Frame();
    }

    // The recorder is a member and dies with the fixture, so the global pointer to it is cleared
    // before the rest is torn down.
    void TearDown() override
    {
        AnalyticsManager::SetInstance(nullptr);
        PhoneTest::TearDown();
    }

    // The frame counts give the phone time to come up and the app time to move in before a test
    // reads the screen.
    PhoneRoomScreen& Open()
    {
        phone->ShowHome();
        Frames(60);
        phone->ScreenManager()->GoToScreen(PhoneScreen::Room, true);
        Frames(40);
        PhoneRoomScreen* screen = phone->gameObject().GetComponentInChildren<PhoneRoomScreen>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // The cursor on the card of `id`, settled.
    void MoveTo(PhoneRoomScreen& room, const std::string& id)
    {
        // Cards are found by background ID, but the snapper is driven by the card's index. An ID
        // without a card moves nothing, and the check below then fails because the cursor is still
        // on another background.
        for (const auto& card : room.ListElements())
            if (card->BackgroundProperties()->ID() == id)
                Snapper(room).SetIndex(card->Index());
        Frames(3);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(room.CurrentBackground()->ID(), id);
    }

    static ScrollRectSnapper& Snapper(PhoneRoomScreen& room) { return *room.gameObject().GetComponentInChildren<ScrollRectSnapper>(); }

    // The texts shown on the screen outside the list.
    static std::vector<std::string> ShownTexts(PhoneRoomScreen& room)
    {
        std::vector<std::string> shown;
        // Texts with nothing in them are left out, so a label that has been cleared counts as not
        // shown.
        for (engine::ui::Text* text : room.gameObject().GetComponentsInChildren<engine::ui::Text>())
            if (!text->text().empty())
                shown.push_back(text->text());
        return shown;
    }

    // A text counts only when it equals `value` as a whole: "4" is not found in "Unlocks at level
    // 4", and a price is found only where it stands alone.
    static bool Shows(PhoneRoomScreen& room, const std::string& value)
    {
        const auto shown = ShownTexts(room);
        return std::find(shown.begin(), shown.end(), value) != shown.end();
    }

    // The amount needed depends on the level reached, so it is asked for again on each pass. A
    // player already at `level` or above gets nothing.
    static void RaiseLevelTo(int level)
    {
        while (PlayerData::Data().PlayerLevel() < level)
            PlayerData::Data().AddExperience(PlayerProgressData::GetExperienceNeededForLevel(PlayerData::Data().PlayerLevelNext()));
    }

    Phone* phone = nullptr;
    UnlockAnalytics recorder;
    // One entry per purchase message, successes and failures in a single list so that their order
    // can be checked.
    std::vector<std::string> purchases;
};

// The position in the list, the card's own index and the catalogue index must all name the same
// background; MoveTo depends on this when it hands a card's index to the snapper.
TEST_F(RoomScreenTest, TheListHoldsEveryBackgroundWithItsPhotoAndOpensOnTheRoomInUse)
{
    PhoneRoomScreen& room = Open();
    const BackgroundDatabase& catalogue = *BackgroundDatabase::Instance();
    // This has to stop the test on failure, as the loop below indexes the list by the catalogue's
    // count and would run past the end of a shorter one.
    ASSERT_EQ(static_cast<int>(room.ListElements().size()), catalogue.Count());
    for (int i = 0; i < catalogue.Count(); ++i) {
        const PhoneRoomScreenListElement& card = *room.ListElements()[static_cast<std::size_t>(i)];
        EXPECT_EQ(card.Index(), i);
        EXPECT_EQ(card.BackgroundProperties()->ID(), catalogue.GetBackgroundFromIndex(i)->ID()) << "catalogue order";
        // The photo is taken to be the last Image below the card, so adding an Image after it in
        // the card's hierarchy breaks this lookup.
        const engine::ui::Image* photo = card.gameObject().GetComponentsInChildren<engine::ui::Image>().back();
        EXPECT_EQ(photo->sprite(), engine::Sprite::Load("BackgroundPictures/img_bg_photo_" + card.BackgroundProperties()->ID()));
    }
    // No player data was changed before Open, so this is the room a new save starts with.
    EXPECT_EQ(room.CurrentBackground()->ID(), "office");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::InUse);
    EXPECT_TRUE(Shows(room, "Office"));
    EXPECT_TRUE(Shows(room, "In your room"));
    EXPECT_TRUE(Shows(room, "Owned"));
}

TEST_F(RoomScreenTest, LockedCardsShowTheirLevelAndAffordableOnesTheirPrice)
{
    PhoneRoomScreen& room = Open();
    MoveTo(room, "space_rock");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::LockedUntilLevel);
    EXPECT_TRUE(Shows(room, "Unlocks at level 4")) << "the level, not the price";
    EXPECT_TRUE(Shows(room, "Locked"));
    EXPECT_FALSE(Shows(room, "Buy"));

    MoveTo(room, "beach_house");
    EXPECT_TRUE(Shows(room, "Unlocks at level 2")) << "the level is replaced, not appended";

    // The level rises while the app is open and the cursor is on another card. Moving back makes
    // the screen show space_rock's state anew, with the price of 40 in place of the level.
    RaiseLevelTo(4);
    MoveTo(room, "space_rock");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::Buy);
    EXPECT_TRUE(Shows(room, "40"));
    EXPECT_TRUE(Shows(room, "Buy"));
    EXPECT_FALSE(Shows(room, "Unlocks at level 4"));
}

TEST_F(RoomScreenTest, BuyingSpendsTheStarsUnlocksAndMakesItTheRoomAndTooFewStarsChangeNothing)
{
    // beach_house unlocks at level 2; below that its card would be locked and the Buy state could
    // not be reached.
    RaiseLevelTo(2);
    PhoneRoomScreen& room = Open();
    MoveTo(room, "beach_house");
    // Read after the level was raised and the app opened, so any stars gained on the way are
    // already counted.
    const int before = PlayerData::Data().Currency();
    // The refusal below proves something only if the player really cannot pay the price of 30.
    ASSERT_LT(before, 30);

    room.OnBuyButtonClicked();
    EXPECT_EQ(purchases, std::vector<std::string> { "fail" });
    EXPECT_EQ(PlayerData::Data().Currency(), before);
    EXPECT_FALSE(PlayerData::Data().IsBackgroundUnlocked("beach_house"));
    EXPECT_EQ(PlayerData::Data().CurrentBackgroundID(), "office");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::Buy);

    // Brings the player to 35 stars whatever they held: with 10 before, 10 + (30 - 10 + 5) = 35,
    // and paying 30 leaves the 5 checked below.
    PlayerData::Data().AddCurrency(30 - before + 5);
    room.OnBuyButtonClicked();
    EXPECT_EQ(purchases, (std::vector<std::string> { "fail", "success" }));
    EXPECT_EQ(PlayerData::Data().Currency(), 5);
    EXPECT_EQ(recorder.unlocked, std::vector<std::string> { "beach_house" });
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::InUse);
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.Currency(), 5);
    EXPECT_EQ(saved.CurrentBackgroundID(), "beach_house");

    // With 5 stars left another purchase attempt would add a "fail", so a count that stays at 2
    // shows the click starts no purchase at all.
    room.OnBuyButtonClicked();
    EXPECT_EQ(PlayerData::Data().Currency(), 5) << "an unlocked background is not bought twice";
    EXPECT_EQ(purchases.size(), 2u);
}

TEST_F(RoomScreenTest, AnOwnedBackgroundIsSelectedAndTheOldRoomCanBeChosenAgain)
{
    // Unlocked but not made the room, which is what gives Select rather than InUse.
    PlayerData::Data().UnlockBackground("lodge");
    PhoneRoomScreen& room = Open();
    MoveTo(room, "lodge");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::Select);
    EXPECT_TRUE(Shows(room, "Select"));

    room.OnSelectButtonClicked();
    EXPECT_EQ(PlayerData::Data().CurrentBackgroundID(), "lodge");
    EXPECT_EQ(Saved().CurrentBackgroundID(), "lodge");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::InUse);

    // The room left behind stays owned, so its card goes from InUse to Select.
    MoveTo(room, "office");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::Select);
    room.OnSelectButtonClicked();
    EXPECT_EQ(PlayerData::Data().CurrentBackgroundID(), "office");
    EXPECT_TRUE(purchases.empty()) << "choosing costs nothing";
}

TEST_F(RoomScreenTest, TheAppOpensOnTheCurrentRoomAndCardsLeanBySevenDegreesPerPlace)
{
    PlayerData::Data().UnlockBackground("zen_garden");
    PlayerData::Data().TrySetBackground("zen_garden");
    PhoneRoomScreen& room = Open();
    ASSERT_EQ(room.CurrentBackground()->ID(), "zen_garden");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::InUse);
    // The checks below read the cards from centre - 3 to centre + 2 without a range check, so the
    // start room needs three cards before it and two after it.
    const int centre = Snapper(room).Index();
    Frames(60);

    // The angle is read from the card's first child and made signed: 346 becomes 346 - 360 = -14.
    // Later cards lean negative and earlier ones positive, so two places after gives -14 and three
    // places before gives 21.
    auto lean = [&](int index) {
        const PhoneRoomScreenListElement& card = *room.ListElements()[static_cast<std::size_t>(index)];
        float z = card.gameObject().transform().GetChild(0).localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    EXPECT_NEAR(lean(centre), 0, 0.2f);
    EXPECT_NEAR(lean(centre + 2), -14, 0.3f);
    EXPECT_NEAR(lean(centre - 3), 21, 0.3f) << "no limit to the lean";
}

TEST_F(RoomScreenTest, TheChosenRoomLoadsBehindTheOpenPhone)
{
    RegisterWorldTypes();
    SceneTable::Install();
    // settle() uses BackgroundManager::Instance() without a null check, so the manager has to
    // exist before the first call.
    engine::GameObject::Create("BackgroundManager").AddComponent<BackgroundManager>();
    PlayerData::Data().UnlockBackground("lodge");
    PhoneRoomScreen& room = Open();
    // Filters by name prefix, so other open scenes do not count, while a second background left
    // loaded shows up as an extra entry.
    auto loaded = [] {
        std::vector<std::string> names;
        engine::SceneManager& scenes = engine::SceneManager::Instance();
        for (int i = 0; i < scenes.sceneCount(); ++i)
            if (const engine::Scene* scene = scenes.GetSceneAt(i); scene && scene->name().starts_with("scene_background_"))
                names.push_back(scene->name());
        return names;
    };
    // The scenes are read on a thread of their own: frames in real time until the manager is done.
    auto settle = [this] {
        BackgroundManager* manager = BackgroundManager::Instance();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // At least one frame runs before the manager is asked, so a change just requested can get
        // under way. The sleep gives the loading thread time; the deadline only ends the wait, and
        // the check of the scene names that follows reports a load that never finished.
        do {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (manager->HasPendingOperations() && std::chrono::steady_clock::now() < until);
        Frames(2);
    };
    settle();
    ASSERT_EQ(loaded(), std::vector<std::string> { "scene_background_office" });

    MoveTo(room, "lodge");
    room.OnSelectButtonClicked();
    settle();
    // Comparing the whole list checks both that the lodge was loaded and that the office was
    // unloaded.
    EXPECT_EQ(loaded(), std::vector<std::string> { "scene_background_lodge" });
    EXPECT_EQ(phone->CurrentState(), Phone::State::Showing) << "the phone stays open over the change";
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::InUse);
}

TEST_F(RoomScreenTest, AHiddenRoomOpensOnTheFirstCardAndABackgroundThatIsNotSoldOffersNoPurchase)
{
    // A catalogue of three: the office, one kept out of the game and one that is never sold.
    const std::filesystem::path file = dataFolder() / "assets" / "background_database.json";
    std::filesystem::remove(file);
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the catalogue is dropped and read again.
    std::ofstream(file) << R"({"_backgrounds": [
      {"_id": "office", "_scene": -1113823055, "_isAvailableInGame": true, "_isUnlockedByDefault": true},
      {"_id": "attic", "_scene": 648355254, "_isAvailableInGame": false, "_isBuyable": true, "_price": 5},
      {"_id": "statue", "_scene": 14587142, "_isAvailableInGame": true, "_isBuyable": false}]})";
    // The old catalogue must go first, or the player data would refresh its IDs and unlocks from
    // it.
    BackgroundDatabase::Unload();
    PlayerData::Data().BackgroundData().UpdateCachedIDs();
    PlayerData::Data().BackgroundData().UpdateUnlocked();
    // The attic becomes the room although it gets no card, so the list cannot start on the current
    // room and falls back to index 0.
    PlayerData::Data().UnlockBackground("attic");
    ASSERT_TRUE(PlayerData::Data().TrySetBackground("attic"));

    PhoneRoomScreen& room = Open();
    ASSERT_EQ(room.ListElements().size(), 2u) << "the background kept out of the game has no card";
    EXPECT_EQ(room.StartIndex(), 0);
    EXPECT_EQ(room.CurrentBackground()->ID(), "office");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::Select) << "owned, but not the room";

    MoveTo(room, "statue");
    EXPECT_EQ(room.CurrentState(), PhonePurchaseState::NotForSale);
    EXPECT_TRUE(Shows(room, "Not for sale"));
    EXPECT_FALSE(Shows(room, "Buy"));
    EXPECT_TRUE(Shows(room, "Locked"));
    EXPECT_EQ(PlayerData::Data().CurrentBackgroundID(), "attic") << "opening the app changes nothing";
    // Drops the three-entry catalogue so that a later test does not inherit it.
    BackgroundDatabase::Unload();
}

} // namespace
