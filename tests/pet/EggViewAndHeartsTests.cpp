/*
 * Runs egg views and the creature hearts panel through simulated frames and checks what a player
 * would see and hear. The egg tests build a device scene, put an egg under the current device's
 * screen, start an animation and then step frames before looking at the state machine, the sounds
 * or the waits. The hearts tests build a small canvas by hand, swap in a scripted random source
 * and wire the panel's heart list through a field visitor, so spawn columns and rise times can be
 * checked to the pixel and frame.
 */
#include "tests/pet/DeviceSceneTest.h"

#include "data/catalogues/EggDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/creature/CreatureHeartsPanel.h"
#include "pet/creature/CreatureHeartsPanelHeart.h"
#include "pet/creature/EggView.h"
#include "pet/creature/RegisterCreatureTypes.h"

#include <cmath>
#include <deque>

namespace {

// Egg views made as the egg screens make them, under a device's screen.
class EggViewTest : public DeviceSceneTest {
protected:
    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        // Two slots give the sound test both a shown device (index 0) and another one (index 1).
        UnlockSlots(2);
        manager = &MakeScene();
        Frame();
    }

    // Leaves the egg without a Setup call, so a test decides for itself which device, if any, the
    // egg belongs to.
    EggView& MakeEgg(EggID id, const Device& device)
    {
        const EggProperties* egg = EggDatabase::Instance()->GetEgg(id);
        EXPECT_NE(egg, nullptr);
        EggView* view = EggView::InstantiateTemplate(*egg, device.Screen()->transform());
        EXPECT_NE(view, nullptr);
        return *view;
    }

    DeviceManager* manager = nullptr;
};

} // namespace

TEST_F(EggViewTest, EveryAnimationPlaysItsState)
{
    struct AnimationCase {
        EggView::Animation animation;
        const char* state;
    };
    using enum EggViewAnimation;
    const AnimationCase cases[] = {
        { Idle, "idle" },
        { Crack_1, "idle crack 1" },
        { Crack_2, "idle crack 2" },
        { Crack_3, "idle crack 3" },
        { Break, "idle break" },
        { Dead, "idle dead" },
    };
    EggView& egg = MakeEgg(EggID::Spotted, *manager->CurrentDevice());
    // Asserted rather than expected, because the loop below dereferences the state machine.
    ASSERT_NE(egg.StateMachine(), nullptr);
    ASSERT_NE(egg.ScreenRect(), nullptr);
    for (const AnimationCase& animation : cases) {
        SCOPED_TRACE(animation.state);
        EXPECT_EQ(EggView::GetAnimationName(animation.animation), animation.state);
        egg.PlayAnimation(animation.animation);
        // The state is read only after a frame has run, which gives the state machine an update in
        // which to enter it.
        Frame();
        EXPECT_TRUE(egg.StateMachine()->GetCurrentAnimatorStateInfo(0).IsName(animation.state));
    }
    engine::LogCapture log;
    // 9 matches none of the configured animations, so the name falls back to the idle state and
    // the miss is logged as information, not as an error.
    EXPECT_EQ(EggView::GetAnimationName(static_cast<EggView::Animation>(9)), "idle");
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "[EggView] EggView.Animation.9 has not been configured"));
}

TEST_F(EggViewTest, AnEggIsSilentUntilAScreenUnmutesItAndThenOnlyOnTheShownDevice)
{
    struct SoundCase {
        const char* name;
        int device; // -1: not set up
        bool unmute;
        bool sounds;
    };
    // The egg always hangs under the current device's screen; only the device passed to Setup
    // differs. The last row therefore shows that sound follows the Setup device and not the parent
    // transform.
    const SoundCase cases[] = {
        { "as made", 0, false, false },
        { "unmuted without a device", -1, true, false },
        { "unmuted on the shown device", 0, true, true },
        { "unmuted on another device", 1, true, false },
    };
    for (const SoundCase& sound : cases) {
        SCOPED_TRACE(sound.name);
        EggView& egg = MakeEgg(EggID::Plain, *manager->CurrentDevice());
        EXPECT_TRUE(egg.Muted());
        if (sound.device >= 0)
            egg.Setup(*manager->GetDevice(sound.device));
        egg.SetMuted(!sound.unmute);
        // Drops whatever was heard while the egg was made, so the check below covers only the 40
        // frames that follow.
        sounds.clear();
        egg.PlayAnimation(EggView::Animation::Crack_1); // wobbles once a loop
        Frames(40);
        EXPECT_EQ(!sounds.empty(), sound.sounds);
        if (sound.sounds) {
            EXPECT_EQ(sounds.front(), "egg_wobble");
        }
        // The egg must go before the next case: the third one is audible, and its wobbles would
        // otherwise be counted against the fourth, which expects silence.
        engine::Destroy(egg.gameObject());
    }
}

TEST_F(EggViewTest, WaitsEndWithTheirState)
{
    EggView& egg = MakeEgg(EggID::Cool, *manager->CurrentDevice());
    egg.PlayAnimation(EggView::Animation::Crack_1);
    // Lets Crack_1 become the current state before the wait without an argument is started, since
    // that wait is tied to whatever state is playing.
    Frame();
    engine::RoutineHandle current = egg.WaitForAnimationEnd();
    // Crack_2 is not playing yet. This wait has to last through the rest of Crack_1 and all of
    // Crack_2, not end at once because its state is absent.
    engine::RoutineHandle named = egg.WaitForAnimationEnd(EggView::Animation::Crack_2);
    Frames(5);
    EXPECT_TRUE(current.IsRunning());
    egg.PlayAnimation(EggView::Animation::Crack_2);
    Frames(2);
    EXPECT_FALSE(current.IsRunning());
    EXPECT_TRUE(named.IsRunning()) << "the named state has only begun";
    // Leaving Crack_2 is what ends the named wait; the state does not have to play to its end.
    egg.PlayAnimation(EggView::Animation::Crack_3);
    Frames(2);
    EXPECT_FALSE(named.IsRunning());
}

TEST_F(EggViewTest, AnEggWithoutATemplateIsReportedAndMakesNothing)
{
    const EggProperties unknown(static_cast<EggID>(4242));
    engine::LogCapture log;
    EXPECT_EQ(EggView::InstantiateTemplate(unknown, manager->CurrentDevice()->Screen()->transform()), nullptr);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error,
        "[EggProperties] EggID.<color=#FFFF00>4242</color> has not been configured\r\nThere is no template at Eggs/Egg_4242 to copy"));
}

namespace {

// Answers integer ranges from a queue (then the range's minimum).
class QueuedRandom final : public engine::Random {
public:
    // The range is recorded even when the queue is empty, so a test can check what was asked for.
    // A queued value is returned as it is, without being checked against the range.
    int Range(int minInclusive, int maxExclusive) override
    {
        ranges.emplace_back(minInclusive, maxExclusive);
        if (values.empty())
            return minInclusive;
        int value = values.front();
        values.pop_front();
        return value;
    }

    std::deque<int> values;
    std::vector<std::pair<int, int>> ranges;
};

// A hearts panel on a 64 x 64 screen canvas with two heart templates, as the device screen has it.
class HeartsPanelTest : public RuntimeTest {
protected:
    // A power of two, so adding it up is exact: 96 steps make 3 seconds with no rounding drift to
    // shift the frame counts.
    static constexpr float DELTA = 1.f / 32.f;

    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterCreatureTypes();
        auto queued = std::make_unique<QueuedRandom>();
        // The run context takes ownership in the next step; this plain pointer stays behind so
        // tests can fill the queue and read the ranges.
        random = queued.get();
        engine::RunContext::Current().UseRandom(std::move(queued));

        engine::GameObject& canvas = engine::GameObject::Create("Screen Canvas");
        canvas.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 64, 64 });
        engine::GameObject& object = engine::GameObject::Create("Hearts", canvas.transform());
        // Kept inactive while it is put together, so the panel first becomes active with its rect
        // and its heart list in place.
        object.SetActive(false);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        // Anchors at opposite corners with no size delta stretch the panel over the whole 64 x 64
        // canvas.
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        panel = &object.AddComponent<CreatureHeartsPanel>();
        first = &MakeHeart(object, "Heart");
        second = &MakeHeart(object, "Other Heart");
        ReferenceList(*panel, { first, second });
        object.SetActive(true);
    }

    static CreatureHeartsPanelHeart& MakeHeart(engine::GameObject& panelObject, const char* name)
    {
        engine::GameObject& heart = engine::GameObject::Create(name, panelObject.transform());
        auto& rect = heart.AddComponent<engine::ui::RectTransform>();
        // Both anchors sit in the bottom left corner, so a heart's anchored position reads as
        // pixels from there.
        rect.SetAnchors({ 0, 0 }, { 0, 0 });
        rect.SetSizeDelta({ 7, 6 });
        return heart.AddComponent<CreatureHeartsPanelHeart>();
    }

    // Fills the panel's heart list as an authored scene would.
    static void ReferenceList(CreatureHeartsPanel& target, std::vector<CreatureHeartsPanelHeart*> hearts);

    // Live spawned hearts only: skips the two templates, which are children of the same panel, and
    // hearts already marked for destruction but not yet removed.
    std::vector<engine::GameObject*> Copies() const
    {
        std::vector<engine::GameObject*> copies;
        for (const auto& child : panel->transform().Children())
            if (child.get() != &first->gameObject() && child.get() != &second->gameObject() && !child->IsDestroyRequested())
                copies.push_back(child.get());
        return copies;
    }

    QueuedRandom* random = nullptr;
    CreatureHeartsPanel* panel = nullptr;
    CreatureHeartsPanelHeart* first = nullptr;
    CreatureHeartsPanelHeart* second = nullptr;
};

// Writes a list of references into the one list field it visits.
class ReferenceListWriter final : public engine::FieldVisitor {
public:
    explicit ReferenceListWriter(std::vector<CreatureHeartsPanelHeart*> targets)
        : _targets(std::move(targets))
    {
    }
    // Poses as a loader, so the visited object takes its values from this visitor instead of
    // handing them over.
    bool IsReading() const override { return true; }
    void Visit(std::string_view, bool&) override { }
    void Visit(std::string_view, std::int32_t&) override { }
    void Visit(std::string_view, std::int64_t&) override { }
    void Visit(std::string_view, float&) override { }
    void Visit(std::string_view, double&) override { }
    void Visit(std::string_view, std::string&) override { }
    void Visit(std::string_view, glm::vec2&) override { }
    void Visit(std::string_view, glm::vec3&) override { }
    void Visit(std::string_view, glm::vec4&) override { }
    void Visit(std::string_view, glm::quat&) override { }
    // Hands out the target ids in order. References outside the list, or beyond the last target,
    // keep the id they had.
    void VisitRef(std::string_view, engine::ObjectId& id, const engine::RefType&) override
    {
        if (_inList && _next < _targets.size())
            id = _targets[_next++]->Id();
    }
    bool BeginObject(std::string_view) override { return false; }
    void EndObject() override { }
    // Reports the number of targets for the hearts list and zero for other arrays. The flag set
    // here is what lets VisitRef write, and EndArray clears it so that later single references are
    // left alone.
    std::size_t BeginArray(std::string_view name, std::size_t) override
    {
        _inList = name == "_hearts";
        return _inList ? _targets.size() : 0;
    }
    void EndArray() override { _inList = false; }

private:
    std::vector<CreatureHeartsPanelHeart*> _targets;
    std::size_t _next = 0;
    bool _inList = false;
};

// Defined down here because it needs the complete ReferenceListWriter.
void HeartsPanelTest::ReferenceList(CreatureHeartsPanel& target, std::vector<CreatureHeartsPanelHeart*> hearts)
{
    ReferenceListWriter writer(std::move(hearts));
    target.Fields(writer);
}

} // namespace

TEST_F(HeartsPanelTest, TheTemplatesAreSwitchedOffAndEverySpawnCopiesTheFirst)
{
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(panel->GetHeartFromIndex(0), first);
    // An index past the two listed hearts also gives the first one.
    EXPECT_EQ(panel->GetHeartFromIndex(7), first);

    random->values = { 5, 31, 58 };
    for (int spawn = 0; spawn < 3; ++spawn)
        panel->Spawn();
    std::vector<engine::GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    std::vector<float> columns;
    for (engine::GameObject* copy : copies) {
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(AbstractBehaviour::WithoutClone(copy->Name()), "Heart");
        auto* rect = copy->GetComponent<engine::ui::RectTransform>();
        columns.push_back(rect->anchoredPosition().x);
        EXPECT_EQ(rect->anchoredPosition().y, -5.f);
    }
    EXPECT_EQ(columns, (std::vector<float> { 5, 31, 58 }));
    // One request per spawn. The upper bound is exclusive, so columns run from 5 to 58, which
    // leaves a margin at both sides of the 64 pixel screen.
    EXPECT_EQ(random->ranges, (std::vector<std::pair<int, int>>(3, { 5, 59 })));
    EXPECT_FALSE(first->gameObject().activeSelf()) << "the template itself stays off";
}

TEST_F(HeartsPanelTest, AHeartRisesOnWholePixelsForThreeSecondsAndGoes)
{
    random->values = { 20 };
    panel->Spawn();
    ASSERT_EQ(Copies().size(), 1u);
    // The reference turns false once the heart is destroyed, which is how the loop notices the
    // end. The rect is a plain pointer and may only be read after that check.
    engine::Ref<engine::GameObject> heart(Copies().front());
    auto* rect = heart->GetComponent<engine::ui::RectTransform>();
    float previous = -5;
    int frames = 0;
    // The cap keeps a heart that never goes from hanging the test; the upper limit on frames below
    // then fails.
    while (heart && frames < 200) {
        Frame(DELTA);
        ++frames;
        if (!heart)
            break;
        const glm::vec2 at = rect->anchoredPosition();
        EXPECT_EQ(at.x, 20.f);
        EXPECT_EQ(at.y, std::trunc(at.y)) << "off the pixel grid after " << frames << " frames";
        EXPECT_GE(at.y, previous);
        previous = at.y;
        if (frames == 48) { // halfway: SineOut has covered sin(45 degrees) of the way
            // 48 frames of 1/32 second are 1.5 seconds: -5 + 74 * 0.707 is about 47.3. The
            // tolerance leaves room for snapping to whole pixels.
            EXPECT_NEAR(at.y, -5 + 74 * std::sin(3.14159265f / 4), 1.5f);
        }
    }
    // The last position seen before the heart went is the end of the way: -5 + 74 = 69, just above
    // the 64 pixel screen.
    EXPECT_EQ(previous, 69.f);
    EXPECT_GE(frames, 96) << "gone before its three seconds";
    // Up to two frames past the exact 96 are allowed for the heart's start and its removal.
    EXPECT_LE(frames, 98);
}
