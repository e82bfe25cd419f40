/*
 * Hatches an egg through a placeholder screen by sending scripted key presses to two devices that
 * hold the same plain egg. The slots are filled and saved before the scene is built, because the
 * first frame chooses each device's screen from them. Presses then run through whole frames, and
 * the test compares the focused device, which must hatch once, with its neighbour, which must stay
 * an egg.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/input/ScriptedInputBackend.h"

namespace {

class PlaceholderHatchTest : public ScreenSceneTest {
protected:
    static const CreatureDataContainer& CreatureOf(const Device& device) { return device.Data()->CreatureRecord(); }

    DeviceManager* manager = nullptr;
};

} // namespace

TEST_F(PlaceholderHatchTest, ThirtyThreePressesHatchTheFocusedDevicesEggOnceAndTheOtherCountsNothing)
{
    UnlockSlots(2);
    for (int i = 0; i < 2; ++i) {
        Slot(i).deviceSkinID = DeviceDatabase::DeviceDefault;
        CreatureDataContainer(Slot(i).creatureData).Init(EggID::Plain);
    }
    PlayerData::Save();
    manager = &MakeScreenScene({ { "_starScreen", TemplatePathOf(Screens::Stars) }, { "_homeEggScreen", "" }, { "_homeScreen", "" } });
    Frame();
    Device& focused = *manager->GetDevice(0);
    Device& other = *manager->GetDevice(1);
    ASSERT_EQ(LabelOf(Shown(focused)), "placeholder Home_Egg");
    ASSERT_EQ(LabelOf(Shown(other)), "placeholder Home_Egg");
    ASSERT_NE(dynamic_cast<PlaceholderScreen*>(Shown(focused))->Hatcher(), nullptr);

    auto& keys = engine::input::ScriptedInputBackend::Install();
    // A press spans two frames, one with the key down and one with it up. Without the release
    // frame the next KeyDown would look like a held key and not like a new press.
    auto press = [&] {
        keys.KeyDown(engine::input::KeyCode::UpArrow);
        Frame();
        keys.KeyUp(engine::input::KeyCode::UpArrow);
        Frame();
    };
    // Stops one press short of the threshold, so the single press after the checks has to be the
    // one that hatches.
    for (int i = 0; i < AbstractEggHatcher::PRESSES_TO_HATCH - 1; ++i)
        press();
    EXPECT_FALSE(CreatureOf(focused).HasHatched()) << "one press short still an egg";
    EXPECT_EQ(LabelOf(Shown(focused)), "placeholder Home_Egg");

    press();
    ASSERT_TRUE(CreatureOf(focused).HasHatched());
    // Kept so that the later presses can be shown not to hatch again: a second hatch could pick
    // the other species.
    const CreatureID species = CreatureOf(focused).CreatureID();
    EXPECT_TRUE(species == CreatureID::Default || species == CreatureID::Shadow) << EnumName(species);
    // Home now shows the creature, with no hatcher left running.
    EXPECT_EQ(LabelOf(Shown(focused)), "placeholder Home_Default");
    EXPECT_EQ(dynamic_cast<PlaceholderScreen*>(Shown(focused))->Hatcher(), nullptr);

    for (int i = 0; i < 5; ++i)
        press();
    EXPECT_EQ(CreatureOf(focused).CreatureID(), species);
    EXPECT_EQ(LabelOf(Shown(focused)), "placeholder Home_Default");

    // The unfocused device read none of the presses.
    EXPECT_FALSE(CreatureOf(other).HasHatched());
    EXPECT_EQ(LabelOf(Shown(other)), "placeholder Home_Egg");
}
