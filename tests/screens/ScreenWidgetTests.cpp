/*
 * Exercises the screen widgets one at a time on hand-made objects, without a device scene. The
 * fixture registers the component types and records the key of each sound played, and a second
 * fixture adds a wired carousel of three entries. Most tests call a widget's methods, run a few
 * frames where something moves, and read the result from the engine component behind it, such as
 * an image, animator or material. Objects that need references are built inactive and switched on
 * once these are set. The progress tracker is plain arithmetic and is tested without a runtime.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "screens/RegisterScreenTypes.h"
#include "screens/widgets/AbstractCareScreenList.h"
#include "screens/widgets/FallingProgressTracker.h"
#include "screens/widgets/IconView.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenButtonIcons.h"
#include "screens/widgets/ScreenCursor.h"
#include "screens/widgets/ScreenDropShadow.h"
#include "tests/pet/DeviceSceneTest.h"
#include "tests/support/RuntimeTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// One entry of a test carousel.
class CarouselEntry : public AbstractBehaviour { };

class CareCarousel : public AbstractCareScreenList<CarouselEntry> { };

class ScreenWidgetTest : public RuntimeTest {
protected:
    // The handler joins after the base set-up, so `sounds` starts with what the test itself
    // causes.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterScreenTypes();
        engine::TypeRegistry::Register<CarouselEntry>("CarouselEntry");
        engine::TypeRegistry::Register<CareCarousel>("CareCarousel");
        AudioManager::OnPlaySFXEvent.Join(_sounds);
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it has to leave the event before the fixture is
        // destroyed.
        AudioManager::OnPlaySFXEvent.Leave(_sounds);
        RuntimeTest::TearDown();
    }

    // Adds a new component at each call, so it is meant to be called once per object.
    static engine::ui::RectTransform& Rect(engine::GameObject& object) { return object.AddComponent<engine::ui::RectTransform>(); }

    std::vector<std::string> sounds;

private:
    AudioManager::AudioHandler::HandlerType _sounds { [this](const std::string& key) { sounds.push_back(key); } };
};

// A carousel of three entries in cells 20 units wide, in a row 60 units wide.
class CarouselTest : public ScreenWidgetTest {
protected:
    void SetUp() override
    {
        ScreenWidgetTest::SetUp();
        engine::GameObject& root = engine::GameObject::Create("Carousel");
        // The root stays inactive until both references are set below, so the carousel does not
        // wake half wired.
        root.SetActive(false);
        Rect(root);
        carousel = &root.AddComponent<CareCarousel>();
        engine::GameObject& container = engine::GameObject::Create("Container", root.transform());
        auto& containerRect = Rect(container);
        engine::GameObject& row = engine::GameObject::Create("Row", container.transform());
        auto& rowRect = Rect(row);
        // 60 is three cells of 20. The expected positions in the tests follow from it: selecting
        // index n puts the container at -20 * n, and the copies of the row lie 60 to either side.
        rowRect.SetSizeDelta({ 60, 20 });
        row.AddComponent<engine::ui::GridLayoutGroup>().SetCellSize({ 20, 20 });
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& entry = engine::GameObject::Create("Entry " + std::to_string(i + 1), row.transform());
            Rect(entry);
            entries.push_back(&entry.AddComponent<CarouselEntry>());
        }
        ReferenceSetter::Set(*carousel, "_listsContainer", containerRect);
        ReferenceSetter::Set(*carousel, "_listTransform", rowRect);
        container_ = &containerRect;
        root.SetActive(true);
    }

    // Selecting moves the container, not the row inside it, so this is the value that slides.
    float X() const { return container_->anchoredPosition().x; }

    CareCarousel* carousel = nullptr;
    std::vector<CarouselEntry*> entries;
    engine::ui::RectTransform* container_ = nullptr;
};

} // namespace

TEST_F(ScreenWidgetTest, ABarTweensItsFillAndTheImageKeepsItWithinRange)
{
    engine::GameObject& barObject = engine::GameObject::Create("Bar");
    barObject.SetActive(false);
    Rect(barObject);
    barObject.AddComponent<engine::ui::Image>();
    engine::GameObject& fill = engine::GameObject::Create("Fill", barObject.transform());
    Rect(fill);
    auto& inner = fill.AddComponent<engine::ui::Image>();
    inner.SetType(engine::ui::Image::Type::Filled);
    auto& bar = barObject.AddComponent<ScreenBar>();
    ReferenceSetter::Set(bar, "_inner", inner);
    barObject.SetActive(true);

    bar.SetValue(0.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    bar.TweenToValue(1.3f);
    Frames(3);
    // On its way, linearly from 0.5 towards 1.3, not yet at the image's limit.
    EXPECT_GT(bar.Value(), 0.6f);
    // The tween aims past the image's limit. Value() reads the limited fill, so it reaches 1.0
    // after (1.0 - 0.5) / (1.3 - 0.5) = 62.5% of the way and stays there while the tween runs on.
    EXPECT_LT(bar.Value(), 1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    bar.SetValue(-0.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f);

    EXPECT_TRUE(bar.Visible());
    bar.SetVisible(false);
    EXPECT_FALSE(bar.Visible());
    // Hiding the bar switches its whole object off, the fill child with it.
    EXPECT_FALSE(barObject.activeSelf());
}

TEST_F(ScreenWidgetTest, AButtonHintPlaysItsStateOnlyWhileShown)
{
    // Builds a JSON list with one looping state per name; the comma goes in front of each state
    // but the first.
    std::string states;
    for (const char* name : { "Left", "Right", "Center", "HoldLeft", "HoldCenter", "HoldRight", "HoldSides", "BothSides", "AlternateSides",
             "Cycle", "CycleReverse", "PingPong" })
        states += std::string(states.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "loop": true})";
    auto controller = engine::AnimatorController::Parse(
        R"({"layers": [{"name": "Base Layer", "defaultState": "Left", "states": [)" + states + "]}]}", "hints");
    ASSERT_NE(controller, nullptr);

    engine::GameObject& panel = engine::GameObject::Create("Panel");
    engine::GameObject& hintObject = engine::GameObject::Create("Hint", panel.transform());
    // The hint is switched on after its animator has a controller, so that it has states to play
    // from its first frame.
    hintObject.SetActive(false);
    auto& animator = hintObject.AddComponent<engine::Animator>();
    animator.SetController(controller.get());
    hintObject.AddComponent<engine::ui::CanvasGroup>();
    auto& hint = hintObject.AddComponent<ScreenButtonIcons>();
    hintObject.SetActive(true);
    Frame();

    hint.SetSpeed(2);
    hint.SetState(ScreenButtonIcons::AnimationState::HoldSides);
    // No frame runs between SetState and this check, so the state has to change within the call
    // itself.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("HoldSides"));
    EXPECT_FLOAT_EQ(animator.speed(), 2);

    // Hidden, a new state waits; showing the hint plays it.
    hint.SetVisible(false);
    hint.SetState(ScreenButtonIcons::AnimationState::PingPong);
    EXPECT_FALSE(hint.Visible());
    hint.SetVisible(true);
    EXPECT_TRUE(hint.Visible());
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("PingPong"));
}

TEST_F(ScreenWidgetTest, ACursorMovesItsImageFlatOnTheScreen)
{
    engine::GameObject& cursorObject = engine::GameObject::Create("Cursor");
    Rect(cursorObject);
    auto& image = cursorObject.AddComponent<engine::ui::Image>();
    auto& cursor = cursorObject.AddComponent<ScreenCursor>();
    // The depth of 7 is there to be lost: SetPosition must bring z to 0, while SetWorldPosition
    // below keeps the z it is given.
    cursorObject.transform().SetLocalPosition({ 3, 4, 7 });

    cursor.SetPosition({ -24, 24 });
    EXPECT_EQ(cursorObject.transform().localPosition(), glm::vec3(-24, 24, 0));
    EXPECT_EQ(cursor.Position(), glm::vec2(-24, 24));
    cursor.SetWorldPosition({ 1, 2, 3 });
    EXPECT_EQ(cursor.WorldPosition(), glm::vec3(1, 2, 3));
    cursor.SetVisible(false);
    EXPECT_FALSE(image.enabled());
    EXPECT_FALSE(cursor.Visible());
}

TEST_F(ScreenWidgetTest, IconsLoadFromTheirTemplatesOrNotAtAll)
{
    engine::GameObject& parent = engine::GameObject::Create("Icons");
    // IconID::None is a valid request for no icon and gives null, as does an icon without a
    // template; the latter also logs a warning that names the path.
    EXPECT_EQ(IconView::Create(IconID::None, &parent.transform()), nullptr);
    {
        // The capture lives in its own block, so it has ended before the next icon is made.
        engine::LogCapture log;
        EXPECT_EQ(IconView::Create(IconID::Activity_Sleep, &parent.transform()), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Icons/Icon_Activity_Sleep"));
    }

    auto prototype = engine::GameObject::CreatePrototype("Icon_Home_Map");
    prototype->transform().SetLocalPosition({ 24, 24, 0 });
    prototype->AddComponent<engine::ui::CanvasGroup>();
    prototype->AddComponent<IconView>();
    engine::RunContext::Current().Assets().Put<engine::GameObject>("Icons/Icon_Home_Map", std::move(prototype));
    // The parent stands away from the origin to show that the icon keeps its template's local
    // position. Had it kept its world position instead, its local x would be 24 - 100 = -76.
    parent.transform().SetPosition({ 100, 0, 0 });
    IconView* icon = IconView::Create(IconID::Home_Map, &parent.transform());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform().parent(), &parent.transform());
    EXPECT_EQ(icon->transform().localPosition(), glm::vec3(24, 24, 0));
    icon->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(icon->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(icon->Alpha(), 0.25f);
    EXPECT_EQ(IconView::POSITION_OUTER_BOTTOM_RIGHT, glm::vec2(24, -24));
}

TEST_F(ScreenWidgetTest, TheDropShadowMakesItsMaterialOnceAndTakesItAlong)
{
    engine::GameObject& camera = engine::GameObject::Create("Screen Camera");
    auto& shadow = camera.AddComponent<ScreenDropShadow>();
    shadow.SetStrength(0.3f);
    // The strength was set before the material was first asked for, so the new material has to
    // take it over; the later SetStrength has to reach the material that already exists.
    engine::Material* material = shadow.Material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(shadow.Material(), material);
    EXPECT_EQ(material->shaderName(), "ZofZof/ScreenDropShadow");
    EXPECT_FLOAT_EQ(material->GetFloat("_Strength"), 0.3f);
    shadow.SetStrength(0.1f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Strength"), 0.1f);

    // The Ref tells whether the material still exists without keeping it alive. The raw pointer
    // must not be used once the shadow is gone.
    engine::Ref<engine::Material> kept(material);
    engine::Destroy(shadow);
    // Destroy takes effect by the end of a frame, so one has to pass before the check.
    Frame();
    EXPECT_FALSE(kept.IsAlive());
}

TEST(FallingProgressTracker, RisesSinksAfterTheDelayAndStopsOnceComplete)
{
    // Two seconds to sink from full to zero, after a delay of half a second without an Add.
    FallingProgressTracker tracker(2.0f, 0.5f);
    tracker.Add(0.6f);
    tracker.Update(0.25f);
    EXPECT_FLOAT_EQ(tracker.Progress(), 0.6f) << "sank within the delay";
    // Now 0.75 s have passed since the Add. The whole step of 0.5 s counts, not just the 0.25 s
    // beyond the delay, so progress drops by 0.5 / 2 = 0.25 to 0.35.
    tracker.Update(0.5f);
    EXPECT_FLOAT_EQ(tracker.Progress(), 0.6f - 0.5f / 2.0f);
    tracker.Update(10);
    EXPECT_FLOAT_EQ(tracker.Progress(), 0.0f);
    // The time adds up over the steps, 0.25 + 0.5 + 10, including those within the delay and the
    // part after progress reached 0.
    EXPECT_FLOAT_EQ(tracker.TotalTime(), 10.75f);
    // DecreaseSpeed gives back the seconds from full to zero as passed in, not a rate per second.
    EXPECT_FLOAT_EQ(tracker.DecreaseSpeed(), 2.0f);

    tracker.Add(1.5f);
    EXPECT_TRUE(tracker.IsComplete());
    EXPECT_FLOAT_EQ(tracker.Progress(), 1.0f);
    // Once complete the tracker is frozen: neither time nor a negative Add changes it, and the
    // total stays at 10.75 instead of 11.75.
    tracker.Update(1);
    tracker.Add(-1);
    EXPECT_FLOAT_EQ(tracker.Progress(), 1.0f);
    EXPECT_FLOAT_EQ(tracker.TotalTime(), 10.75f);

    FallingProgressTracker steady;
    steady.Add(0.4f);
    steady.Update(100);
    EXPECT_FLOAT_EQ(steady.Progress(), 0.4f) << "without a time until zero it never sinks";
    EXPECT_FALSE(steady.IsComplete());
}

TEST_F(CarouselTest, TheRowWrapsRoundThroughBackAndSlidesOntoTheSelection)
{
    // Index 0 is Back, which has no entry, so Current() is null there; the entries are 1 to 3.
    EXPECT_TRUE(carousel->BackIsSelected());
    EXPECT_EQ(carousel->Current(), nullptr);
    EXPECT_FLOAT_EQ(carousel->GetListX(2), -40);

    // Right from the last entry: Back, from one step to its left.
    carousel->SetIndex(3, false);
    EXPECT_FLOAT_EQ(X(), -60);
    EXPECT_EQ(carousel->Current(), entries[2]);
    carousel->Next(+1);
    EXPECT_TRUE(carousel->BackIsSelected());
    // The jump happens within Next, before a frame runs. An ordinary step right lowers X by 20, so
    // starting at 20 and ending at 0 makes the wrap look like one more step.
    EXPECT_FLOAT_EQ(X(), 20);
    Frames(30);
    EXPECT_NEAR(X(), 0, 0.01f);
    // One sound for the one Next so far; SetIndex played none.
    EXPECT_EQ(sounds, std::vector<std::string> { "ui_next" });

    // Left from Back: the last entry, from one step past it.
    carousel->Next(-1);
    EXPECT_EQ(carousel->Current(), entries[2]);
    // The mirror of the wrap above: a step left raises X by 20, so the row starts at -80 to end at
    // -60.
    EXPECT_FLOAT_EQ(X(), -80);
    Frame();
    EXPECT_GT(X(), -80);
    Frames(30);
    EXPECT_NEAR(X(), -60, 0.01f);

    // An ordinary step slides from where the row is.
    carousel->Next(-1);
    EXPECT_EQ(carousel->Current(), entries[1]);
    // The selection changes at once, but the container has not moved yet, as the slide starts with
    // the next frame.
    EXPECT_NEAR(X(), -60, 0.01f);

    // This replaces the slide towards -40 before it has moved, so the row heads for 0 from -60.
    carousel->SetIndex(0, true);
    EXPECT_NEAR(X(), -60, 0.01f);
    Frame();
    EXPECT_GT(X(), -60);
    EXPECT_LT(X(), 0);
    carousel->SetIndex(0, false);
    // A jump ends the slide that is still under way.
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(CarouselTest, TwoCopiesOfTheRowAppearBehindItAFrameLater)
{
    engine::Transform& container = container_->transform();
    // The copies are not there right after set-up, so code that counts the container's children
    // has to allow for one row as well as three.
    EXPECT_EQ(container.childCount(), 1);
    Frame();
    Frame();
    ASSERT_EQ(container.childCount(), 3);
    std::vector<float> xs;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(container.GetChild(i).gameObject().Name(), "Row(Clone)");
        xs.push_back(container.GetChild(i).localPosition().x);
        EXPECT_FLOAT_EQ(container.GetChild(i).localPosition().y, 0);
    }
    // Sorted because the test does not fix which copy lies left and which right.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float> { -60, 60 }));
    // The original is the last child, and later siblings are drawn over earlier ones, so the
    // copies lie behind it.
    EXPECT_EQ(container.GetChild(2).gameObject().Name(), "Row");
    // The entries are the row's own, not the copies'.
    carousel->SetIndex(1, false);
    EXPECT_EQ(carousel->Current(), entries[0]);
}
