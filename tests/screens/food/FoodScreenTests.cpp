/*
 * Follows the food screen from the menu through payment and meal back to the menu, and checks
 * price, effect, reaction, refusals, the bladder accident and the way out to the map. Most tests
 * let PickFood() find a species and a food with the wanted attitude, hand the species to
 * OpenWith(), which sets up the creature and waits for the greeting to end, and then call
 * SelectFood(), which needs the open screen. What a meal did is read from the saved record, the
 * panels and the recorded sounds. The tier test stands apart and works on a single item without
 * opening the screen.
 */
#include "tests/screens/care/CareSceneTest.h"

#include "engine/scene/JsonFieldReader.h"
#include "pet/poop/DevicePooper.h"
#include "screens/food/FoodScreen.h"
#include "screens/food/FoodScreenItem.h"
#include "screens/map/AbstractMapScreenNode.h"
#include "screens/map/MapScreen.h"
#include "screens/widgets/ScreenBar.h"

#include <cmath>
#include <vector>

namespace {

// What one tier has to yield. Each tier up adds 2 to the price, 0.15 to fullness and 0.08 to
// bladder, so tier 2 gives 6, 0.45 and 0.24; garbage changes the price to 0 and leaves the other
// two alone.
struct TierRow {
    const char* name;
    int tier;
    bool garbage;
    int cost;
    float fullness;
    float bladder;
    bool logsError;
};

class FoodTierTest : public CareSceneTest, public ::testing::WithParamInterface<TierRow> { };

TEST_P(FoodTierTest, PriceFullnessAndBladderComeFromTheTier)
{
    const TierRow& row = GetParam();
    auto& item = engine::GameObject::Create("Item").AddComponent<FoodScreenItem>();
    // The item is filled through its field reader, so a tier number such as 7 can be given just as
    // it would stand in a file.
    const nlohmann::json fields
        = { { "_foodID", static_cast<int>(CreatureFood::Meat_Steak) }, { "_tier", row.tier }, { "_isGarbage", row.garbage } };
    engine::JsonFieldReader reader(fields, "test", "FoodScreenItem");
    item.Fields(reader);
    // Capture starts after the fields are read, so only errors logged by the three getters count.
    // How many of them log is left open; one is enough.
    engine::LogCapture log;
    EXPECT_EQ(item.Cost(), row.cost);
    EXPECT_FLOAT_EQ(item.FullnessValue(), row.fullness);
    EXPECT_FLOAT_EQ(item.BladderValue(), row.bladder);
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error, "[FoodScreenItem] Tier.") > 0, row.logsError);
}

// The unknown tier still costs 2, like the lightest snack, but it feeds nothing, adds nothing to
// the bladder and logs an error.
INSTANTIATE_TEST_SUITE_P(Tiers, FoodTierTest,
    ::testing::Values(TierRow { "LightSnack", 0, false, 2, 0.15f, 0.08f, false },
        TierRow { "HeavySnack", 1, false, 4, 0.30f, 0.16f, false }, TierRow { "Meal", 2, false, 6, 0.45f, 0.24f, false },
        TierRow { "GarbageMealIsFree", 2, true, 0, 0.45f, 0.24f, false }, TierRow { "UnknownTier", 7, false, 2, 0, 0, true }),
    [](const auto& info) { return std::string(info.param.name); });

class FoodScreenTest : public CareSceneTest {
protected:
    struct Food {
        CreatureFood food = CreatureFood::None;
        FoodScreenItem::Tier tier = FoodScreenItem::Tier::LightSnack;
        bool garbage = false;
        int cost = 0;
    };
    struct Pick {
        CreatureID species = CreatureID::None;
        Food food;
    };

    // Read from the screen's prototype, so the menu is known before any scene exists and the
    // creature can be chosen to suit it. If the prototype does not load, the list is empty and
    // PickFood() finds nothing.
    static std::vector<Food> Menu()
    {
        std::vector<Food> menu;
        engine::GameObject* prototype = engine::Templates::Load("Devices/Screens/Food/FoodScreen");
        EXPECT_NE(prototype, nullptr);
        if (prototype)
            for (const FoodScreenItem* item : prototype->GetComponentsInChildren<FoodScreenItem>(true))
                menu.push_back({ item->FoodID(), item->ItemTier(), item->IsGarbage(), item->Cost() });
        return menu;
    }

    // The first food on the menu (garbage or not, of `tier` unless any) that some species takes with
    // `preference`.
    static std::optional<Pick> PickFood(
        CreaturePreference preference, bool garbage, std::optional<FoodScreenItem::Tier> tier = std::nullopt)
    {
        // The menu's order decides: the first food that passes both filters and has a species with
        // this attitude wins. A food that no species regards this way is passed over, and nullopt
        // means the whole menu was tried.
        for (const Food& food : Menu()) {
            if (food.garbage != garbage || (tier && food.tier != *tier))
                continue;
            if (auto species = SpeciesWith([&](const CreatureProperties& s) { return s.GetFoodPreference(food.food); }, preference))
                return Pick { *species, food };
        }
        return std::nullopt;
    }

    // Species, pixels and stats are set before the scene starts. The default 0.1 for fullness and
    // bladder is the base that the expected sums in the tests start from.
    FoodScreen& OpenWith(CreatureID species, int pixels, double fullness = 0.1, double bladder = 0.1)
    {
        PrepareCreature(species, pixels);
        SetStat(CreatureStat::Fullness, fullness);
        SetStat(CreatureStat::Bladder, bladder);
        StartScene();
        screen = Open<FoodScreen>(Screens::Food);
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(RunUntil([&] { return screen->CurrentState() == FoodScreen::State::Group; }, 10)) << "the greeting never ended";
        EXPECT_FLOAT_EQ(AlphaOf("MainPanel"), 1) << "the menu stays hidden after the greeting";
        EXPECT_FLOAT_EQ(AlphaOf("BuyPanel"), 0);
        EXPECT_FLOAT_EQ(AlphaOf("PoopPanel"), 0);
        return *screen;
    }

    // A null list holds nothing, so SelectFood() can step across a group choice that has no list
    // behind it.
    static bool ListHolds(const FoodScreenItemsList* list, CreatureFood food)
    {
        if (!list)
            return false;
        for (const FoodScreenItem* item : list->gameObject().GetComponentsInChildren<FoodScreenItem>(true))
            if (item->FoodID() == food)
                return true;
        return false;
    }

    // Null both when no list is open and when the open list has no food selected, as after the
    // first step back from a food.
    const FoodScreenItem* CurrentItem() const
    {
        const FoodScreenItemsList* list = screen->CurrentItemsList();
        return list ? list->Current() : nullptr;
    }

    // From the groups: opens the food's group and selects the food.
    void SelectFood(CreatureFood food)
    {
        // The cap of 20 presses turns a food that cannot be reached into a failed assertion
        // instead of an endless loop. If the right group is already current, no press is made.
        for (int i = 0; i < 20 && !ListHolds(screen->CurrentItemsList(), food); ++i)
            Press(PlayerInput::Button::Right);
        ASSERT_TRUE(ListHolds(screen->CurrentItemsList(), food)) << "no group holds " << EnumName(food);
        Press(PlayerInput::Button::Center);
        ASSERT_EQ(screen->CurrentState(), FoodScreen::State::Items);
        for (int i = 0; i < 20 && !(CurrentItem() && CurrentItem()->FoodID() == food); ++i)
            Press(PlayerInput::Button::Right);
        ASSERT_TRUE(CurrentItem() && CurrentItem()->FoodID() == food);
    }

    // The state returns to Items once a meal and its reaction are over, so tests use this to wait
    // for the end of a purchase.
    bool WaitUntilItems(float seconds = 20)
    {
        return RunUntil([&] { return screen->CurrentState() == FoodScreen::State::Items; }, seconds);
    }

    // Reads the saved record afresh on each call and keeps it in `saved`. The reference points
    // into that member, so the next call replaces what it refers to.
    const PlayerCreatureData& SavedCreature()
    {
        saved = Saved();
        return saved.CurrentDevicesData().GetSlot(0).creatureData;
    }
    float SavedStat(CreatureStat stat)
    {
        // The cast only undoes the const that SavedCreature() adds; the record itself lives in the
        // non-const member `saved`.
        return static_cast<float>(const_cast<PlayerCreatureData&>(SavedCreature()).GetTimedValue(stat)->Value());
    }
    std::string Face() { return SpriteWord(CareSceneTest::Find("MainPanel/Preference")->GetComponent<engine::ui::Image>()); }
    ScreenBar& Bar(const std::string& path) { return *CareSceneTest::Find(path + "/Frame")->GetComponent<ScreenBar>(); }

    FoodScreen* screen = nullptr;
    PlayerData saved;
};

// A food's effect by the species' attitude to it, garbage or not.
struct AttitudeRow {
    const char* name;
    CreaturePreference preference;
    bool garbage;
    // Beyond the tier's own values (garbage the species does not like: instead of them).
    float fullness;
    float bladder;
    bool tierValues;
    bool sadDuringMeal;
    const char* reactionSound; // besides the "ui_confirm"s
};

class FoodAttitudeTest : public FoodScreenTest, public ::testing::WithParamInterface<AttitudeRow> { };

TEST_P(FoodAttitudeTest, FullnessBladderAndTheReactionFollowTheAttitude)
{
    const AttitudeRow& row = GetParam();
    const auto pick = PickFood(row.preference, row.garbage);
    // Whether such a pair exists depends on the catalogue's data, so a missing one skips the case
    // instead of failing it.
    if (!pick)
        GTEST_SKIP() << "no species of the catalogue has this attitude to a food on the menu";
    FoodScreen& food = OpenWith(pick->species, 20);
    SelectFood(pick->food.food);
    // Where `tierValues` is false, the item's own numbers must not show in the sums. Neutral
    // garbage ends at 0.1 + 0.1 = 0.2 fullness and 0.1 + 0.36 = 0.46 bladder, whatever its tier.
    const float tierFullness = row.tierValues ? CurrentItem()->FullnessValue() : 0.f;
    const float tierBladder = row.tierValues ? CurrentItem()->BladderValue() : 0.f;
    sounds.clear();
    Press(PlayerInput::Button::Center);
    ASSERT_EQ(food.CurrentState(), FoodScreen::State::Buying);
    // Checked while the state is still Buying: stats and price are stored when the purchase
    // starts, before the meal has been shown. A liked heavy snack would already stand at 0.1 +
    // 0.30 + 0.1 = 0.5 fullness.
    EXPECT_NEAR(SavedStat(CreatureStat::Fullness), 0.1f + tierFullness + row.fullness, 1e-3f);
    EXPECT_NEAR(SavedStat(CreatureStat::Bladder), 0.1f + tierBladder + row.bladder, 1e-3f);
    EXPECT_EQ(SavedCreature().currency, 20 - pick->food.cost);

    // The creature and its mood are checked once the buy panel has faded in fully, since the meal
    // is shown there.
    ASSERT_TRUE(RunUntil([&] { return AlphaOf("BuyPanel") == 1; }, 5));
    EXPECT_TRUE(View().Visible());
    EXPECT_EQ(View().MoodOverride, row.sadDuringMeal ? CreatureMood::Sad : CreatureMood::Happy);
    ASSERT_TRUE(WaitUntilItems());
    // The bars are read after the meal and have to end on the same totals that were saved at its
    // start.
    EXPECT_NEAR(Bar("BuyPanel/Fullness").Value(), 0.1f + tierFullness + row.fullness, 1e-3f);
    EXPECT_NEAR(Bar("BuyPanel/Bladder").Value(), 0.1f + tierBladder + row.bladder, 1e-3f);
    if (*row.reactionSound) {
        EXPECT_EQ(CountSounds(row.reactionSound), 1);
    }
    // Counted for every row, so the attitudes without a refusal also show that none was heard.
    EXPECT_EQ(CountSounds("ui_cancel"), std::string(row.reactionSound) == "ui_cancel" ? 1 : 0);
    EXPECT_FALSE(View().IsMoodOverridden);
    EXPECT_FALSE(View().Visible());
    EXPECT_FLOAT_EQ(AlphaOf("MainPanel"), 1);
    EXPECT_EQ(Face(),
        row.preference == CreaturePreference::Like          ? "like"
            : row.preference == CreaturePreference::Dislike ? "dislike"
                                                            : "neutral");
}

// Liking adds 0.1 fullness and disliking adds 0.1 bladder on top of the tier. Garbage that is not
// liked replaces the tier's values with 0.1 and 0.36 and makes the creature sad; liked garbage
// counts like any other liked food.
INSTANTIATE_TEST_SUITE_P(Attitudes, FoodAttitudeTest,
    ::testing::Values(AttitudeRow { "Liked", CreaturePreference::Like, false, 0.1f, 0, true, false, "" },
        AttitudeRow { "Neutral", CreaturePreference::None, false, 0, 0, true, false, "" },
        AttitudeRow { "Disliked", CreaturePreference::Dislike, false, 0, 0.1f, true, false, "ui_cancel" },
        AttitudeRow { "NeutralGarbage", CreaturePreference::None, true, 0.1f, 0.36f, false, true, "" },
        AttitudeRow { "DislikedGarbage", CreaturePreference::Dislike, true, 0.1f, 0.36f, false, true, "ui_cancel" },
        AttitudeRow { "LikedGarbage", CreaturePreference::Like, true, 0.1f, 0, true, false, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodScreenTest, TheMealIsPaidAtOnceAndThePixelsCountDownAQuarterSecondApart)
{
    // A neutral meal does as well as a liked one, because the price depends on the tier alone. If
    // neither exists, the empty Pick with food None remains and the assertion below reports it.
    const auto pick = PickFood(CreaturePreference::Like, false, FoodScreenItem::Tier::Meal)
                          .value_or(PickFood(CreaturePreference::None, false, FoodScreenItem::Tier::Meal).value_or(Pick {}));
    ASSERT_NE(pick.food.food, CreatureFood::None) << "the menu has no meal";
    FoodScreen& food = OpenWith(pick.species, 10);
    EXPECT_EQ(TextOf("MainPanel/Currency"), "10");
    SelectFood(pick.food.food);
    EXPECT_EQ(TextOf("MainPanel/Cost"), "6");
    sounds.clear();
    Press(PlayerInput::Button::Center);
    EXPECT_EQ(SavedCreature().currency, 4) << "saved as soon as the buy starts";
    EXPECT_EQ(TextOf("MainPanel/Cost"), "");

    // The display starts at 10 although 4 is already saved. Each frame that shows a new number
    // adds it with the time it appeared; `at[0]` is the start of the watch, not a change.
    std::vector<std::string> shown { TextOf("MainPanel/Currency") };
    std::vector<float> at { 0 };
    float seconds = 0;
    while (food.CurrentState() == FoodScreen::State::Buying && seconds < 20) {
        Frame();
        seconds += FrameDelta;
        if (TextOf("MainPanel/Currency") != shown.back()) {
            shown.push_back(TextOf("MainPanel/Currency"));
            at.push_back(seconds);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string> { "10", "9", "8", "7", "6", "5", "4" }));
    EXPECT_EQ(CountSounds("pixel_spend"), 6);
    // Starts at 2 because the gap before the first pixel is a lead-in, not a distance between two
    // pixels. The number is sampled once a frame, so a gap may be off by one frame.
    for (size_t i = 2; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - at[i - 1], 0.25f, FrameDelta + 1e-4f);
}

TEST_F(FoodScreenTest, TooFewPixelsIsRefusedAndChangesNothing)
{
    const auto pick = PickFood(CreaturePreference::None, false, FoodScreenItem::Tier::HeavySnack);
    ASSERT_TRUE(pick);
    // A heavy snack costs 4, so 3 pixels fall short by exactly one.
    FoodScreen& food = OpenWith(pick->species, 3);
    SelectFood(pick->food.food);
    sounds.clear();
    Press(PlayerInput::Button::Center);
    EXPECT_EQ(CountSounds("ui_unable"), 1);
    EXPECT_EQ(food.CurrentState(), FoodScreen::State::Items);
    EXPECT_EQ(SavedCreature().currency, 3);
    EXPECT_NEAR(SavedStat(CreatureStat::Fullness), 0.1f, 1e-3f);
    // The food must not count as eaten either, or its attitude would be revealed without a
    // purchase.
    EXPECT_FALSE(PlayerData::Data().HasCreatureEatenFood(pick->species, pick->food.food));
}

TEST_F(FoodScreenTest, APennilessCreatureFindsTheFreeGarbageFirstAndCanEatIt)
{
    const auto pick = PickFood(CreaturePreference::None, true);
    ASSERT_TRUE(pick);
    FoodScreen& food = OpenWith(pick->species, 0);
    // One step right from Back opens the garbage group.
    Press(PlayerInput::Button::Right);
    ASSERT_TRUE(ListHolds(food.CurrentItemsList(), pick->food.food)) << "the garbage group is not first";
    // The garbage group is already current, so SelectFood() goes straight into it and only looks
    // for the food.
    SelectFood(pick->food.food);
    sounds.clear();
    Press(PlayerInput::Button::Center);
    EXPECT_EQ(food.CurrentState(), FoodScreen::State::Buying);
    ASSERT_TRUE(WaitUntilItems());
    // With a price of 0 there is nothing to count down, so no pixel sound is heard and the balance
    // stays 0.
    EXPECT_EQ(CountSounds("pixel_spend"), 0);
    EXPECT_EQ(SavedCreature().currency, 0);
}

TEST_F(FoodScreenTest, WithTwoPixelsTheGroupsKeepTheirOrder)
{
    const auto pick = PickFood(CreaturePreference::None, true);
    ASSERT_TRUE(pick);
    // Two pixels are just the price of a light snack, so the creature can pay for something and
    // garbage is not moved to the front.
    FoodScreen& food = OpenWith(pick->species, 2);
    Press(PlayerInput::Button::Right);
    EXPECT_FALSE(ListHolds(food.CurrentItemsList(), pick->food.food));
}

TEST_F(FoodScreenTest, TheAttitudeIsUnknownUntilTheSpeciesHasEatenTheFood)
{
    const auto pick = PickFood(CreaturePreference::Dislike, false);
    ASSERT_TRUE(pick);
    FoodScreen& food = OpenWith(pick->species, 20);
    SelectFood(pick->food.food);
    auto* face = CareSceneTest::Find("MainPanel/Preference")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(Face(), "unknown");
    // The unknown face is drawn at half opacity and the known one at full, so the alpha changes
    // together with the sprite.
    EXPECT_FLOAT_EQ(face->color().a, 0.5f);
    Press(PlayerInput::Button::Center);
    // Read right after the press, before the meal has run, so it is the payment that reveals the
    // attitude and not the reaction.
    EXPECT_EQ(Face(), "dislike") << "the attitude is known once paid";
    EXPECT_FLOAT_EQ(face->color().a, 1.f);
    ASSERT_TRUE(WaitUntilItems());
    EXPECT_EQ(Face(), "dislike");
    // Back shows no food's face.
    Back();
    EXPECT_EQ(Face(), "unavailable");
    EXPECT_EQ(TextOf("MainPanel/Cost"), "");
    (void)food;
}

TEST_F(FoodScreenTest, BackStepsFromTheFoodToTheGroupsToTheMapAtTheDiner)
{
    const auto pick = PickFood(CreaturePreference::None, false);
    ASSERT_TRUE(pick);
    FoodScreen& food = OpenWith(pick->species, 20);
    SelectFood(pick->food.food);
    EXPECT_NE(TextOf("MainPanel/Cost"), "");
    // The way out takes four steps: off the food while still in Items, from Items to the groups,
    // from the group to the Back choice, and from there to the map.
    Back();
    EXPECT_EQ(CurrentItem(), nullptr);
    EXPECT_EQ(TextOf("MainPanel/Cost"), "");
    EXPECT_EQ(food.CurrentState(), FoodScreen::State::Items);
    sounds.clear();
    Back();
    EXPECT_EQ(food.CurrentState(), FoodScreen::State::Group);
    EXPECT_EQ(CountSounds("ui_cancel"), 1);
    Back();
    EXPECT_EQ(ShownID(), Screens::Food) << "the first back on a group moves to Back";
    Back();
    EXPECT_EQ(ShownID(), Screens::Map);
    // Sounds were cleared after the first step. The second step made one cancel, so the third and
    // fourth together add just one more.
    EXPECT_EQ(CountSounds("ui_cancel"), 2);
    Frame();
    auto* map = dynamic_cast<MapScreen*>(Shown(Device0()));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->CurrentNode(), nullptr);
    EXPECT_EQ(map->CurrentNode()->ID(), MapNodeID::Diner) << "the map opens where the diner stands";
}

// The accident: a meal that fills the bladder to the top ends in a sad poop.
struct AccidentRow {
    const char* name;
    float bladderLeft; // bladder before the meal, below full by the meal's bladder plus this
    bool accident;
};

class FoodAccidentTest : public FoodScreenTest, public ::testing::WithParamInterface<AccidentRow> { };

TEST_P(FoodAccidentTest, AFullBladderEndsTheMealWithASadPoop)
{
    const AccidentRow& row = GetParam();
    const auto pick = PickFood(CreaturePreference::None, false, FoodScreenItem::Tier::Meal);
    ASSERT_TRUE(pick);
    // 0.24 is a meal's bladder value, and a neutral food adds nothing to it. `bladderLeft` 0
    // starts at 0.76 and ends at exactly 1.0; -0.1 starts at 0.86 and would reach 1.10; 0.01
    // starts at 0.75 and stops at 0.99, just short of an accident.
    const double bladder = 1.0 - 0.24 - row.bladderLeft;
    FoodScreen& food = OpenWith(pick->species, 20, 0.1, bladder);
    // Care and filth get known starting values, so the accident's effect can be read off: care
    // falls from 0.9 to 0.4 and filth rises from 0 to 1.
    SetStat(CreatureStat::Care, 0.9);
    SetStat(CreatureStat::Filth, 0);
    // Baseline taken before the meal; the poop left behind has to lower this mean.
    const float cleanRed = Device0().Pooper()->MeanRed();
    SelectFood(pick->food.food);
    sounds.clear();
    Press(PlayerInput::Button::Center);
    // Longer than the default wait, since an accident plays after the meal and before the state
    // returns to Items.
    ASSERT_TRUE(WaitUntilItems(30));
    EXPECT_EQ(AlphaOf("PoopPanel"), 0);
    if (row.accident) {
        EXPECT_EQ(CountSounds("poop"), 1);
        EXPECT_LT(Device0().Pooper()->MeanRed(), cleanRed);
        // The exactly full and the overfull row expect the same 0.75, so whatever went beyond full
        // must not carry over.
        EXPECT_NEAR(SavedStat(CreatureStat::Bladder), 0.75f, 1e-3f);
        EXPECT_NEAR(SavedStat(CreatureStat::Care), 0.4f, 1e-3f);
        EXPECT_NEAR(SavedStat(CreatureStat::Filth), 1.f, 1e-3f);
        EXPECT_NEAR(Bar("PoopPanel/Filth").Value(), 1.f, 1e-3f);
    } else {
        EXPECT_EQ(CountSounds("poop"), 0);
        EXPECT_NEAR(SavedStat(CreatureStat::Care), 0.9f, 1e-3f);
    }
    EXPECT_FALSE(View().IsMoodOverridden);
    (void)food;
}

INSTANTIATE_TEST_SUITE_P(Bladder, FoodAccidentTest,
    ::testing::Values(
        AccidentRow { "ExactlyFull", 0.f, true }, AccidentRow { "Overfull", -0.1f, true }, AccidentRow { "JustBelowFull", 0.01f, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodScreenTest, AMealCutShortGivesTheCreatureBackAndKeepsThePurchase)
{
    const auto pick = PickFood(CreaturePreference::None, false);
    ASSERT_TRUE(pick);
    OpenWith(pick->species, 20);
    SelectFood(pick->food.food);
    Press(PlayerInput::Button::Center);
    // The meal has to be under way with the creature on show, or leaving would have nothing to
    // give back.
    ASSERT_TRUE(RunUntil([&] { return View().Visible(); }, 5));
    // Shows that the screen really moved the creature, which gives the check for a zero offset
    // after leaving its meaning.
    EXPECT_EQ(View().PositionOffset(), glm::vec2(0, 10));
    ScreensOf(Device0()).GoToScreen(Screens::Stars);
    Frame();
    EXPECT_FALSE(View().IsMoodOverridden);
    EXPECT_FALSE(View().Visible());
    EXPECT_EQ(View().PositionOffset(), glm::vec2(0, 0));
    // The price was saved when the purchase started, so leaving in the middle of the meal neither
    // refunds it nor charges it again.
    EXPECT_EQ(SavedCreature().currency, 20 - pick->food.cost);
}

} // namespace
