/*
 * Drives the HUD's read-outs (star counter, level, mood, gift icon, notification badge and device
 * carousel) and compares what they show with the player data behind them. A test changes the data
 * or a source callback, then raises a message or runs frames, and reads the panel back. The order
 * matters: some read-outs change only when a message is raised, others notice a change by
 * themselves as frames pass. The panels come from the one HUD that FromHud makes on first use, so
 * panels fetched in the same test share it and its state.
 */
#include "data/progression/PlayerProgressData.h"
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/messaging/Messenger.h"
#include "hud/buttons/GiftAdSource.h"
#include "hud/panels/NotificationCountSource.h"
#include "hud/panels/UIDeviceCarousel.h"
#include "hud/panels/UINotificationCountIcon.h"
#include "hud/panels/UIPlayerCurrencyPanel.h"
#include "hud/panels/UIPlayerGiftIconPanel.h"
#include "hud/panels/UIPlayerLevelPanel.h"
#include "hud/panels/UIPlayerMoodPanel.h"
#include "hud/panels/UIStarsPanelStar.h"
#include "pet/CreatureDataContainer.h"
#include "tests/hud/panels/PanelsTest.h"

#include <set>

namespace {

class ReadoutTest : public PanelsTest {
protected:
    // The tests install callbacks that capture their local variables by reference, and those
    // locals are gone once the test body returns. Both callbacks are cleared before the base
    // teardown, so neither it nor a later test can call into a dead variable.
    void TearDown() override
    {
        *NotificationCountSource::TotalNotificationCount = nullptr;
        *GiftAdSource::IsGiftButtonShowing = nullptr;
        PanelsTest::TearDown();
    }

    static std::string TextOf(const engine::Component& panel, const std::string& child)
    {
        for (const engine::ui::Text* text : panel.gameObject().GetComponentsInChildren<engine::ui::Text>(true))
            if (text->gameObject().Name() == child)
                return text->text();
        return "<none>";
    }

    // The active icons of the mood panel, by name.
    static std::set<std::string> ShownIcons(const UIPlayerMoodPanel& panel)
    {
        // A set makes the comparison independent of child order, and comparing it with a single
        // name also proves that the other icons are off. The icons are the children of the panel's
        // first child, so the panel needs at least that one.
        std::set<std::string> shown;
        for (const engine::Transform* container : { &panel.transform() })
            for (const auto& child : container->Children().front()->transform().Children())
                if (child->activeSelf())
                    shown.insert(child->Name());
        return shown;
    }
};

TEST_F(ReadoutTest, TheStarCounterShowsFourDigitsAtLeast)
{
    EXPECT_EQ(UIPlayerCurrencyPanel::Format(0), "0000");
    EXPECT_EQ(UIPlayerCurrencyPanel::Format(7), "0007");
    // Four digits are a minimum width, not a limit: 7 is padded to four places, while 12345 keeps
    // all five.
    EXPECT_EQ(UIPlayerCurrencyPanel::Format(12345), "12345");
}

// Five stars fly out to alternating sides; each landing adds one with a bump tilting the other way,
// and the count stops at the balance although a grant shown at once let it catch up early.
TEST_F(ReadoutTest, FlyingStarsRaiseTheCounterOneByOneAndNeverPastTheBalance)
{
    UIPlayerCurrencyPanel* counter = FromHud<UIPlayerCurrencyPanel>();
    ASSERT_NE(counter, nullptr);
    Frame();
    const int start = PlayerData::Data().Currency();
    EXPECT_EQ(TextOf(*counter, "Count"), UIPlayerCurrencyPanel::Format(start));
    PlayerData::Data().AddCurrency(5);
    EXPECT_EQ(counter->ShownValue(), start) << "the balance moves first, the counter waits for the stars";

    const int firstDirection = UIStarsPanelStar::GlobalDirection();
    for (int star = 0; star < 5; ++star)
        Messenger::UI_CreateStar.Raise();
    // Each star flips the shared direction as it is created. Five flips are an odd number, so the
    // sign ends up reversed: from 1 it goes -1, 1, -1, 1, -1. No frame has run yet, so the message
    // creates its star at once.
    EXPECT_EQ(UIStarsPanelStar::GlobalDirection(), firstDirection * (5 % 2 ? -1 : 1));
    std::vector<float> sides;
    // Ten frames (9 for 0.3 s, plus 1) take the stars out to their sides while all five are still
    // in flight, as the size check below requires.
    Frames(Seconds(0.3) + 1);
    for (const UIStarsPanelStar* star : engine::FindObjectsOfType<UIStarsPanelStar>())
        if (star->gameObject().activeSelf())
            sides.push_back(star->transform().localPosition().x);
    ASSERT_EQ(sides.size(), 5u);
    // Two neighbours on opposite sides have x values of opposite sign, so their product is
    // negative, for example -40 * 40. This needs the stars listed in the order of their creation,
    // or exactly reversed; a mixed order could put two from the same side together.
    for (std::size_t i = 1; i < sides.size(); ++i)
        EXPECT_LT(sides[i] * sides[i - 1], 0) << "star " << i << " bursts out to the other side";

    std::vector<int> shown;
    std::vector<int> tilts;
    for (int frame = 0; frame < Seconds(0.5); ++frame) {
        const int before = counter->ShownValue();
        Frame();
        // Compares the counter around every single frame, so each change is caught together with
        // the tilt that came with it. The tilts could not be checked for alternation if they were
        // sampled less often.
        if (counter->ShownValue() != before) {
            shown.push_back(counter->ShownValue());
            tilts.push_back(counter->RotationDirection());
        }
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), start + 5);
    for (std::size_t i = 1; i < tilts.size(); ++i)
        EXPECT_EQ(tilts[i], -tilts[i - 1]) << "bumps tilt alternately";

    // A grant shown at once while stars still fly: the rest of the landings add nothing.
    PlayerData::Data().AddCurrency(3);
    Messenger::UI_CreateStar.Raise();
    Messenger::UI_CreateStar.Raise();
    Messenger::UI_CreateStar.Raise();
    // No frame runs between this message and the check, so the counter jumps to the balance within
    // the call: start + 5 + 3. The three new stars are still in the air, and would take it to
    // start + 11 if their landings were added.
    Messenger::UI_UpdateCurrency.Raise(false);
    EXPECT_EQ(counter->ShownValue(), start + 8);
    for (int frame = 0; frame < Seconds(1); ++frame) {
        Frame();
        EXPECT_LE(counter->ShownValue(), PlayerData::Data().Currency());
    }
    EXPECT_EQ(counter->ShownValue(), start + 8);
    // Landings are still reported when they add nothing to the counter: 5 from the first flight
    // and 3 from the second.
    EXPECT_EQ(Count("star_spawn_complete"), 8);
}

// Each leg of a star's flight ends where it aims: the burst at full size, the dive on the counter at
// its landed size, seen there before the star lands.
TEST_F(ReadoutTest, AFlyingStarEndsEachLegAtItsEnd)
{
    ASSERT_NE(FromHud<UIPlayerCurrencyPanel>(), nullptr);
    Frame();
    PlayerData::Data().AddCurrency(3);
    // Three rounds with one star each, and since the direction flips for every star, both sides
    // are flown. The balance was raised by 3 beforehand, one for each landing. A star from an
    // earlier round must be gone by the next, or the count of 1 below fails.
    for (int round = 0; round < 3; ++round) {
        Messenger::UI_CreateStar.Raise();
        const std::vector<UIStarsPanelStar*> stars = engine::FindObjectsOfType<UIStarsPanelStar>();
        ASSERT_EQ(stars.size(), 1u);
        const engine::Transform& star = stars.front()->transform();
        const auto* scaler = star.gameObject().GetComponentInParent<engine::ui::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        // The landing point is centred, with its height given as a share of the scaler's reference
        // height: a share of 0.4 and a height of 1000 would put it at y = 400.
        const glm::vec3 landing { 0, UIStarsPanelStar::LANDING_HEIGHT * scaler->referenceResolution().y, 0 };
        const int landed = Count("star_spawn_complete");
        bool fullSize = false;
        glm::vec3 position { 0 }, scale { 0 };
        // Position and scale are copied before each frame, so when the landing count rises they
        // hold the last state seen in flight, and the checks need not touch the landed star. The
        // bound of 30 frames ends the loop if no star lands.
        for (int frame = 0; frame < Seconds(1) && Count("star_spawn_complete") == landed; ++frame) {
            position = star.localPosition();
            scale = star.localScale();
            // An exact comparison on purpose of the check: some frame must show precisely 1, so a
            // burst that passes from 0.98 straight into the dive fails.
            fullSize = fullSize || scale == glm::vec3(1);
            Frame();
        }
        ASSERT_EQ(Count("star_spawn_complete"), landed + 1) << "landed within a second";
        EXPECT_TRUE(fullSize) << "the burst ends at full size";
        EXPECT_EQ(position, landing) << "last seen on the counter";
        EXPECT_EQ(scale, glm::vec3(UIStarsPanelStar::LANDED_SCALE));
    }
}

TEST_F(ReadoutTest, TheLevelShowsOnItsFirstFrameAndOnEachUpdate)
{
    UIPlayerLevelPanel* panel = FromHud<UIPlayerLevelPanel>();
    ASSERT_NE(panel, nullptr);
    Frame();
    EXPECT_EQ(TextOf(*panel, "Level"), std::to_string(PlayerData::Data().PlayerLevel()));
    // Enough experience to change the level, so the old text and the new level differ. The text
    // must stay as it was until the message, and then change without a frame in between.
    PlayerData::Data().AddExperience(1'000'000);
    EXPECT_NE(TextOf(*panel, "Level"), std::to_string(PlayerData::Data().PlayerLevel())) << "until told";
    Messenger::UI_UpdateLevel.Raise();
    EXPECT_EQ(TextOf(*panel, "Level"), std::to_string(PlayerData::Data().PlayerLevel()));
}

// The level's white number reads on its badge: no part of the picture behind the number's box is the
// badge star's yellow, which the digits would cross.
TEST_F(ReadoutTest, TheLevelsNumberStandsOnAPlainPartOfItsBadge)
{
    UIPlayerLevelPanel* panel = FromHud<UIPlayerLevelPanel>();
    ASSERT_NE(panel, nullptr);
    Frame();
    const engine::Transform* icon = panel->transform().Find("Icon");
    const engine::Transform* number = panel->transform().Find("Level");
    ASSERT_TRUE(icon && number);
    const auto* badge = icon->gameObject().GetComponent<engine::ui::Image>();
    const auto* badgeBox = icon->gameObject().GetComponent<engine::ui::RectTransform>();
    const auto* numberBox = number->gameObject().GetComponent<engine::ui::RectTransform>();
    ASSERT_TRUE(badge && badge->sprite() && badge->sprite()->texture() && badgeBox && numberBox);
    const engine::Texture2D& picture = *badge->sprite()->texture();
    // Indices 0 and 2 are opposite corners of a box, so together they give its extent on both
    // axes.
    const auto outer = badgeBox->GetWorldCorners();
    const auto inner = numberBox->GetWorldCorners();
    int yellow = 0, looked = 0;
    // Samples the number's box in steps of 0.05 along each axis, which makes about 400 points.
    for (float v = 0; v <= 1; v += 0.05f)
        for (float u = 0; u <= 1; u += 0.05f) {
            // The point of the number's box, as a share of the badge's picture.
            const float x = (glm::mix(inner[0].x, inner[2].x, u) - outer[0].x) / (outer[2].x - outer[0].x);
            const float y = (glm::mix(inner[0].y, inner[2].y, v) - outer[0].y) / (outer[2].y - outer[0].y);
            if (x < 0 || x > 1 || y < 0 || y > 1)
                continue;
            // A share of exactly 1 would land one past the last pixel, so it is held at the edge:
            // in a picture 64 wide, 64 becomes 63.
            const engine::Color32 pixel = picture.GetPixel(std::min(static_cast<int>(x * picture.width()), picture.width() - 1),
                std::min(static_cast<int>(y * picture.height()), picture.height() - 1));
            ++looked;
            // Counts pixels that are mostly opaque, strong in red and green and weaker in blue.
            // White is left out by its high blue value.
            yellow += pixel.a > 128 && pixel.r > 200 && pixel.g > 170 && pixel.b < 170 ? 1 : 0;
        }
    // Points outside the badge are skipped, so without this minimum a number lying beside its
    // badge would pass with nothing examined.
    EXPECT_GT(looked, 100);
    EXPECT_EQ(yellow, 0) << "the number crosses a star";
}

// The top bar's two progress bars (the level's and the focused creature's under the star counter)
// fill their frame's inside from its left edge: a fill kept to its sprite's own shape stops short of
// the frame's ends and reads as a bar never filled, even at full.
TEST_F(ReadoutTest, TheTopBarsProgressFillsSpanTheirFramesInsides)
{
    UIPlayerLevelPanel* level = FromHud<UIPlayerLevelPanel>();
    UIPlayerCurrencyPanel* counter = FromHud<UIPlayerCurrencyPanel>();
    ASSERT_TRUE(level && counter);
    Frame();
    struct Bar {
        const engine::Component* panel;
        const char* frame;
    };
    for (const Bar& bar : { Bar { level, "LevelProgress" }, Bar { counter, "CreatureProgress" } }) {
        engine::Transform* frame = bar.panel->transform().Find(bar.frame);
        engine::Transform* inside = bar.panel->transform().Find(std::string(bar.frame) + "/Fill");
        ASSERT_TRUE(frame && inside) << bar.frame;
        auto* fill = inside->gameObject().GetComponent<engine::ui::Image>();
        auto* frameRect = frame->gameObject().GetComponent<engine::ui::RectTransform>();
        auto* insideRect = inside->gameObject().GetComponent<engine::ui::RectTransform>();
        ASSERT_TRUE(fill && frameRect && insideRect) << bar.frame;
        ASSERT_EQ(fill->type(), engine::ui::Image::Type::Filled) << bar.frame;
        const engine::ui::Rect room = insideRect->rect();
        EXPECT_GT(room.width, 0.9f * frameRect->rect().width) << bar.frame << ": the fill's room is the frame's inside";
        for (const float amount : { 0.5f, 1.0f }) {
            fill->SetFillAmount(amount);
            // The mesh bounds are read right after the amount is set, without a frame, so the mesh
            // has to be rebuilt by hand first. At 0.5 a room 200 wide must give a mesh 100 wide,
            // at full height.
            fill->Rebuild();
            EXPECT_NEAR(fill->meshLow().x, room.xMin(), 0.01f) << bar.frame << " at " << amount << ": from the left end";
            EXPECT_NEAR(fill->meshHigh().x - fill->meshLow().x, amount * room.width, 0.01f) << bar.frame << " at " << amount;
            EXPECT_NEAR(fill->meshHigh().y - fill->meshLow().y, room.height, 0.01f) << bar.frame << " at " << amount;
        }
    }

    // Half a level's experience, as the level panel shows it: half the inside.
    PlayerData& data = PlayerData::Data();
    const std::int32_t needed = PlayerProgressData::GetExperienceNeededForLevel(data.PlayerLevelNext());
    // Adds only what is missing to half a level: with 100 needed and 10 already earned, 50 - 10 =
    // 40. The loop above left this bar at full, so a half-filled bar afterwards can only come from
    // the message.
    data.AddExperience(needed / 2 - data.PlayerLevelExperience());
    Messenger::UI_UpdateLevel.Raise();
    const float progress = data.PlayerLevelProgress();
    // Keeps the progress clear of empty and full, where a bar that never moved could match by
    // accident.
    ASSERT_GT(progress, 0.3f);
    ASSERT_LT(progress, 0.7f);
    auto* fill = level->transform().Find("LevelProgress/Fill")->gameObject().GetComponent<engine::ui::Image>();
    const engine::ui::Rect room = fill->rectTransform().rect();
    fill->Rebuild();
    EXPECT_NEAR(fill->meshHigh().x - fill->meshLow().x, progress * room.width, 0.01f) << "the level bar shows the experience";
}

// The focused creature's state, case by case; a missing device shows the blank icon.
TEST_F(ReadoutTest, TheMoodIconFollowsTheFocusedCreature)
{
    using Panel = UIPlayerMoodPanel;
    EXPECT_EQ(Panel::MoodOf(nullptr), Panel::MOOD_BLANK);

    struct Case {
        const char* name;
        std::function<void(PlayerCreatureData&)> set;
        int mood;
        const char* icon;
    };
    const DateTime future = DateTime::Now().AddHours(24);
    const DateTime past = DateTime::Now().AddHours(-1);
    // Sets up a healthy, hatched creature, with its sick date a day ahead. The sick cases must
    // call this first and then set the past date, since the reverse order would put the future
    // date back.
    const auto hatched = [future](PlayerCreatureData& record, CreatureMood mood) {
        record.eggID = EggID::Plain;
        record.isHatched = true;
        record.SetSickDate(future);
        record.Happiness = mood;
    };
    // The combined cases fix the precedence: sleep wins over sickness, and death wins over sleep.
    // A rotten egg still counts as an egg.
    const std::vector<Case> cases {
        { "empty slot", [](PlayerCreatureData& record) { record.eggID = EggID::None; }, Panel::MOOD_BLANK, "IconBlank" },
        { "invalid egg", [](PlayerCreatureData& record) { record.eggID = EggID::Unknown; }, Panel::MOOD_BLANK, "IconBlank" },
        { "egg", [](PlayerCreatureData& record) { record.eggID = EggID::Spotted; }, Panel::MOOD_EGG, "IconEgg" },
        { "rotten egg",
            [](PlayerCreatureData& record) {
                record.eggID = EggID::Plain;
                record.failState = CreatureFailState::RottenEgg;
            },
            Panel::MOOD_EGG, "IconEgg" },
        { "happy", [&](PlayerCreatureData& record) { hatched(record, CreatureMood::Happy); }, Panel::MOOD_HAPPY, "IconHappy" },
        { "neutral", [&](PlayerCreatureData& record) { hatched(record, CreatureMood::Neutral); }, Panel::MOOD_NEUTRAL, "IconNeutral" },
        { "sad", [&](PlayerCreatureData& record) { hatched(record, CreatureMood::Sad); }, Panel::MOOD_SAD, "IconSad" },
        { "sick",
            [&](PlayerCreatureData& record) {
                hatched(record, CreatureMood::Happy);
                record.SetSickDate(past);
            },
            Panel::MOOD_SICK, "IconSick" },
        { "asleep and sick",
            [&](PlayerCreatureData& record) {
                hatched(record, CreatureMood::Sad);
                record.SetSickDate(past);
                record.currentActivity = CreatureActivity::Sleeping;
            },
            Panel::MOOD_SLEEP, "IconSleeping" },
        { "dead while asleep",
            [&](PlayerCreatureData& record) {
                hatched(record, CreatureMood::Sad);
                record.currentActivity = CreatureActivity::Sleeping;
                record.failState = CreatureFailState::Dead;
            },
            Panel::MOOD_DEAD, "IconDead" },
    };

    MakeScene();
    Frame();
    UIPlayerMoodPanel* panel = FromHud<UIPlayerMoodPanel>();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        // Starts every case from a default record, so a fail state or activity set by one case
        // cannot leak into the next.
        Slot(0).creatureData = PlayerCreatureData {};
        c.set(Slot(0).creatureData);
        const CreatureDataContainer creature(Slot(0).creatureData);
        EXPECT_EQ(Panel::MoodOf(&creature), c.mood) << c.name;
        // The static MoodOf is checked on the record directly; the panel needs a frame to notice
        // the changed slot before its own mood and icon are compared.
        Frame();
        EXPECT_EQ(panel->Mood(), c.mood) << c.name;
        EXPECT_EQ(ShownIcons(*panel), std::set<std::string> { c.icon }) << c.name;
    }
}

TEST_F(ReadoutTest, WithoutADeviceManagerTheMoodIsBlankAndTheCreatureProgressEmpty)
{
    UIPlayerMoodPanel* mood = FromHud<UIPlayerMoodPanel>();
    UIPlayerCurrencyPanel* counter = FromHud<UIPlayerCurrencyPanel>();
    ASSERT_NE(mood, nullptr);
    ASSERT_NE(counter, nullptr);
    // No scene is made in this test. The capture spans the ten frames, so a panel that logged an
    // error for the absent device on any of them would fail the last check.
    engine::LogCapture log;
    Frames(10);
    EXPECT_EQ(mood->Mood(), UIPlayerMoodPanel::MOOD_BLANK);
    EXPECT_EQ(ShownIcons(*mood), std::set<std::string> { "IconBlank" });
    for (const engine::ui::Image* image : counter->gameObject().GetComponentsInChildren<engine::ui::Image>(true))
        if (image->type() == engine::ui::Image::Type::Filled) {
            EXPECT_FLOAT_EQ(image->fillAmount(), 0);
        }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ReadoutTest, TheGiftIconPopsTheMatchingIconOnEachChange)
{
    bool offered = false;
    *GiftAdSource::IsGiftButtonShowing = [&] { return offered; };
    UIPlayerGiftIconPanel* panel = FromHud<UIPlayerGiftIconPanel>();
    ASSERT_NE(panel, nullptr);
    engine::Transform& container = panel->transform().Children().front()->transform();
    // Lets the first pop-in finish, so that the scale of 1 is a settled state and the drop after
    // the change stands out.
    Frames(Seconds(1.2));
    EXPECT_FALSE(panel->Available());
    EXPECT_FLOAT_EQ(container.localScale().x, 1);
    offered = true;
    Frame();
    EXPECT_TRUE(panel->Available());
    EXPECT_LT(container.localScale().x, 0.5f) << "pops in again from nothing";
    // Starts as false, so the test also fails if no child has the expected name.
    bool availableShown = false;
    for (const auto& child : container.Children())
        if (child->Name() == "IconAvailable")
            availableShown = child->activeSelf();
        else
            EXPECT_FALSE(child->activeSelf()) << child->Name();
    EXPECT_TRUE(availableShown);
}

// The badge asks once a second; a count falling from 3 to 0 shrinks it away over 0.2 s.
TEST_F(ReadoutTest, TheBadgeNoticesTheCountWithinASecondAndShrinksAwayAtZero)
{
    int waiting = 3;
    *NotificationCountSource::TotalNotificationCount = [&] { return waiting; };
    UINotificationCountIcon* badge = FromHud<UINotificationCountIcon>();
    ASSERT_NE(badge, nullptr);
    Frames(Seconds(2.5));
    EXPECT_EQ(badge->Count(), 3);
    EXPECT_EQ(TextOf(*badge, "Count"), "3");
    EXPECT_FLOAT_EQ(badge->VisibleValue(), 1);
    waiting = 0;
    // 31 frames are one more than a second, so one of the once-a-second queries falls inside the
    // span wherever the last one was.
    Frames(Seconds(1.0) + 1);
    EXPECT_EQ(badge->Count(), 0) << "noticed within a second";
    Frames(Seconds(0.2) + 1);
    EXPECT_FLOAT_EQ(badge->VisibleValue(), 0);
    EXPECT_FLOAT_EQ(badge->transform().localScale().x, 0);

    waiting = 1'000'000;
    Frames(Seconds(1.1));
    // The displayed text stops at five digits, so a million waiting items read as 99999.
    EXPECT_EQ(TextOf(*badge, "Count"), "99999");
    const auto* group = badge->gameObject().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Checked while the badge is visible again: it must let touches through to whatever lies
    // beneath it.
    EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(ReadoutTest, TheCarouselShowsOnlyWithMoreThanOneSlotAndDimsWhileSwipingIsRefused)
{
    MakeScene();
    Frame();
    UIDeviceCarousel* carousel = FromHud<UIDeviceCarousel>();
    ASSERT_NE(carousel, nullptr);
    Frames(Seconds(1));
    // The starting point the rest depends on: one visible slot, for which the carousel stays
    // transparent even though its dots exist.
    ASSERT_EQ(PlayerData::Data().GetDeviceSlotsVisibleCount(), 1);
    EXPECT_FLOAT_EQ(carousel->Alpha(), 0);
    EXPECT_EQ(carousel->Dots().size(), 2u) << "two dots from the start";

    UnlockSlots(3);
    Frames(Seconds(1));
    EXPECT_FLOAT_EQ(carousel->Alpha(), 1);
    EXPECT_EQ(carousel->Dots().size(), 3u);
    // Three slots keep the carousel relevant, so refusing a swipe only lowers its alpha to
    // DIMMED_ALPHA instead of hiding it. The second of frames gives the fade time to finish.
    DeviceManager::Instance()->CurrentDevice()->SetCanChangeDevice(false);
    Frames(Seconds(1));
    EXPECT_FLOAT_EQ(carousel->Alpha(), UIDeviceCarousel::DIMMED_ALPHA);
}

} // namespace
