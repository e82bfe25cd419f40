// A new player's first day played through the program (tests/app/scripts/first-day.script), as far
// as the device screens go.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

// The share of the frame in the colour of its top-left corner: the sky behind the devices.
double BackgroundShare(const engine::Image& image)
{
    const auto sky = image.GetPixel(0, image.height() - 1);
    std::size_t count = 0;
    for (const auto& pixel : image.pixels())
        if (std::abs(pixel.r - sky.r) <= 12 && std::abs(pixel.g - sky.g) <= 12 && std::abs(pixel.b - sky.b) <= 12)
            ++count;
    return static_cast<double>(count) / static_cast<double>(image.pixels().size());
}

} // namespace

TEST(FirstDayScriptTest, ANewPlayerPullsTheBatteryTabAndTheDevicePowersOn)
{
    ScriptRun run = ScriptRun::Play("first-day.script");
    ASSERT_EQ(run.ExitCode(), 0) << run.Output();

    const nlohmann::json fresh = run.Json("saves/01-new.json");
    EXPECT_EQ(JsonAt(fresh, "_playData/_sessionCount"), 1);
    // Monday 08:00 in Berlin is 07:00 UTC; the session starts a moment after the launch.
    const engine::Instant started = SavedInstant(JsonAt(fresh, "_playData/_sessionDates/0").get<std::int64_t>());
    const engine::Instant morning = sys_days { 2026y / March / 2 } + hours { 7 };
    EXPECT_GE(started, morning);
    EXPECT_LT(started, morning + seconds { 3 });
    EXPECT_EQ(JsonAt(fresh, "_currentDevicesData/_devices/0/creatureData/eggID"), -1) << "no egg chosen yet";

    auto device = run.Png("shots/01-device.png");
    auto powered = run.Png("shots/02-powered-on.png");
    ASSERT_TRUE(device && powered);
    const double far = 1 - BackgroundShare(*device);
    const double near = 1 - BackgroundShare(*powered);
    EXPECT_LT(far, 0.1) << "a new player sees the device from afar";
    EXPECT_GT(near, 4 * far) << "the pulled tab zooms the view in on the device";
}
