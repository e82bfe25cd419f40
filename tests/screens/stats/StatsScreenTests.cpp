/*
 * Checks the stats screen in two ways: the pure rules for splitting an age and for warning about a
 * need run as table tests without a scene, while the rest opens the real screen and drives it with
 * keys and frames. Scene tests first change slot 0's creature or the clock, then call Open(),
 * which saves, builds the scene and goes to the screen. After that they read texts, icon alphas
 * and page alphas by their path below the screen's root.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "screens/stats/StatsScreen.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenCursor.h"

#include <chrono>
#include <vector>

namespace {

using engine::input::KeyCode;
using namespace std::chrono_literals;

// Holds a hatched default creature whose needs are all met, so a test sets just the stats it cares
// about and the others stay clear of their warning lines.
class StatsScreenTest : public ScreenSceneTest {
protected:
    static constexpr const char* TEMPLATE = "Devices/Screens/Stats/StatsScreen";
    // The order is the panel order: index 0 is the page shown on opening, and the dots are
    // expected in the same order under names such as Dot[Needs].
    static constexpr const char* PAGES[] = { "Needs", "Hygiene", "Age", "Lineage", "Progress", "Purse" };

    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        HatchDefault(0);
        MeetAllNeeds(0);
    }

    // Writes into slot 0's creature data, so call it before Open(), which saves that data and
    // builds the scene.
    static void SetStat(CreatureStat stat, double value) { Slot(0).creatureData.GetTimedValue(stat)->SetValue(value); }

    // Call this after the creature's numbers are set. It fills manager and device for the test,
    // and clears the recorded sounds last, so later sound checks hear just the test's own key
    // presses.
    StatsScreen& Open()
    {
        PlayerData::Save();
        nlohmann::json references = RecordedReferences();
        references["_statsScreen"] = TEMPLATE;
        manager = &MakeScreenScene(references);
        Frame();
        device = manager->GetDevice(0);
        ScreensOf(*device).GoToScreen(Screens::Stats);
        Frames(2);
        auto* screen = dynamic_cast<StatsScreen*>(Shown(*device));
        EXPECT_NE(screen, nullptr) << LabelOf(Shown(*device));
        sounds.clear();
        return *screen;
    }

    // The path is relative to the screen's root, and both the object and its Text component must
    // exist, since the result is not checked for null.
    static std::string TextAt(const StatsScreen& screen, const char* path)
    {
        return screen.transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
    }
    static float IconAlpha(const StatsScreen& screen, const char* path)
    {
        return screen.transform().Find(path)->gameObject().GetComponent<engine::ui::Image>()->color().a;
    }
    static std::vector<float> PageAlphas(const StatsScreen& screen)
    {
        std::vector<float> alphas;
        for (const char* page : PAGES)
            alphas.push_back(screen.transform().Find(page)->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha());
        return alphas;
    }
    // Builds the alphas expected when one page is visible: Shown(1) is { 0, 1, 0, 0, 0, 0 }. This
    // overload would hide the base class's Shown(device), so the using declaration below brings
    // that one back.
    static std::vector<float> Shown(int page)
    {
        std::vector<float> alphas(std::size(PAGES), 0.f);
        alphas[static_cast<std::size_t>(page)] = 1.f;
        return alphas;
    }
    using ScreenSceneTest::Shown;

    // Both stay null until Open() runs; CenterAndBackGoHome relies on that to tell its first pass
    // from its second.
    DeviceManager* manager = nullptr;
    Device* device = nullptr;
};

// One age and the whole days, hours and minutes it must split into; name becomes the test's
// suffix.
struct AgeCase {
    const char* name;
    TimeSpan age;
    std::int64_t days;
    int hours;
    int minutes;
};

class StatsAgeTest : public ::testing::TestWithParam<AgeCase> { };

// One need at one value, and whether that value must raise a warning.
struct WarningCase {
    const char* name;
    CreatureStat stat;
    float value;
    bool warns;
};

class StatsWarningTest : public ::testing::TestWithParam<WarningCase> { };

} // namespace

TEST_P(StatsAgeTest, SplitsIntoWholeDaysAndTheHoursAndMinutesLeft)
{
    const StatsScreen::Age age = StatsScreen::SplitAge(GetParam().age);
    EXPECT_EQ(age.days, GetParam().days);
    EXPECT_EQ(age.hours, GetParam().hours);
    EXPECT_EQ(age.minutes, GetParam().minutes);
}

// 49 h 30 min is two days of 24 h with 1 h 30 min left, hence 2, 1, 30. Seconds are dropped rather
// than rounded, so 23:59:59 stays at 0, 23, 59, and a negative age from a clock set back reads as
// zero throughout.
INSTANTIATE_TEST_SUITE_P(Cases, StatsAgeTest,
    ::testing::Values(AgeCase { "FortyNineHoursAndAHalf", 49h + 30min, 2, 1, 30 }, AgeCase { "Newborn", TimeSpan::zero(), 0, 0, 0 },
        AgeCase { "LastSecondOfTheFirstDay", 23h + 59min + 59s, 0, 23, 59 }, AgeCase { "ExactlyOneDay", 24h, 1, 0, 0 },
        AgeCase { "TwoWeeks", 14 * 24h + 5min, 14, 0, 5 }, AgeCase { "ClockSetBack", -3h, 0, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(StatsWarningTest, WarningLinesAreStrict) { EXPECT_EQ(StatsScreen::IsWarning(GetParam().stat, GetParam().value), GetParam().warns); }

// Fun, Care and Fullness warn when low, below 0.3; Filth, Bladder and Fatigue warn when high,
// above 0.7. The line itself does not warn: Fun at 0.3 is quiet and 0.29 warns, Filth at 0.7 is
// quiet and 0.71 warns.
INSTANTIATE_TEST_SUITE_P(Cases, StatsWarningTest,
    ::testing::Values(WarningCase { "FunAtTheLine", CreatureStat::Fun, 0.3f, false },
        WarningCase { "FunBelow", CreatureStat::Fun, 0.29f, true }, WarningCase { "CareBelow", CreatureStat::Care, 0.1f, true },
        WarningCase { "CareFull", CreatureStat::Care, 1.f, false },
        WarningCase { "FullnessAtTheLine", CreatureStat::Fullness, 0.3f, false },
        WarningCase { "FullnessEmpty", CreatureStat::Fullness, 0.f, true },
        WarningCase { "FilthAtTheLine", CreatureStat::Filth, 0.7f, false }, WarningCase { "FilthAbove", CreatureStat::Filth, 0.71f, true },
        WarningCase { "BladderLow", CreatureStat::Bladder, 0.1f, false }, WarningCase { "BladderFull", CreatureStat::Bladder, 1.f, true },
        WarningCase { "FatigueAtTheLine", CreatureStat::Fatigue, 0.7f, false },
        WarningCase { "FatigueAbove", CreatureStat::Fatigue, 0.8f, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatsScreenTest, OnlyTheNeedsOverTheirLinesBlink)
{
    SetStat(CreatureStat::Fun, 0.2);
    // Care at 0.3 here and Bladder at 0.7 below sit exactly on their lines and must stay steady,
    // while Fun and Filth are clearly past theirs.
    SetStat(CreatureStat::Care, 0.3);
    SetStat(CreatureStat::Filth, 0.9);
    SetStat(CreatureStat::Bladder, 0.7);
    StatsScreen& screen = Open();
    // The count must also end before the 0.25 s dim does, since the next checks expect the icons
    // dimmed.
    Frames(24); // past the first 0.7 s lit
    EXPECT_FLOAT_EQ(IconAlpha(screen, "Needs/funIcon"), StatsScreen::BLINK_OFF_ALPHA);
    EXPECT_FLOAT_EQ(IconAlpha(screen, "Hygiene/filthIcon"), StatsScreen::BLINK_OFF_ALPHA);
    for (const char* steady : { "Needs/careIcon", "Needs/fullnessIcon", "Hygiene/bladderIcon", "Hygiene/fatigueIcon" })
        EXPECT_FLOAT_EQ(IconAlpha(screen, steady), 1.f) << steady;
    Frames(9); // the 0.25 s dim is over
    EXPECT_FLOAT_EQ(IconAlpha(screen, "Needs/funIcon"), 1.f);
}

TEST_F(StatsScreenTest, TheReadOutsShowTheCreaturesNumbers)
{
    Slot(0).creatureData.experience = 40;
    Slot(0).creatureData.currency = 17;
    Slot(0).creatureData.familyLineageLength = 3;
    // The creature was hatched in SetUp, so moving the clock now makes it 49.5 hours old, which
    // the Age page shows as 2, 1 and 30.
    clock().Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(49h + 30min));
    StatsScreen& screen = Open();
    EXPECT_EQ(TextAt(screen, "Age/DaysValue"), "2");
    EXPECT_EQ(TextAt(screen, "Age/HoursValue"), "1");
    EXPECT_EQ(TextAt(screen, "Age/MinutesValue"), "30");
    EXPECT_EQ(TextAt(screen, "Lineage/Value"), "3");
    EXPECT_EQ(TextAt(screen, "Progress/ExperienceValue"), "40");
    const int required = CreatureDatabase::Instance()->GetCreature(CreatureID::Default)->ExperienceRequiredToComplete();
    EXPECT_EQ(TextAt(screen, "Progress/ExperienceTarget"), "/" + std::to_string(required));
    // The bar shows the share of the required experience, capped at full: 40 of 80 would be 0.5,
    // and 40 of 20 would still be 1.
    EXPECT_FLOAT_EQ(screen.transform().Find("Progress/ProgressBar")->gameObject().GetComponent<ScreenBar>()->Value(),
        std::min(1.f, 40.f / static_cast<float>(required)));
    EXPECT_EQ(TextAt(screen, "Purse/Value"), "17");
    // The creature itself is hidden while the stats screen is up.
    EXPECT_FALSE(device->CreatureDisplay()->Visible());
}

TEST_F(StatsScreenTest, PagesWrapBothWaysWithOneDotEachUnderTheCursor)
{
    StatsScreen& screen = Open();
    const int pages = static_cast<int>(std::size(PAGES));
    ASSERT_EQ(screen.PanelCount(), pages);
    EXPECT_EQ(PageAlphas(screen), Shown(0));
    const engine::Transform* dots = screen.transform().Find("Dots");
    ASSERT_EQ(static_cast<int>(dots->Children().size()), pages);
    for (int i = 0; i < pages; ++i)
        EXPECT_EQ(dots->Children()[static_cast<std::size_t>(i)]->Name(), "Dot[" + std::string(PAGES[i]) + "]");
    const auto* cursor = screen.transform().Find("DotCursor")->gameObject().GetComponent<ScreenCursor>();
    // Looks the position up at the time of the call, so it is compared with where the dot stands
    // after the key press.
    auto dotPosition = [&](int page) { return dots->Children()[static_cast<std::size_t>(page)]->transform().position(); };

    // Left from page 0 wraps to the last page, index 5, and the right press further down wraps
    // from there back to 0.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(screen.CurrentPanel(), pages - 1);
    EXPECT_EQ(PageAlphas(screen), Shown(pages - 1));
    EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_next" });
    EXPECT_EQ(cursor->WorldPosition(), dotPosition(pages - 1));

    Press(KeyCode::RightArrow);
    EXPECT_EQ(screen.CurrentPanel(), 0);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(screen.CurrentPanel(), 1);
    EXPECT_EQ(PageAlphas(screen), Shown(1));
    EXPECT_EQ(cursor->WorldPosition(), dotPosition(1));
    EXPECT_NE(dotPosition(0), dotPosition(1)) << "the dots stand side by side";
}

TEST_F(StatsScreenTest, CenterAndBackGoHome)
{
    for (KeyCode key : { KeyCode::UpArrow, KeyCode::Escape }) {
        SCOPED_TRACE(static_cast<int>(key));
        // The first key builds the scene. The second finds the device back on its home screen, so
        // it goes to the stats screen again and clears the sounds as Open() does.
        if (!manager)
            Open();
        else {
            ScreensOf(*device).GoToScreen(Screens::Stats);
            Frames(2);
            sounds.clear();
        }
        ASSERT_NE(dynamic_cast<StatsScreen*>(Shown(*device)), nullptr);
        Press(key);
        EXPECT_EQ(ScreenSounds(), std::vector<std::string> { "ui_cancel" });
        EXPECT_EQ(LabelOf(Shown(*device)), "Home_Default");
    }
}

TEST_F(StatsScreenTest, HelpShowsTheFirstPageAndTriesTheStatsMessage)
{
    std::vector<TextMessageID> tried;
    *DeviceServices::TryPlayMessage = [&](TextMessageID id) {
        tried.push_back(id);
        return true;
    };
    StatsScreen& screen = Open();
    // Two presses leave the screen on page 2, so the return to page 0 below can come just from the
    // help request.
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    device->HelpCallback.Raise();
    EXPECT_EQ(screen.CurrentPanel(), 0);
    EXPECT_EQ(PageAlphas(screen), Shown(0));
    // Comparing the whole list also proves that help tried one message and no more.
    EXPECT_EQ(tried, std::vector<TextMessageID> { TextMessageID::Device_Screen_Stats });
}
