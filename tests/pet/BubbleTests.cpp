/*
 * Follows bubbles through their life on a device: restored from the save, added by a wash, popped
 * by touch and written back. Tests fill slot 0 first and then start the scene, since the saved
 * list is read when the scene comes up. From there they drive the bubbler frame by frame and
 * compare its live list, the recorded sounds and the stored data. The fixture's device pointer is
 * set by starting the scene, so the helpers that use it work only afterwards.
 */
#include "tests/pet/DeviceSceneTest.h"

#include "engine/core/Log.h"
#include "engine/ui/events/PointerEventData.h"
#include "foundation/extensions/Layers.h"
#include "pet/poop/DeviceBubblerBubble.h"
#include "pet/poop/PoopShaders.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Bubble = DeviceDataContainer::Bubble;

class BubbleTest : public DeviceSceneTest {
protected:
    // Slot 0's saved bubbles, before the scene.
    static void SaveBubbles(const std::vector<Bubble>& bubbles)
    {
        Slot(0).bubbleData.SetData(bubbles);
        PlayerData::Save();
    }

    // Gives every bubble its own position and size so that a test can tell which ones survived.
    // Bubble 2 sits at (0.1, 0.9) with size 0.62. Positions stay within 0 to 1 for up to 21
    // bubbles.
    static std::vector<Bubble> SomeBubbles(int count)
    {
        std::vector<Bubble> bubbles;
        for (int i = 0; i < count; ++i)
            bubbles.emplace_back(glm::vec2(0.05f * i, 1.f - 0.05f * i), 0.6f + 0.01f * i);
        return bubbles;
    }

    // The scene with a model on the focused device; its saved bubbles come back a frame later.
    void StartScene()
    {
        manager = &MakeScene();
        device = manager->CurrentDevice();
        ShowModel("Model");
        Frames(2);
    }

    void ShowModel(const std::string& name)
    {
        engine::GameObject& model = engine::GameObject::Create(name);
        // Needs the device, so StartScene looks that up first. Calling this again with another
        // name replaces the model while the scene runs.
        ViewOf(*device).SetView(&model.AddComponent<DeviceView>(), nullptr);
    }

    DeviceBubbler& Bubbler() { return *device->Bubbler(); }
    // Counts over the whole test, so a test that wants only the sounds of a wash relies on
    // restored bubbles being silent.
    int FormSounds() const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), "bubble_form")); }
    std::vector<Bubble> SavedBubbles() { return Saved().CurrentDevicesData().GetSlot(0).bubbleData.GetData(); }

    DeviceManager* manager = nullptr;
    Device* device = nullptr;
};

// One wash: how many bubbles are there before it, how long a frame lasts, and the range the number
// of added bubbles must fall in. Equal bounds ask for an exact number.
struct WashCase {
    const char* name;
    int onTheDevice;
    float frameTime;
    int fewestAdded;
    int mostAdded;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const WashCase& wash, std::ostream* out) { *out << wash.name; }

class BubbleWashTest : public BubbleTest, public ::testing::WithParamInterface<WashCase> { };

} // namespace

// A wash makes up to 15 bubbles, at most one a frame, and never more than 15 on the device.
TEST_P(BubbleWashTest, NeverLeavesMoreThanFifteenBubbles)
{
    const WashCase& wash = GetParam();
    SaveBubbles(SomeBubbles(wash.onTheDevice));
    StartScene();
    ASSERT_EQ(Bubbler().BubbleCount(), wash.onTheDevice);
    EXPECT_EQ(FormSounds(), 0) << "restored bubbles do not form again";

    Bubbler().CreateBubbles(1.5f);
    int most = Bubbler().BubbleCount();
    // Runs slightly past the 1.5 given to the wash so that it can finish. At a quarter second a
    // frame this makes 7 steps, from 0 to 1.5, which is where the upper bound of 7 for slow frames
    // comes from.
    for (float t = 0; t < 1.6f; t += wash.frameTime) {
        Frame(wash.frameTime);
        // Tracked after every frame, because a count that went over the limit and dropped back
        // would not show at the end.
        most = std::max(most, Bubbler().BubbleCount());
    }
    // Nothing pops in this test, so the growth of the list equals the number of bubbles formed.
    const int added = Bubbler().BubbleCount() - wash.onTheDevice;
    EXPECT_LE(most, DeviceBubbler::MAX_BUBBLES);
    EXPECT_GE(added, wash.fewestAdded);
    EXPECT_LE(added, wash.mostAdded);
    EXPECT_EQ(FormSounds(), added) << "each new bubble forms with its sound";

    // The list reaches the save a second after the wash.
    Frames(35);
    EXPECT_EQ(static_cast<int>(SavedBubbles().size()), Bubbler().BubbleCount());
    for (const DeviceBubblerBubble* bubble : Bubbler().Bubbles()) {
        EXPECT_GE(bubble->Size(), DeviceBubbler::MIN_BUBBLE_SIZE);
        EXPECT_LE(bubble->Size(), DeviceBubbler::MAX_BUBBLE_SIZE);
    }
}

// At normal speed the wash fills whatever room is left: 15 - 0, 15 - 10 and 15 - 15. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Bubble, BubbleWashTest,
    ::testing::Values(WashCase { "ACleanDevice", 0, 1 / 30.f, 15, 15 }, WashCase { "TenBubblesAlready", 10, 1 / 30.f, 5, 5 },
        WashCase { "AFullDevice", 15, 1 / 30.f, 0, 0 },
        // A quarter of a second a frame: some of the fifteen are skipped, never two in one frame.
        WashCase { "SlowFrames", 0, 0.25f, 1, 7 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BubbleTest, PoppingDuringAWashLeavesRoomForAnotherBubbleOfIt)
{
    SaveBubbles(SomeBubbles(14));
    StartScene();
    Bubbler().CreateBubbles(1.5f);
    int frames = 0;
    // The limit of 60 frames keeps a wash that never adds a bubble from hanging the test; the
    // assertion after the loop then reports it.
    while (Bubbler().BubbleCount() < 15 && frames++ < 60)
        Frame();
    ASSERT_EQ(Bubbler().BubbleCount(), 15);
    Bubbler().Bubbles().front()->OnTouched();
    // The count drops within the touch itself, without waiting for a frame, which is what frees
    // the place for the running wash.
    EXPECT_EQ(Bubbler().BubbleCount(), 14);
    Frames(60);
    EXPECT_EQ(Bubbler().BubbleCount(), 15);
    // One sound for the bubble that filled the device and one for its replacement after the pop.
    EXPECT_EQ(FormSounds(), 2);
}

// Popping many bubbles in a row writes the slot's list once, a second after the last pop.
TEST_F(BubbleTest, APoppedBubbleGoesAndTheListIsStoredASecondAfterTheLastPop)
{
    SaveBubbles(SomeBubbles(5));
    StartScene();
    // A copy, so the indexes below keep naming the same bubbles while the bubbler's own list
    // shrinks.
    std::vector<DeviceBubblerBubble*> bubbles = Bubbler().Bubbles();
    ASSERT_EQ(bubbles.size(), 5u);
    int pops = 0;
    bubbles[0]->OnPopEvent.Join(engine::Handler<DeviceBubblerBubble&>::Bound(*manager, [&pops](DeviceBubblerBubble&) { ++pops; }));
    // The plain pointer would dangle once the bubble is destroyed; this reference can still be
    // asked whether its object exists.
    const engine::Ref<DeviceBubblerBubble> first(bubbles[0]);
    bubbles[0]->OnTouched();
    // The second touch lands while the bubble is already popping and must change nothing: one
    // event, one sound.
    bubbles[0]->OnTouched();
    EXPECT_EQ(pops, 1);
    EXPECT_FALSE(first->Collider()->enabled());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "bubble_pop"), 1);
    Frames(10);
    EXPECT_FALSE(first) << "a popped bubble is destroyed";
    bubbles[3]->OnTouched();
    Frames(10);
    bubbles[1]->OnTouched();
    EXPECT_EQ(Bubbler().BubbleCount(), 2);

    Frames(25);
    // By now 45 frames have passed since the first pop and 35 since the second, but only 25 since
    // the last. A wait that did not restart with each pop would already have stored the list.
    EXPECT_EQ(SavedBubbles().size(), 5u) << "stored before a second had passed since the last pop";
    Frames(8);
    const std::vector<Bubble> saved = SavedBubbles();
    ASSERT_EQ(saved.size(), 2u);
    const std::vector<Bubble> kept = SomeBubbles(5);
    // Bubbles 0, 3 and 1 were popped, so 2 and 4 remain, in their original order and with
    // unchanged values.
    EXPECT_EQ(saved[0].Position(), kept[2].Position());
    EXPECT_FLOAT_EQ(saved[0].Size(), kept[2].Size());
    EXPECT_EQ(saved[1].Position(), kept[4].Position());
}

TEST_F(BubbleTest, BubblesHangUnderTheContainerAndStayWhenTheModelChanges)
{
    SaveBubbles(SomeBubbles(3));
    StartScene();
    ASSERT_EQ(Bubbler().BubbleCount(), 3);
    for (const DeviceBubblerBubble* bubble : Bubbler().Bubbles()) {
        // The parent is the container and not the model's view, so exchanging the model leaves the
        // bubbles in place.
        EXPECT_EQ(bubble->transform().parent(), &device->DeviceContainer()->transform());
        EXPECT_FLOAT_EQ(bubble->transform().localPosition().y, DeviceBubbler::BUBBLE_HEIGHT);
        // Each bubble pops its own copy of the bubble material.
        ASSERT_NE(bubble->Material(), nullptr);
        EXPECT_EQ(bubble->Material()->shaderName(), PoopShaders::BUBBLE);
        ASSERT_NE(bubble->Collider(), nullptr);
        EXPECT_EQ(bubble->gameObject().layer(), static_cast<int>(Layers::Bubble));
    }
    // With a shared material, setting the pop value for one bubble would make all of them fade.
    EXPECT_NE(Bubbler().Bubbles()[0]->Material(), Bubbler().Bubbles()[1]->Material());
    ShowModel("Another Model");
    Frames(3);
    EXPECT_EQ(Bubbler().BubbleCount(), 3);
}

// A save edited by hand cannot bury the device in bubbles or make one that is not a number.
TEST_F(BubbleTest, ARestoredListIsHeldToWhatAWashCouldLeave)
{
    std::vector<Bubble> saved = SomeBubbles(20);
    saved[1] = Bubble(glm::vec2(std::numeric_limits<float>::quiet_NaN(), 0.5f), 0.7f);
    saved[2] = Bubble(glm::vec2(0.5f, 0.5f), 1000.f);
    SaveBubbles(saved);
    // Created before the scene starts, because the warning is logged while the list is being
    // restored.
    engine::LogCapture log;
    StartScene();
    const std::vector<DeviceBubblerBubble*> bubbles = Bubbler().Bubbles();
    ASSERT_EQ(bubbles.size(), 15u);
    for (const DeviceBubblerBubble* bubble : bubbles) {
        // Only x was saved as not a number. The test accepts either dropping or repairing that
        // bubble, as long as fifteen finite ones remain.
        EXPECT_TRUE(std::isfinite(bubble->Position().x));
        EXPECT_LE(bubble->Size(), DeviceBubbler::MAX_BUBBLE_SIZE);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "more than 15 bubbles"));
    EXPECT_EQ(FormSounds(), 0);
}

namespace {

// Describes a pointer reaching the bubble: whether it goes down on it or just enters, and whether
// a press that began elsewhere is still held.
struct TouchCase {
    const char* name;
    bool down;
    bool held;
    bool pops;
};

void PrintTo(const TouchCase& touch, std::ostream* out) { *out << touch.name; }

class BubbleTouchTest : public BubbleTest, public ::testing::WithParamInterface<TouchCase> { };

} // namespace

TEST_P(BubbleTouchTest, APressOrAHeldPointerSlidingOnPopsAHoverDoesNot)
{
    SaveBubbles(SomeBubbles(1));
    StartScene();
    DeviceBubblerBubble& bubble = *Bubbler().Bubbles().front();
    engine::ui::PointerEventData pointer;
    if (GetParam().held)
        pointer.pointerPress = engine::Ref<engine::GameObject>(device->gameObject());
    if (GetParam().down)
        bubble.OnPointerDown(pointer);
    else
        bubble.OnPointerEnter(pointer);
    // Checked without running a frame: the pop has to register inside the pointer call.
    EXPECT_EQ(bubble.IsPopped(), GetParam().pops);
}

INSTANTIATE_TEST_SUITE_P(Bubble, BubbleTouchTest,
    ::testing::Values(TouchCase { "Press", true, false, true }, TouchCase { "HeldPointerSlidesOn", false, true, true },
        TouchCase { "MouseHovers", false, false, false }),
    [](const auto& info) { return std::string(info.param.name); });
