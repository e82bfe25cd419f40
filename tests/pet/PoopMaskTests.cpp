/*
 * Checks how a device's poop mask is loaded, painted, stored and judged. A test writes mask text
 * into the prefs, starts the scene so that the device's pooper reads it, then rubs, clears or
 * soils the mask and steps frames until the delayed store has been written. In the red channel 255
 * is clean and lower values are dirtier. The later tests cover big poops and the egg that is
 * granted when enough devices are mostly covered.
 */
#include "tests/pet/DeviceSceneTest.h"

#include "data/progression/ItemReceipt.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "foundation/messaging/Messenger.h"
#include "pet/poop/PoopData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>

namespace {

constexpr int SIZE = PoopData::MASK_SIZE;

// The stored text of a mask whose red value at (x, y), y counted from the bottom row, is value(x, y).
template<typename Value> std::string StoredMask(Value value)
{
    std::string json = "{\"rBytes\":[";
    // Rows are the outer loop, so the value for (x, y) lands at index y * SIZE + x, the same
    // formula the tests use on stored values.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            json += (x == 0 && y == 0 ? "" : ",") + std::to_string(value(x, y));
    return json + "]}";
}

// 0 makes a fully covered mask, 255 a clean one.
std::string UniformMask(int red)
{
    return StoredMask([red](int, int) { return red; });
}

class PoopMaskTest : public DeviceSceneTest {
protected:
    // Writes straight to the prefs, so it has to come before StartScene for the pooper to load it.
    void StoreMask(int slot, const std::string& json) { prefs().SetString(PoopData::GetPrefsKey(slot), json); }

    DevicePooper& PooperOf(int slot) { return *manager->GetDevice(slot)->Pooper(); }

    // Sets the manager that PooperOf relies on, so it must run before any pooper is asked for.
    void StartScene()
    {
        manager = &MakeScene();
        Frame();
    }

    // The red values as stored now, in stored order.
    std::vector<int> Stored(int slot)
    {
        // A missing key gives an empty list. Text without the expected member makes the parse
        // throw, which fails the test.
        const std::optional<std::string> text = prefs().GetString(PoopData::GetPrefsKey(slot));
        if (!text)
            return {};
        return nlohmann::json::parse(*text).at("rBytes").get<std::vector<int>>();
    }

    static int RedAt(const DevicePooper& pooper, int x, int y) { return pooper.PoopTexture()->GetPixel(x, y).r; }

    // Looks at red alone, the channel that is stored and painted.
    static bool IsClean(const DevicePooper& pooper)
    {
        for (const engine::Color32& pixel : pooper.PoopTexture()->GetPixels32())
            if (pixel.r != 255)
                return false;
        return true;
    }

    DeviceManager* manager = nullptr;
};

} // namespace

TEST_F(PoopMaskTest, TheKeyIsThePrefixAndTheSlotIndex)
{
    EXPECT_EQ(PoopData::GetPrefsKey(3), "zofzof_poopdata_3");
    EXPECT_EQ(PoopData::GetPrefsKey(0), "zofzof_poopdata_0");
    EXPECT_EQ(PoopData::GetPrefsKey(9), "zofzof_poopdata_9");
}

// Stored values run row after row from the bottom row up, left to right within a row.
TEST_F(PoopMaskTest, AStoredMaskIsReadBottomRowFirst)
{
    // Uneven steps in x and y make a flipped or transposed read visible: (31, 0) gives 217 % 200 =
    // 17, while (0, 31) gives 93.
    auto pattern = [](int x, int y) { return (x * 7 + y * 3) % 200; };
    StoreMask(3, StoredMask(pattern));
    StartScene();
    const DevicePooper& pooper = PooperOf(3);
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 31, 0 }, { 0, 31 }, { 5, 20 }, { 31, 31 } }) {
        EXPECT_EQ(RedAt(pooper, x, y), pattern(x, y)) << x << ", " << y;
        // Only red comes from the stored text; the other channels are filled with 255.
        EXPECT_EQ(pooper.PoopTexture()->GetPixel(x, y), (engine::Color32 { static_cast<std::uint8_t>(pattern(x, y)), 255, 255, 255 }));
    }
}

TEST_F(PoopMaskTest, AMaskCleanedInItsBottomLeftCornerIsStoredWithTheCleanValuesFirst)
{
    StoreMask(5, UniformMask(0));
    StartScene();
    // 0.125 * 32 = 4, so the brush is centred on column 4, row 4.
    PooperOf(5).PaintAt(0.125f, 0.125f);
    // Longer than the store delay of one second, which is 30 frames.
    Frames(40);
    const std::vector<int> stored = Stored(5);
    ASSERT_EQ(stored.size(), 1024u);
    EXPECT_EQ(stored[4 * SIZE + 4], 255) << "the brush's middle, four rows from the bottom";
    // Row 27 mirrors row 4 (31 - 4), so a mask stored upside down would show its clean patch here.
    // The next check does the same for columns.
    EXPECT_EQ(stored[27 * SIZE + 4], 0) << "four rows from the top is untouched";
    EXPECT_EQ(stored[4 * SIZE + 27], 0);
    const std::string text = *prefs().GetString(PoopData::GetPrefsKey(5));
    EXPECT_EQ(text.rfind("{\"rBytes\":[", 0), 0u) << "compact, with its one member";
    EXPECT_EQ(text.find(' '), std::string::npos);
}

namespace {

struct UnreadableMask {
    const char* name;
    std::string json;
};

// GoogleTest prints parameters through this, so a failure shows the short name and not thousands
// of characters of mask text.
void PrintTo(const UnreadableMask& mask, std::ostream* out) { *out << mask.name; }

class PoopMaskUnreadableTest : public PoopMaskTest, public ::testing::WithParamInterface<UnreadableMask> { };

} // namespace

// Whatever lies under the key, a device that cannot read it starts clean and leaves the key alone.
TEST_P(PoopMaskUnreadableTest, CountsAsAbsent)
{
    StoreMask(0, GetParam().json);
    engine::LogCapture log;
    StartScene();
    EXPECT_TRUE(IsClean(PooperOf(0)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[PoopData]"));
    // Two seconds, well past the store delay: had the failed load counted as a change, the key
    // would have been overwritten by now.
    Frames(60);
    EXPECT_EQ(prefs().GetString(PoopData::GetPrefsKey(0)), GetParam().json);
}

// TooLong cuts the closing two characters and appends two values, making 1026.
// AStringAmongTheNumbers skips the 11 character opening and the first 0, then puts a quoted "0" in
// its place, so the count is still 1024 and only the type of one entry is wrong.
INSTANTIATE_TEST_SUITE_P(PoopMask, PoopMaskUnreadableTest,
    ::testing::Values(UnreadableMask { "NotJson", "poop" }, UnreadableMask { "Truncated", UniformMask(0).substr(0, 500) },
        UnreadableMask { "Empty", "" }, UnreadableMask { "AList", "[0, 0, 0]" }, UnreadableMask { "TooShort", "{\"rBytes\":[0,0,0]}" },
        UnreadableMask { "TooLong", UniformMask(0).substr(0, UniformMask(0).size() - 2) + ",0,0]}" },
        UnreadableMask { "NoMember", "{\"gBytes\":[]}" }, UnreadableMask { "NotAList", "{\"rBytes\":\"0000\"}" },
        UnreadableMask { "AStringAmongTheNumbers", "{\"rBytes\":[\"0\"" + UniformMask(0).substr(12) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoopMaskTest, StoredValuesOutsideTheByteRangeAreClamped)
{
    // The return type is spelled out because the branches mix int and long long, which a deduced
    // return type would not allow.
    StoreMask(0, StoredMask([](int x, int y) -> long long {
        if (x == 0 && y == 0)
            return -5;
        if (x == 1 && y == 0)
            return 300;
        if (x == 2 && y == 0)
            return 99'999'999'999LL;
        return 100;
    }));
    engine::LogCapture log;
    StartScene();
    const DevicePooper& pooper = PooperOf(0);
    EXPECT_EQ(RedAt(pooper, 0, 0), 0);
    EXPECT_EQ(RedAt(pooper, 1, 0), 255);
    EXPECT_EQ(RedAt(pooper, 2, 0), 255);
    EXPECT_EQ(RedAt(pooper, 3, 0), 100);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "clamped"));
}

// Rubbing is a burst of changes: it reaches the store once, a second of game time after the last.
TEST_F(PoopMaskTest, ARubbingStrokeIsStoredOnceASecondAfterItsLastTouch)
{
    StoreMask(0, UniformMask(0));
    StartScene();
    DevicePooper& pooper = PooperOf(0);
    engine::LogCapture log;
    // Counts writes by their log line, since the stored text alone cannot tell one write from
    // several equal ones.
    auto stores = [&log] {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries())
            count += entry.message.rfind("[PoopData] Saving", 0) == 0 ? 1 : 0;
        return count;
    };
    // A stroke across the middle row, one touch a frame for two thirds of a second.
    for (int frame = 0; frame < 20; ++frame) {
        // Runs from u = 0.05 to 0.905, or columns 1.6 to about 29, moving 1.44 columns a frame so
        // that neighbouring touches overlap.
        pooper.PaintAt(0.05f + 0.045f * frame, 0.5f);
        Frame();
    }
    EXPECT_EQ(stores(), 0);
    // A second is 30 frames; the frame of the last touch counts towards it.
    Frames(27);
    EXPECT_EQ(stores(), 0) << "written before a second had passed since the last touch";
    // The last touch's frame, the 27 before and these 4 make 32, just past the 30 of a full
    // second.
    Frames(4);
    EXPECT_EQ(stores(), 1);
    // Two more seconds without a touch must not write again.
    Frames(60);
    EXPECT_EQ(stores(), 1);

    // The stroke cleaned the middle rows along its way and nothing far from it.
    const std::vector<int> stored = Stored(0);
    ASSERT_EQ(stored.size(), 1024u);
    // Stays a little inside both ends of the stroke, where the brush has fully passed.
    for (int x = 4; x < 28; ++x)
        EXPECT_EQ(stored[16 * SIZE + x], 255) << x;
    EXPECT_EQ(stored[2 * SIZE + 16], 0);
    EXPECT_EQ(stored[29 * SIZE + 16], 0);
    // The stored row must agree with the live texture, including the columns at the stroke's ends.
    for (int x = 0; x < SIZE; ++x)
        EXPECT_EQ(RedAt(pooper, x, 16), stored[16 * SIZE + x]);
}

TEST_F(PoopMaskTest, AMaskThatNeverChangesIsNeverStored)
{
    StartScene();
    PooperOf(2).PaintAt(0.5f, 0.5f); // already clean: nothing changes
    Frames(90);
    // Goes through all slots, not just the painted one, as merely starting with a clean mask must
    // not create a key either.
    for (int slot = 0; slot < DeviceManager::MAX_DEVICE_COUNT; ++slot)
        EXPECT_FALSE(prefs().HasKey(PoopData::GetPrefsKey(slot))) << slot;
}

// The body reports where the pointer rests; a point worked out on a device scaled to nothing is not
// a number and must not touch the mask.
TEST_F(PoopMaskTest, RubbingOutsideTheMaskOrAtNoNumberChangesNothing)
{
    StoreMask(0, UniformMask(40));
    StartScene();
    DevicePooper& pooper = PooperOf(0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad coordinate is enough for a touch to be dropped, so each pair keeps the other at a
    // valid 0.5 wherever the bad value sits.
    for (const auto& [u, v] : { std::pair { nan, 0.5f }, { 0.5f, nan }, { inf, 0.5f }, { 0.5f, -inf }, { 2.f, 0.5f }, { 0.5f, -1.f } })
        pooper.PaintAt(u, v);
    // All pixels started at 40, so any that had been cleaned would raise the mean.
    EXPECT_EQ(pooper.MeanRed(), 40.f);
    EXPECT_FALSE(pooper.IsSavePending());

    // Half the brush over the left edge cleans the half that lies on the mask.
    pooper.PaintAt(0.f, 0.5f);
    // The brush is centred on the left edge: column 1 is within its reach, column 10 is not.
    EXPECT_EQ(RedAt(pooper, 1, 16), 255);
    EXPECT_EQ(RedAt(pooper, 10, 16), 40);
    EXPECT_TRUE(pooper.IsSavePending());
}

// A rub in the last second before the scene goes (leaving the main scene, quitting) is not lost.
TEST_F(PoopMaskTest, APendingStoreIsWrittenWhenTheDeviceGoes)
{
    StoreMask(4, UniformMask(0));
    StartScene();
    PooperOf(4).PaintAt(0.5f, 0.5f);
    Frames(5);
    // Proves that the store is still pending. Without this the last check could pass on an
    // ordinary delayed write.
    ASSERT_EQ(Stored(4)[16 * SIZE + 16], 0);
    engine::Destroy(*engine::GameObject::Find("DeviceManager"));
    Frame();
    EXPECT_EQ(Stored(4)[16 * SIZE + 16], 255);
}

TEST_F(PoopMaskTest, ClearingMakesTheWholeMaskCleanAndStoresIt)
{
    StoreMask(1, UniformMask(10));
    StartScene();
    PooperOf(1).ClearPoopMap();
    EXPECT_TRUE(IsClean(PooperOf(1)));
    // The clear goes through the same delayed store as rubbing, so it gets more than a second.
    Frames(35);
    EXPECT_EQ(Stored(1), std::vector<int>(1024, 255));
}

TEST_F(PoopMaskTest, AResetDeletesTheMasksOfEverySlotIndex)
{
    for (int slot : { 0, 3, 9, 99 })
        StoreMask(slot, UniformMask(0));
    // Slot 100 lies just past the range that a reset covers, which ends at 99, so its mask has to
    // survive.
    StoreMask(100, UniformMask(0));
    prefs().SetString("zofzof_playerdata_backup", "kept");
    const int writes = prefs().SaveCount();
    PoopData::Reset();
    for (int slot : { 0, 3, 9, 99 })
        EXPECT_FALSE(prefs().HasKey(PoopData::GetPrefsKey(slot))) << slot;
    EXPECT_TRUE(prefs().HasKey(PoopData::GetPrefsKey(100)));
    EXPECT_TRUE(prefs().HasKey("zofzof_playerdata_backup"));
    // The save count rises by one for the whole reset, not once per deleted key.
    EXPECT_EQ(prefs().SaveCount(), writes + 1);
}

TEST_F(PoopMaskTest, ABigPoopDarkensTheMaskWithANewShapeEachTimeAndJiggles)
{
    // A fixed seed makes the run of shapes repeatable, so the check that all of them turn up
    // within 40 poops cannot fail by chance.
    engine::RunContext::Current().UseRandom(std::make_unique<engine::Random>(77));
    StartScene();
    DevicePooper& pooper = PooperOf(0);
    // With a single shape, the rule that no shape follows itself could not hold.
    ASSERT_GE(DevicePooper::BigTextures().size(), 2u);
    int bigPoops = 0;
    int changes = 0;
    pooper.OnBigPoopEvent.Join(engine::Handler<>::Bound(*manager, [&bigPoops] { ++bigPoops; }));
    pooper.OnValuesChangedEvent.Join(engine::Handler<>::Bound(*manager, [&changes] { ++changes; }));

    std::set<int> used;
    int previous = pooper.PreviousBigPoopVariant();
    for (int poop = 0; poop < 40; ++poop) {
        const float before = pooper.MeanRed();
        pooper.PoopBig();
        EXPECT_NE(pooper.PreviousBigPoopVariant(), previous) << "poop " << poop;
        EXPECT_LE(pooper.MeanRed(), before);
        previous = pooper.PreviousBigPoopVariant();
        used.insert(previous);
        // Starts each round from a clean mask, so darkening does not pile up over the 40 poops.
        pooper.ClearPoopMap();
    }
    EXPECT_EQ(used.size(), DevicePooper::BigTextures().size()) << "every shape comes up";
    EXPECT_EQ(bigPoops, 40);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "poop"), 40);

    // The loop left the mask clean, so one poop must now bring the mean below 255.
    pooper.PoopBig();
    EXPECT_LT(pooper.MeanRed(), 255.f);
    EXPECT_LT(pooper.PoopThresshold(), DevicePooper::POOP_THRESSHOLD_TARGET);
    // The poops and clears above also raised this counter; from here on it counts only the jiggle.
    changes = 0;
    Frames(40);
    // The threshold drops below its target with the poop and is back on it within 40 frames.
    EXPECT_FLOAT_EQ(pooper.PoopThresshold(), DevicePooper::POOP_THRESSHOLD_TARGET);
    EXPECT_GT(changes, 30) << "the model and the screen hear of every step of the jiggle";
}

namespace {

// An empty string in masks means nothing is stored for that slot, so its device starts clean.
struct EggCase {
    const char* name;
    std::vector<std::string> masks; // stored masks of slots 0, 1, ...
    bool grants;
};

void PrintTo(const EggCase& eggCase, std::ostream* out) { *out << eggCase.name; }

class PoopEggTest : public PoopMaskTest, public ::testing::WithParamInterface<EggCase> { };

// 1023 values of 128 and one 0: a mean of 127.875.
std::string JustBelowHalf()
{
    return StoredMask([](int x, int y) { return x == 0 && y == 0 ? 0 : 128; });
}

} // namespace

TEST_P(PoopEggTest, ThreeMostlyCoveredDevicesGrantThePoopEggOnce)
{
    for (std::size_t slot = 0; slot < GetParam().masks.size(); ++slot)
        if (!GetParam().masks[slot].empty())
            StoreMask(static_cast<int>(slot), GetParam().masks[slot]);
    int shown = 0;
    Messenger::UI_ShowItemInHUD.Join(engine::Handler<const ItemReceipt&>([&shown](const ItemReceipt& receipt) {
        EXPECT_EQ(receipt.ItemType(), ItemReceipt::Type::Egg);
        ++shown;
    }));
    StartScene();
    // Loading covered masks must not grant the egg by itself; it takes a big poop to start the
    // check.
    ASSERT_FALSE(PlayerData::Data().IsEggUnlocked(EggID::Poop));
    // Two big poops close together run two checks at once.
    PooperOf(0).PoopBig();
    // A single frame apart, so the second check starts while the first may still be under way.
    Frame();
    PooperOf(1).PoopBig();
    Frames(30);
    EXPECT_EQ(PlayerData::Data().IsEggUnlocked(EggID::Poop), GetParam().grants);
    // Two checks may both find enough covered devices, yet the egg is shown once.
    EXPECT_EQ(shown, GetParam().grants ? 1 : 0);
    EXPECT_EQ(Saved().IsEggUnlocked(EggID::Poop), GetParam().grants) << "the unlock is saved";
}

// A device counts only when its mean is strictly below 128, and three are needed. In the last case
// slots 0 and 1 begin clean and 2 to 6 have no mask, so the three covered ones are slots 7 to 9.
INSTANTIATE_TEST_SUITE_P(PoopMask, PoopEggTest,
    ::testing::Values(EggCase { "TwoPoopyDevices", { UniformMask(0), UniformMask(0) }, false },
        EggCase { "ThreePoopyDevices", { UniformMask(0), UniformMask(0), UniformMask(0) }, true },
        EggCase { "AMeanOfExactly128IsNotPoopy", { UniformMask(0), UniformMask(0), UniformMask(128) }, false },
        EggCase { "AMeanJustBelow128IsPoopy", { UniformMask(0), UniformMask(0), JustBelowHalf() }, true },
        EggCase { "HiddenSlotsCount",
            { UniformMask(255), UniformMask(255), "", "", "", "", "", UniformMask(0), UniformMask(0), UniformMask(0) }, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoopMaskTest, OnceThePoopEggIsUnlockedNoCheckRuns)
{
    PlayerData::Data().UnlockEgg(EggID::Poop);
    // The same three covered masks that grant the egg in the ThreePoopyDevices case, so only the
    // earlier unlock can keep the check from running.
    for (int slot = 0; slot < 3; ++slot)
        StoreMask(slot, UniformMask(0));
    StartScene();
    engine::LogCapture log;
    PooperOf(0).PoopBig();
    Frames(20);
    // A check writes its results to the log, so the absence of that line shows that none ran.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Results:"));
}
