// A new player's first day played through the program (tests/app/scripts/first-day.script): the tab
// pulled, the plain egg chosen and hatched, the walk to bed, a night's sleep, and the creature found
// again after the game was closed for 30 hours.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono;

namespace {

constexpr const char* SLOT_0 = "_currentDevicesData/_devices/0/creatureData/";

const nlohmann::json& Slot0(const nlohmann::json& save, const std::string& field) { return JsonAt(save, SLOT_0 + field); }

engine::Instant Slot0Date(const nlohmann::json& save, const std::string& field)
{
    const nlohmann::json& value = Slot0(save, field);
    EXPECT_TRUE(value.is_number_integer()) << field;
    return value.is_number_integer() ? SavedInstant(value.get<std::int64_t>()) : engine::Instant {};
}

bool Has(const nlohmann::json& list, int value) { return list.is_array() && std::find(list.begin(), list.end(), value) != list.end(); }

// The share of the frame in the colour of its top-left corner: the sky behind the devices.
// The share of the picture the first device's orange body takes; the background scene behind it
// has no such colour.
double DeviceShare(const engine::Image& image)
{
    std::size_t count = 0;
    for (const auto& pixel : image.pixels())
        if (pixel.r > pixel.g + 50 && pixel.r > pixel.b + 90)
            ++count;
    return static_cast<double>(count) / static_cast<double>(image.pixels().size());
}

// The saved counter of a goal; 0 when it was never counted.
int GoalValue(const nlohmann::json& save, int type)
{
    for (const auto& goal : JsonAt(save, "_playerProgressData/_goals"))
        if (goal.value("type", -1) == type)
            return goal.value("value", 0);
    return 0;
}

constexpr int ZOFS_HATCHED_TOTAL = 1;
constexpr int READY_FOR_DEVICE_BUTTONS = 1000;
constexpr int HATCHED_A_ZOF = 1;
constexpr int SLEEP_SCREEN = 130;
constexpr int SLEEPING = 1;
constexpr int DEAD = 1;

} // namespace

TEST(FirstDayScriptTest, ANewCreatureHatchesSleepsAndIsFoundAgainAfterThirtyHoursAway)
{
    ScriptRun run = ScriptRun::Play("first-day.script");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();
    // A sound run names no shader it lacks and asks for no skin that is not there.
    const std::string output = run.Output();
    EXPECT_EQ(output.find("names unknown shader"), std::string::npos) << output;
    EXPECT_EQ(output.find("is not valid. returning default"), std::string::npos) << output;
    EXPECT_EQ(output.find("[Animator]"), std::string::npos) << output;

    // A new save: Monday 08:00 in Berlin is 07:00 UTC; the session starts a moment after the launch.
    const nlohmann::json fresh = run.Json("saves/01-new.json");
    EXPECT_EQ(JsonAt(fresh, "_playData/_sessionCount"), 1);
    const engine::Instant started = SavedInstant(JsonAt(fresh, "_playData/_sessionDates/0").get<std::int64_t>());
    const engine::Instant morning = sys_days { 2026y / March / 2 } + hours { 7 };
    EXPECT_GE(started, morning);
    EXPECT_LT(started, morning + seconds { 3 });
    EXPECT_EQ(Slot0(fresh, "eggID"), -1) << "no egg chosen yet";

    // The tab pulled: the intro readies the buttons and the view zooms in on the device.
    const nlohmann::json powered = run.Json("saves/02-egg-select.json");
    EXPECT_TRUE(Has(JsonAt(powered, "_playerProgressData/_progressFlags"), READY_FOR_DEVICE_BUTTONS));
    EXPECT_EQ(Slot0(powered, "isInitialized"), false);
    auto device = run.Png("shots/01-device.png");
    auto zoomed = run.Png("shots/02-powered-on.png");
    ASSERT_TRUE(device && zoomed);
    const double far = DeviceShare(*device);
    const double near = DeviceShare(*zoomed);
    EXPECT_LT(far, 0.1) << "a new player sees the device from afar";
    EXPECT_GT(near, 4 * far) << "the pulled tab zooms the view in on the device";

    const nlohmann::json hatched = run.Json("saves/03-hatched.json");
    EXPECT_EQ(Slot0(hatched, "isHatched"), true);
    EXPECT_EQ(Slot0(hatched, "eggID"), 0) << "the plain egg";
    EXPECT_EQ(Slot0(hatched, "creatureID"), 0) << "a plain egg hatched by day holds the default species";
    EXPECT_TRUE(Has(JsonAt(hatched, "_playerProgressData/_progressFlags"), HATCHED_A_ZOF));
    EXPECT_EQ(GoalValue(hatched, ZOFS_HATCHED_TOTAL), 1) << "the hatch reaches the goal list's first target";

    // To bed in the evening, tired after the day; the sleep icon's screen is recorded as visited.
    const nlohmann::json asleep = run.Json("saves/04-asleep.json");
    EXPECT_EQ(Slot0(asleep, "currentActivity"), SLEEPING);
    EXPECT_TRUE(Has(JsonAt(asleep, "_playerProgressData/_screensVisited"), SLEEP_SCREEN));
    const engine::Instant bedtime = Slot0Date(asleep, "_fatigue/_recordedDate");
    EXPECT_GE(bedtime, morning + hours { 13 });
    EXPECT_LT(bedtime, morning + hours { 13 } + seconds { 30 });
    const double tired = Slot0(asleep, "_fatigue/_recordedValue").get<double>();
    EXPECT_GT(tired, 0.5);

    // Woken after the night: awake and rested.
    const nlohmann::json awake = run.Json("saves/05-awake.json");
    EXPECT_EQ(Slot0(awake, "currentActivity"), 0);
    const engine::Instant woken = Slot0Date(awake, "_fatigue/_recordedDate");
    EXPECT_GE(woken - bedtime, hours { 9 });
    EXPECT_LT(woken - bedtime, hours { 9 } + seconds { 10 });
    EXPECT_LT(Slot0(awake, "_fatigue/_recordedValue").get<double>(), tired);

    // 30 hours with the game closed: the creature is alive (it survives far longer unvisited), the
    // visit is recorded at the return, and its time unvisited counts from there.
    const nlohmann::json back = run.Json("saves/06-back.json");
    EXPECT_EQ(Slot0(back, "failState"), 0);
    EXPECT_EQ(Slot0(back, "isHatched"), true);
    const auto away = Slot0Date(back, "_lastVisitDate") - Slot0Date(awake, "_lastVisitDate");
    EXPECT_GE(away, hours { 30 });
    EXPECT_LT(away, hours { 30 } + seconds { 10 });
    EXPECT_EQ(Slot0Date(back, "_failDate") - Slot0Date(back, "_lastVisitDate"),
        Slot0Date(awake, "_failDate") - Slot0Date(awake, "_lastVisitDate"));

    // The sleeping creature and the one found again, each within a few pixels of its reference; back
    // in the game, the goal list's first row is struck through and the second shown under it.
    run.ExpectMatchesReference("shots/03-asleep.png", "first_day_asleep", 0.002);
    run.ExpectMatchesReference("shots/04-back.png", "first_day_back", 0.002);
}

// The same creature left alone for eleven days after its first day dies; a press photographs and
// buries it, the history keeps it with its photo, and the slot is freed.
TEST(FirstDayScriptTest, ACreatureLeftAloneDiesIsPhotographedAndBuriedAndItsSlotIsFreed)
{
    ScriptRun day = ScriptRun::Play("first-day.script");
    ASSERT_EQ(day.ExitCode(), 0) << day.Output();
    const nlohmann::json lived = day.Json("saves/06-back.json");
    ScriptRun::Options options;
    options.dataFolder = day.DataFolder();
    ScriptRun run = ScriptRun::Play("first-day-alone.script", options);
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    run.ExpectMatchesReference("shots/05-dead.png", "first_day_dead", 0.002);
    const nlohmann::json dead = run.Json("saves/07-dead.json");
    // The script comes back at 12:00 in Berlin on the 15th, after the last day the creature could wait.
    ASSERT_LT(Slot0Date(lived, "_failDate"), sys_days { 2026y / March / 15 } + hours { 11 });
    EXPECT_EQ(Slot0(dead, "failState"), DEAD);
    EXPECT_EQ(Slot0(dead, "isHatched"), true);
    EXPECT_EQ(JsonAt(dead, "_creatureHistoryData/_totalCount"), 0);

    const nlohmann::json buried = run.Json("saves/08-buried.json");
    EXPECT_EQ(Slot0(buried, "isInitialized"), false);
    EXPECT_EQ(Slot0(buried, "eggID"), -1);
    EXPECT_EQ(Slot0(buried, "failState"), 0);
    EXPECT_EQ(JsonAt(buried, "_currentDevicesData/_devices/0/deviceSkinID"), "none") << "the empty device stands in the slot";
    EXPECT_EQ(JsonAt(buried, "_creatureHistoryData/_totalCount"), 1);
    const nlohmann::json& history = JsonAt(buried, "_creatureHistoryData/_creatures/0");
    EXPECT_EQ(JsonAt(history, "_creatureID"), Slot0(lived, "creatureID"));
    EXPECT_EQ(JsonAt(history, "_dateHatched"), Slot0(lived, "_hatchDate"));
    ASSERT_TRUE(JsonAt(history, "_photoPath").is_string());
    // Named by its file's name, so that the record still finds it when the data folder moves.
    const std::filesystem::path photo = JsonAt(history, "_photoPath").get<std::string>();
    EXPECT_EQ(photo, photo.filename()) << "the photo is named by its name in the data folder";
    auto picture = run.Png(day.DataFolder() / photo);
    ASSERT_TRUE(picture) << photo;
    EXPECT_GT(picture->width(), 0);
}
