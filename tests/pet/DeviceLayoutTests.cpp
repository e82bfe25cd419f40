/*
 * Checks where the ten devices stand in their row, which way they turn, which of their screens
 * render and how they travel when the row grows. A test sets up the unlocked slots, and the focus
 * where it matters, before MakeScene builds the manager, then reads the result from each device's
 * container transform. Depth and angle follow rng->fraction, so a test sets that value before the
 * layout it checks is worked out. Time passes only through Frame and Frames, which lets the tests
 * stop a move half-way.
 */
#include "tests/pet/DeviceSceneTest.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using DeviceLayoutTest = DeviceSceneTest;

// The signed turn about the vertical axis, in degrees.
float YawDegrees(const glm::quat& rotation) { return glm::degrees(2.f * std::atan2(rotation.y, rotation.w)); }

// visibleX needs one entry for each visible slot and may not be empty, because the places of the
// hidden slots are counted on from its last entry.
struct LayoutCase {
    int visible;
    // x of each visible slot, from slot 0.
    std::vector<float> visibleX;
};

} // namespace

TEST_F(DeviceLayoutTest, VisibleSlotsAreCentredAndTheRestContinueTheRowAtScaleZero)
{
    // Neighbours stand 2.75 apart and the visible row is centred on 0, so the first x is -2.75 *
    // (visible - 1) / 2. For 10 slots that is -2.75 * 4.5 = -12.375.
    const LayoutCase cases[] = {
        { 1, { 0.f } },
        { 2, { -1.375f, 1.375f } },
        { 3, { -2.75f, 0.f, 2.75f } },
        { 10, { -12.375f, -9.625f, -6.875f, -4.125f, -1.375f, 1.375f, 4.125f, 6.875f, 9.625f, 12.375f } },
    };
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE("visible " + std::to_string(layout.visible));
        // Runtime, stored prefs and loaded player data are cleared before UnlockSlots, so that no
        // case starts with the slots of the one before.
        RestartRuntime();
        prefs().DeleteAll();
        PlayerData::Unload();
        UnlockSlots(layout.visible);
        rng->fraction = 0.5f;
        DeviceManager& manager = MakeScene();
        ASSERT_EQ(manager.DeviceCount(), DeviceManager::MAX_DEVICE_COUNT);
        for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i) {
            const Device& device = *manager.GetDevice(i);
            const engine::Transform& container = ContainerOf(device);
            // A hidden slot goes on from the last visible one: with 3 visible, slot 3 stands at
            // 2.75 + 2.75 = 5.5 and slot 9 at 2.75 + 7 * 2.75 = 22.
            const float spacing = i < layout.visible ? layout.visibleX[static_cast<std::size_t>(i)]
                                                     : layout.visibleX.back() + 2.75f * static_cast<float>(i - layout.visible + 1);
            EXPECT_NEAR(container.position().x, spacing, 1e-4f) << "slot " << i;
            EXPECT_EQ(container.localScale(), i < layout.visible ? glm::vec3(1) : glm::vec3(0)) << "slot " << i;
        }
    }
}

TEST_F(DeviceLayoutTest, DepthAndAngleComeFromTheRandomRangesWithTheSideByParity)
{
    struct RandomCase {
        float fraction;
        float depth;
        float angle;
    };
    // The fraction runs linearly through depth -1 to 1 and angle 5 to 10: 0.25 gives -1 + 0.25 * 2
    // = -0.5 and 5 + 0.25 * 5 = 6.25.
    const RandomCase cases[] = { { 0.f, -1.f, 5.f }, { 1.f, 1.f, 10.f }, { 0.25f, -0.5f, 6.25f } };
    DeviceManager& manager = MakeScene();
    for (const RandomCase& random : cases) {
        SCOPED_TRACE("fraction " + std::to_string(random.fraction));
        rng->fraction = random.fraction;
        for (int i : { 0, 1, 4, 7 }) {
            glm::vec3 position;
            glm::quat rotation;
            glm::vec3 scale;
            // The transform is asked for directly, so one scene serves all fractions; each call
            // has to draw from the rng again.
            manager.GetDeviceTransform(i, position, rotation, scale);
            EXPECT_NEAR(position.z, random.depth, 1e-5f);
            EXPECT_NEAR(position.y, 0.f, 1e-6f);
            // Odd slots turn by a positive angle and even ones by a negative: at fraction 0.25
            // slot 1 has +6.25 degrees and slot 4 has -6.25.
            EXPECT_NEAR(YawDegrees(rotation), (i % 2 == 1 ? 1.f : -1.f) * random.angle, 1e-3f) << "slot " << i;
        }
    }
}

TEST_F(DeviceLayoutTest, TheTenDevicesAreNamedAndSetUpOverTheirOwnSlots)
{
    DeviceManager& manager = MakeScene();
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i) {
        Device& device = *manager.GetDevice(i);
        EXPECT_EQ(device.gameObject().Name(), i < 9 ? "Device [0" + std::to_string(i + 1) + "]" : std::string("Device [10]"));
        EXPECT_EQ(device.Index(), i);
        ASSERT_NE(device.Data(), nullptr);
        EXPECT_EQ(device.Data()->DeviceIndex(), i);
        // Addresses are compared, not values: the record has to work on the slot's own data, since
        // changes to a copy would not reach the player data that is saved.
        EXPECT_EQ(&device.Data()->CreatureRecord().Data(), &Slot(i).creatureData);
        // Every element was set up with its own device, not the template.
        EXPECT_EQ(device.Screen()->Device(), &device);
        EXPECT_EQ(device.ViewManager()->Device(), &device);
        EXPECT_EQ(device.CreatureDisplay()->Device(), &device);
        EXPECT_EQ(device.Pooper()->Device(), &device);
        EXPECT_EQ(device.Bubbler()->Device(), &device);
        EXPECT_EQ(device.HistoryCamera()->Device(), &device);
        EXPECT_EQ(device.Camera()->Device(), &device);
        EXPECT_EQ(device.Screen()->transform().position(), glm::vec3(200.f * i, 200.f * i + 200.f, 0));
    }
    EXPECT_FALSE(templateDevice->gameObject().activeSelf());
    EXPECT_EQ(DeviceManager::Instance(), &manager);
}

TEST_F(DeviceLayoutTest, AllScreensRenderForTheFirstSecondThenOnlyTheFocusedOne)
{
    UnlockSlots(3);
    // The focus is set before the scene exists, because the manager takes its starting device from
    // the player data.
    PlayerData::Data().SetFocusedDeviceIndex(1);
    DeviceManager& manager = MakeScene();
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i)
        EXPECT_TRUE(ScreenOf(*manager.GetDevice(i)).IsActive()) << "slot " << i;
    Frames(20, 0.04f); // 0.8 s
    EXPECT_TRUE(ScreenOf(*manager.GetDevice(0)).IsActive());
    // 8 more frames bring the total to 28 * 0.04 = 1.12 s, just beyond the first second.
    Frames(8, 0.04f);
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i)
        EXPECT_EQ(ScreenOf(*manager.GetDevice(i)).IsActive(), i == 1) << "slot " << i;
}

TEST_F(DeviceLayoutTest, AnUnlockedSlotMovesEveryDeviceToItsNewPlaceOverOneSecond)
{
    UnlockSlots(1);
    DeviceManager& manager = MakeScene();
    Frame();
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i)
        EXPECT_FALSE(manager.GetDevice(i)->IsMoving());

    std::vector<glm::vec3> before;
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i)
        before.push_back(ContainerOf(*manager.GetDevice(i)).position());
    UnlockSlots(2);
    rng->fraction = 1.f; // new places: depth +1, angle 10 degrees
    // The tiny frame lets the manager notice the second slot and start the moves with almost no
    // time used, so the 0.5 s frame after it lands at the middle of the one-second move.
    Frame(0.0001f);
    Frame(0.5f);
    EXPECT_EQ(manager.PreviousDeviceCount(), 2);
    const engine::Transform& grown = ContainerOf(*manager.GetDevice(1));
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i)
        EXPECT_TRUE(manager.GetDevice(i)->IsMoving()) << "slot " << i;
    // Half-way through the CubicInOut move.
    EXPECT_NEAR(grown.localScale().x, 0.5f, 1e-3f);
    // The easing passes 0.5 at half time, so slot 0 is midway between 0 and -1.375, at -0.6875.
    EXPECT_NEAR(ContainerOf(*manager.GetDevice(0)).position().x, (before[0].x + -1.375f) * 0.5f, 1e-3f);

    // Another 0.6 s makes 1.1 s in all, enough to end the move.
    Frames(2, 0.3f);
    for (int i = 0; i < DeviceManager::MAX_DEVICE_COUNT; ++i) {
        const Device& device = *manager.GetDevice(i);
        EXPECT_FALSE(device.IsMoving()) << "slot " << i;
        EXPECT_NEAR(ContainerOf(device).position().x, -1.375f + 2.75f * i, 1e-4f);
        EXPECT_NEAR(ContainerOf(device).position().z, 1.f, 1e-4f);
        EXPECT_NEAR(std::abs(YawDegrees(ContainerOf(device).localRotation())), 10.f, 1e-3f);
    }
    EXPECT_EQ(grown.localScale(), glm::vec3(1));
    // Slot 2 is still locked: it has moved along with the row to 4.125 but stays at scale zero.
    EXPECT_EQ(ContainerOf(*manager.GetDevice(2)).localScale(), glm::vec3(0));
}

TEST_F(DeviceLayoutTest, ANewMoveStartsWhereTheContainerStandsNow)
{
    DeviceManager& manager = MakeScene();
    Device& device = *manager.GetDevice(0);
    engine::Transform& container = ContainerOf(device);
    container.SetPosition(glm::vec3(0));
    device.UpdateDeviceTransform(glm::vec3(4, 0, 0), glm::quat(1, 0, 0, 0), glm::vec3(1));
    Frame(0.5f);
    ASSERT_NEAR(container.position().x, 2.f, 1e-4f);
    // This replaces a move that is only half done. Starting from the old target 4 would give 1
    // after another half second, and starting from the first origin 0 would give -1; only a start
    // from 2 gives 0.
    device.UpdateDeviceTransform(glm::vec3(-2, 0, 0), glm::quat(1, 0, 0, 0), glm::vec3(1));
    Frame(0.5f);
    EXPECT_NEAR(container.position().x, 0.f, 1e-4f); // half-way from 2 to -2
    Frame(0.5f);
    EXPECT_NEAR(container.position().x, -2.f, 1e-4f);
    EXPECT_FALSE(device.IsMoving());
}
