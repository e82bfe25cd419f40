/*
 * Drives the background props through scripted taps, shaking and passing frames, and checks which
 * eggs they unlock and what state they are left in. The fixture writes two scene files into the
 * test's data folder and loads the first, which holds the cameras, the input and the background
 * manager. A test then usually switches to the background view, loads the props scene on top and
 * acts on components found by object name. Time passes only through Frame and Frames, which these
 * tests count at 30 frames to the second. Eggs are read from and given to PlayerData, so a receipt
 * given before the props load decides how they start.
 */
#include "data/save/PlayerData.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/events/PointerEventData.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/input/RegisterInputTypes.h"
#include "foundation/messaging/Messenger.h"
#include "pet/RegisterPetTypes.h"
#include "tests/support/RuntimeTest.h"
#include "world/BackgroundManager.h"
#include "world/RegisterWorldTypes.h"
#include "world/props/CandyShopBackgroundSceneJarEgg.h"
#include "world/props/LodgeBackgroundSceneEgg.h"
#include "world/props/TropicalBackgroundScene.h"
#include "world/props/UnderwaterBackgroundSceneBubble.h"

#include <glm/gtc/epsilon.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The device camera, the shaking input and the background manager with its two default poses.
constexpr const char* MAIN = R"({"objects": [
  {"name": "Main Camera", "id": 1, "components": [{"type": "Camera", "id": 2}, {"type": "DeviceCamera", "id": 3}]},
  {"name": "PlayerInput", "id": 5, "components": [{"type": "PlayerInput", "id": 6}]},
  {"name": "BackgroundManager", "id": 10,
   "components": [{"type": "BackgroundManager", "id": 11, "fields": {
       "_deviceCamera": {"ref": 3}, "_defaultStartCamera": {"ref": 21}, "_defaultBackgroundCamera": {"ref": 31}}}],
   "children": [
     {"name": "Start", "id": 20, "position": [0, 12, -20], "components": [{"type": "Camera", "id": 21, "enabled": false}]},
     {"name": "Background", "id": 30, "position": [5, 2, -14], "components": [{"type": "Camera", "id": 31, "enabled": false}]}]}]})";

// One of each prop, built from plain objects as the generated scenes place them.
constexpr const char* PROPS = R"({"objects": [
  {"name": "Props", "id": 1, "components": [{"type": "TropicalBackgroundScene", "id": 2, "fields": {
      "_coconut": {"ref": 10}, "_coconutLeft": {"ref": 12}, "_coconutRight": {"ref": 13},
      "_volcano": {"ref": 20}, "_volcanoSmokeParticles": {"ref": 22}}}],
   "children": [
     {"name": "coconut", "id": 10, "position": [48, 19, 36], "children": [
        {"name": "coconut_left", "id": 12, "position": [0, 4, 0]}, {"name": "coconut_right", "id": 13, "position": [0, 4, 0]}]},
     {"name": "volcano", "id": 20, "position": [0, 0, 0]},
     {"name": "volcano_smoke", "id": 21, "position": [0, 0, 30], "components": [
        {"type": "ParticleSystem", "id": 22, "fields": {"playOnAwake": false, "looping": true, "rateOverTime": 5}}]},
     {"name": "mug", "id": 30, "components": [
        {"type": "BoxCollider", "id": 31}, {"type": "AudioSource", "id": 32, "fields": {"_playOnAwake": false}},
        {"type": "LodgeBackgroundSceneEgg", "id": 33, "fields": {"_coffee": {"ref": 34}}}],
      "children": [{"name": "coffee", "id": 34, "position": [0, 3.4, 0]}]},
     {"name": "note", "id": 40, "components": [{"type": "BoxCollider", "id": 41}, {"type": "OfficeBackgroundSceneNote", "id": 42}]},
     {"name": "jar", "id": 50, "components": [{"type": "BoxCollider", "id": 51}, {"type": "CandyShopBackgroundSceneJarEgg", "id": 52,
        "fields": {"_pieces": [{"_lidModelName": "jar_lid", "_eulerAnglesOpen": [-105, 0, 0]}]}}],
      "children": [{"name": "jar_lid", "id": 53}]},
     {"name": "basket", "id": 60, "children": [{"name": "basket_lid", "id": 61}]},
     {"name": "basket_tap", "id": 62, "components": [{"type": "BoxCollider", "id": 63},
        {"type": "PicnicBackgroundSceneBasketCollider", "id": 64, "fields": {"_lidModelName": "basket_lid", "_rotationOpen": [-105, 0, 0]}}]},
     {"name": "pickup", "id": 70, "components": [{"type": "BoxCollider", "id": 71},
        {"type": "SimpleBackgroundSceneEgg", "id": 72, "fields": {"_eggID": 13000, "_egg": {"ref": 73}}}],
      "children": [{"name": "egg", "id": 73}]},
     {"name": "bubble_spawner", "id": 80, "components": [{"type": "UnderwaterBackgroundSceneBubbleSpawner", "id": 81,
        "fields": {"_bubbleTemplate": {"ref": 83}}}],
      "children": [{"name": "bubble", "id": 82, "components": [{"type": "SphereCollider", "id": 84},
         {"type": "UnderwaterBackgroundSceneBubble", "id": 83, "fields": {"_egg": {"ref": 85}}}],
       "children": [{"name": "egg", "id": 85}]}]}]}]})";

// Holds the running game that the tests share: the scripted input, the background manager and,
// once LoadProps has run, the props scene. The props are not loaded by SetUp, so that a test can
// first choose the view and the eggs the player owns.
class BackgroundPropTest : public RuntimeTest {
protected:
    // The component types are registered before the load because the scene text names its
    // components by type, and the scripted input is in place before PlayerInput exists. The
    // manager can be fetched only after the load, since MAIN creates it. GameStart is followed by
    // 90 frames, three seconds, so the tests begin from a settled start. A failed load ends SetUp
    // early, and GoogleTest then skips the test body.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterInputTypes();
        RegisterPetTypes();
        RegisterWorldTypes();
        input = &engine::input::ScriptedInputBackend::Install();
        const auto assets = dataFolder() / "assets";
        run().UseAssets(assets);
        Write(assets / "Scenes" / "scene_flights.scene.json", MAIN);
        Write(assets / "Scenes" / "scene_props.scene.json", PROPS);
        ASSERT_NE(engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_flights"), nullptr);
        manager = BackgroundManager::Instance();
        Frame();
        Messenger::GameStart.Raise();
        Frames(90);
    }

    // Creates the missing folders first, because an ofstream does not make them. The stream is a
    // temporary that closes at the end of the statement, so the whole text is on disk before a
    // load reads it.
    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Switches the view through the same messages the game uses and waits 62 frames, a little over
    // two seconds, for the transition to end. Asking for the view already shown returns at once
    // and raises nothing. A failed ASSERT leaves this helper but not the calling test, which goes
    // on.
    void ViewBackground(bool viewing)
    {
        if (viewing == manager->IsViewingBackground())
            return;
        if (viewing)
            Messenger::TransitionToBackgroundFromDevices.Raise();
        else
            Messenger::TransitionToDevicesFromBackground.Raise();
        Frames(62);
        ASSERT_EQ(manager->IsViewingBackground(), viewing);
    }

    // Runs one frame after the load, so the props have had their first frame before a test looks
    // at them or taps them. Call ViewBackground first when the test needs its taps to count.
    void LoadProps()
    {
        props = engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_props");
        ASSERT_NE(props, nullptr);
        Frame();
    }

    // Needs a scene from LoadProps, since the pointer is dereferenced. Two frames let the
    // asynchronous unload finish, so that the next LoadProps does not find objects of the same
    // names from the old scene. The pointer is cleared because the scene it named is gone.
    void UnloadProps()
    {
        engine::SceneManager::Instance().UnloadSceneAsync(*props);
        Frames(2);
        props = nullptr;
    }

    // The name must belong to an object in a loaded scene, because the result is dereferenced. On
    // a miss the message gives the name that was asked for.
    static engine::GameObject& Find(const char* name)
    {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // T must be a component on the named object itself; children are not searched.
    template<typename T> static T& Prop(const char* name) { return *Find(name).GetComponent<T>(); }

    // Calls the click handler directly, with no ray cast against colliders. A prop that should
    // refuse a tap therefore has to refuse it in its own handler, which is what the second tap on
    // the mug relies on.
    template<typename T> static void Tap(T& prop)
    {
        engine::ui::PointerEventData data;
        prop.OnPointerClick(data);
    }

    // Swings x between -3 and 3 on alternate frames while z stays at -1, so neighbouring frames
    // differ by 6. Shake(6) runs 180 frames. The last line puts the device back at rest; without
    // it the frames that follow would keep the last reading.
    void Shake(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            input->SetAcceleration({ frame % 2 ? 3.f : -3.f, 0, -1 });
            Frame();
        }
        input->SetAcceleration({ 0, 0, -1 });
    }

    static bool Unlocked(EggID egg) { return PlayerData::Data().IsEggUnlocked(egg); }

    // Points at the installed backend; the fixture does not own it.
    engine::input::ScriptedInputBackend* input = nullptr;
    // Belongs to the scene built from MAIN and is set once that scene has loaded.
    BackgroundManager* manager = nullptr;
    // Null until LoadProps, and null again after UnloadProps.
    engine::Scene* props = nullptr;
};

} // namespace

TEST_F(BackgroundPropTest, TheLodgeCoffeeIsSippedInThreeTapsWithARisingPitchThenGivesTheSnowEgg)
{
    ViewBackground(true);
    LoadProps();
    auto& mug = Prop<LodgeBackgroundSceneEgg>("mug");
    engine::GameObject& coffee = Find("coffee");
    auto& source = *Find("mug").GetComponent<engine::audio::AudioSource>();
    // The coffee starts at 3.4 in PROPS and sinks 0.6 with each sip: 2.8, 2.2, 1.6. The pitch
    // climbs by 0.2 from 1.1. A change to the start height in the scene text has to be carried
    // over here.
    const float heights[] = { 2.8f, 2.2f, 1.6f };
    const float pitches[] = { 1.1f, 1.3f, 1.5f };
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap + 1);
        Tap(mug);
        EXPECT_NEAR(source.pitch(), pitches[tap], 1e-4f);
        Tap(mug); // the collider is off while the coffee moves: a second tap starts nothing
        EXPECT_EQ(mug.TapCount(), tap + 1);
        // Ten frames are a third of a second, enough for the sip to end and for the mug to accept
        // the next tap.
        Frames(10);
        EXPECT_NEAR(coffee.transform().localPosition().y, heights[tap], 1e-3f);
    }
    // The egg comes after a further delay, not with the last sip: ten frames after the third tap
    // it is still locked, and by 21 frames, 0.7 s, it is unlocked.
    EXPECT_FALSE(Unlocked(EggID::Snow));
    Frames(11); // 0.3 s after the third sip
    EXPECT_TRUE(Unlocked(EggID::Snow));
    EXPECT_FALSE(Find("Props").transform().Find("mug")->gameObject().activeSelf());
}

// Loads the props without calling ViewBackground(true), so the handlers run but must turn the taps
// away. Twelve coconut taps are used because ten would be enough to bring it down, which makes the
// Ready state at the end meaningful.
TEST_F(BackgroundPropTest, PropsIgnoreTapsWhileTheBackgroundIsNotViewed)
{
    LoadProps();
    auto& mug = Prop<LodgeBackgroundSceneEgg>("mug");
    auto& tropical = Prop<TropicalBackgroundScene>("Props");
    Tap(mug);
    for (int tap = 0; tap < 12; ++tap)
        tropical.OnCoconutTapped();
    EXPECT_EQ(mug.TapCount(), 0);
    EXPECT_EQ(tropical.CoconutClickCount(), 0) << "the coconut counts taps only while the background is viewed";
    EXPECT_EQ(tropical.CurrentCoconutState(), TropicalBackgroundScene::CoconutState::Ready);
}

TEST_F(BackgroundPropTest, TheCoconutShakesForNineTapsFallsOnTheTenthAndSplitsIntoTheCoconutEgg)
{
    ViewBackground(true);
    LoadProps();
    auto& tropical = Prop<TropicalBackgroundScene>("Props");
    engine::GameObject& coconut = Find("coconut");
    // PROPS gives the coconut no collider, so one found here was added while the scene was
    // running.
    ASSERT_NE(coconut.GetComponent<engine::Collider>(), nullptr) << "the coconut takes taps through a collider of its own";
    // Nine taps with three frames between them stay one short of the fall, and the state must
    // still be Ready.
    for (int tap = 0; tap < 9; ++tap) {
        tropical.OnCoconutTapped();
        Frames(3);
    }
    EXPECT_EQ(tropical.CurrentCoconutState(), TropicalBackgroundScene::CoconutState::Ready);
    tropical.OnCoconutTapped();
    EXPECT_EQ(tropical.CurrentCoconutState(), TropicalBackgroundScene::CoconutState::Animating);
    tropical.OnCoconutTapped(); // taps during the fall do nothing
    // Eleven taps were sent since the start and ten are counted, which shows that the one sent
    // during the fall was dropped rather than stored.
    EXPECT_EQ(tropical.CoconutClickCount(), 10);
    // 45 frames are 1.5 s, still inside the animation; the 15 after them bring the total to 2 s,
    // past its end. The two checks bracket the moment of the unlock, so a change to the fall,
    // pause or split times may move it out of this window.
    Frames(45);
    EXPECT_FALSE(Unlocked(EggID::Coconut));
    Frames(15); // the fall, the pause and the split: about 1.8 s
    EXPECT_TRUE(Unlocked(EggID::Coconut));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(coconut.transform().localPosition(), TropicalBackgroundScene::COCONUT_END_POSITION, 1e-3f)));
    // In the session in which it falls the coconut stays in Animating. Complete is what a scene
    // loaded after the egg was found shows, as the test of finished props checks.
    EXPECT_EQ(tropical.CurrentCoconutState(), TropicalBackgroundScene::CoconutState::Animating) << "it never acts again";
}

TEST_F(BackgroundPropTest, TheVolcanoEruptsOnlyAfterTenSecondsOfNearlyContinuousShaking)
{
    ViewBackground(true);
    LoadProps();
    auto& tropical = Prop<TropicalBackgroundScene>("Props");
    auto& smoke = *Find("volcano_smoke").GetComponent<engine::ParticleSystem>();
    // Six seconds stay well below the ten needed, so the total can be read while it is still
    // building. The tolerance of 0.4 s leaves room for frames at the start that add nothing. The
    // smoke has playOnAwake off in PROPS, so it is the shaking that starts it.
    Shake(6);
    EXPECT_NEAR(tropical.VolcanoShakeTimeTotal(), 6.f, 0.4f);
    EXPECT_TRUE(smoke.isPlaying());
    EXPECT_LT(Find("volcano").transform().localPosition().z, -5.f) << "it sinks while shaken";
    Frames(60); // a two-second pause drains it
    EXPECT_LT(tropical.VolcanoShakeTimeTotal(), 0.5f);
    EXPECT_FALSE(smoke.isPlaying());
    // The two shakes add up to twelve seconds, which would be past ten if the pause had not
    // drained the first. With less than 0.5 s left over, the total now ends near six and the
    // volcano must stay Ready.
    Shake(6);
    EXPECT_EQ(tropical.CurrentVolcanoState(), TropicalBackgroundScene::VolcanoState::Ready);
    EXPECT_FALSE(Unlocked(EggID::Fire));

    // With no pause before it, this carries the total from about 6 s to about 11 s and crosses ten
    // roughly a second before the shaking ends. The settling may be nearly over by then, so the
    // next check asks only that Ready has been left.
    Shake(5);
    EXPECT_NE(tropical.CurrentVolcanoState(), TropicalBackgroundScene::VolcanoState::Ready);
    Frames(40); // the 1.1 s settle
    EXPECT_TRUE(Unlocked(EggID::Fire));
    EXPECT_EQ(tropical.CurrentVolcanoState(), TropicalBackgroundScene::VolcanoState::Complete);
    EXPECT_TRUE(smoke.isPlaying());
}

TEST_F(BackgroundPropTest, TheWaterEggRidesABubbleFormedFiftySecondsInAndPopsOutWhenTapped)
{
    ViewBackground(true);
    LoadProps();
    // Counts the spawner's bubbles that hold the egg at this moment. The bubbles are looked up
    // again on every call because they come and go while frames run, so a list kept from earlier
    // could hold pointers to bubbles that are gone.
    auto carriers = [] {
        int count = 0;
        for (auto* bubble : engine::GameObject::Find("bubble_spawner")->GetComponentsInChildren<UnderwaterBackgroundSceneBubble>())
            count += bubble->ContainsEgg() ? 1 : 0;
        return count;
    };
    // Bubbles form from the first frame on, none of them with the egg for 50 s.
    EXPECT_GE(engine::GameObject::Find("bubble_spawner")->GetComponentsInChildren<UnderwaterBackgroundSceneBubble>().size(), 1u);
    // Looks once a second and stops at 49 s, a second short of the limit, so that small
    // differences in timing do not matter.
    for (int second = 0; second < 49; ++second) {
        Frames(30);
        ASSERT_EQ(carriers(), 0) << "at " << second + 1 << " s";
    }
    UnderwaterBackgroundSceneBubble* carrier = nullptr;
    // Steps one frame at a time for up to 240 frames, eight seconds, and stops as soon as a
    // carrier appears. The tap follows with no frame in between, so the pointer still names a live
    // bubble.
    for (int frame = 0; frame < 30 * 8 && !carrier; ++frame) {
        Frame();
        for (auto* bubble : engine::GameObject::Find("bubble_spawner")->GetComponentsInChildren<UnderwaterBackgroundSceneBubble>())
            if (bubble->ContainsEgg())
                carrier = bubble;
    }
    ASSERT_NE(carrier, nullptr) << "a bubble carries the egg within a bubble interval after 50 s";
    Tap(*carrier);
    // Ten frames after the tap, a third of a second, the egg is still locked; after twenty, two
    // thirds, it is unlocked. The half-second delay lies between the two checks.
    Frames(10);
    EXPECT_FALSE(Unlocked(EggID::Water));
    Frames(10); // half a second after the pop
    EXPECT_TRUE(Unlocked(EggID::Water));
    // Once found, no bubble carries it again.
    Frames(30 * 70);
    EXPECT_EQ(carriers(), 0);
}

TEST_F(BackgroundPropTest, AnOfficeNoteShowsOnlyToAPlayerWithTheCoolEggAndNotYetTheOfficeEgg)
{
    struct Case {
        bool cool;
        bool office;
        bool shown;
    };
    // The order of the cases matters: eggs given in one round stay in PlayerData for the next, and
    // nothing takes them away. The rounds therefore go from no egg to Cool to Cool and Office. A
    // case without Cool placed last would still find it owned.
    for (const Case c : { Case { false, false, false }, Case { true, false, true }, Case { true, true, false } }) {
        // Names the failing case by its two flags: "10" is a player with the Cool egg and without
        // the Office egg.
        SCOPED_TRACE(std::to_string(c.cool) + std::to_string(c.office));
        if (c.cool)
            PlayerData::Data().ProcessItemReceipt(ItemReceipt::Egg(EggID::Cool));
        if (c.office)
            PlayerData::Data().ProcessItemReceipt(ItemReceipt::Egg(EggID::Office));
        // The scene is loaded afresh in each round, after the receipts, so the note starts with
        // the eggs of that case.
        LoadProps();
        EXPECT_EQ(Find("Props").transform().Find("note")->gameObject().activeSelf(), c.shown);
        UnloadProps();
    }
}

TEST_F(BackgroundPropTest, APropWhoseEggWasFoundShowsItsFinishedStateWhenItsSceneLoadsAgain)
{
    // The receipts come before the load, so the props find their eggs already owned when they
    // start and must go straight to the finished state without a tap.
    for (EggID egg : { EggID::Snow, EggID::Candy, EggID::Picnic, EggID::Coconut, EggID::Fire, EggID::Zen, EggID::Water })
        PlayerData::Data().ProcessItemReceipt(ItemReceipt::Egg(egg));
    ViewBackground(true);
    LoadProps();
    engine::Transform& root = Find("Props").transform();
    EXPECT_FALSE(root.Find("mug")->gameObject().activeSelf()) << "the lodge prop is gone";
    EXPECT_FALSE(root.Find("pickup")->gameObject().activeSelf()) << "the pickup is gone";
    EXPECT_FALSE(root.Find("basket_tap")->gameObject().activeSelf()) << "the basket takes no taps";
    auto& jar = Prop<CandyShopBackgroundSceneJarEgg>("jar");
    EXPECT_TRUE(jar.Activated());
    EXPECT_EQ(jar.Value(), 1.f);
    EXPECT_FALSE(Find("jar").GetComponent<engine::Collider>()->enabled());
    const glm::quat open = engine::Transform::EulerToQuaternion({ -105, 0, 0 });
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The dot is the cosine of half the angle between the two, and 0.999 allows about
    // five degrees.
    EXPECT_GT(std::abs(glm::dot(Find("jar_lid").transform().localRotation(), open)), 0.999f) << "the lid stands open";
    EXPECT_GT(std::abs(glm::dot(Find("basket_lid").transform().localRotation(), open)), 0.999f);

    auto& tropical = Prop<TropicalBackgroundScene>("Props");
    EXPECT_EQ(tropical.CurrentCoconutState(), TropicalBackgroundScene::CoconutState::Complete);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(Find("coconut").transform().localPosition(), TropicalBackgroundScene::COCONUT_END_POSITION, 1e-3f)));
    EXPECT_EQ(tropical.CurrentVolcanoState(), TropicalBackgroundScene::VolcanoState::Complete);
    EXPECT_TRUE(Find("volcano_smoke").GetComponent<engine::ParticleSystem>()->isPlaying());
    // Taps on a finished prop do nothing.
    tropical.OnCoconutTapped();
    // The count is of taps taken in this scene, not restored from the save: a coconut that loads
    // as Complete starts at zero and stays there.
    EXPECT_EQ(tropical.CoconutClickCount(), 0);
    // Sixty seconds go past the 50 s mark at which a bubble would otherwise take the egg.
    Frames(30 * 60);
    for (auto* bubble : Find("bubble_spawner").GetComponentsInChildren<UnderwaterBackgroundSceneBubble>())
        EXPECT_FALSE(bubble->ContainsEgg());
}

TEST_F(BackgroundPropTest, ALidThatCannotBeFoundIsLeftOutWithAnError)
{
    // Writes a scene of its own with one jar whose piece names a lid that no object in it has. The
    // jar has no collider either, so the load must cope with that as well.
    Write(dataFolder() / "assets" / "Scenes" / "scene_lidless.scene.json",
        R"({"objects": [{"name": "jar", "id": 1, "components": [{"type": "CandyShopBackgroundSceneJarEgg", "id": 2,
            "fields": {"_pieces": [{"_lidModelName": "nowhere"}]}}]}]})");
    // The capture has to exist before the load, or an error logged while the jar starts would be
    // missed.
    engine::LogCapture log;
    ASSERT_NE(engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_lidless"), nullptr);
    Frames(3);
    // The match is exact, so the space at the end of the message counts.
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "LID 'nowhere' NOT FOUND! "));
}
