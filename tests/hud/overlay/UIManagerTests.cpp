/*
 * Checks the HUD overlay in simulated frames: panels sliding in and out, colours blending, the
 * fader, the safe-area rect and the raycast rect. A fixture builds a manager and its panels in
 * code, and the tests then change the scene, input, save or settings state, step frames and read
 * positions and alphas. A frame lasts 1/30 s, so every frame count stands for a duration: 9 frames
 * are 0.3 s. Much of the state is global, so a registered manager has to be destroyed before
 * another can take its place, and an installed phone or a set safe area is put back at the end of
 * its test.
 */
#include "data/save/PlayerData.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/SafeArea.h"
#include "engine/ui/core/UISystem.h"
#include "engine/ui/effects/Shadow.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/core/MainScene.h"
#include "foundation/settings/SettingsData.h"
#include "foundation/ui/RectTransformExtension.h"
#include "hud/buttons/AbstractHudPhone.h"
#include "hud/buttons/UIGenericButton.h"
#include "hud/overlay/ColorTransition.h"
#include "hud/overlay/RegisterHudOverlayTypes.h"
#include "hud/overlay/SafeFullScreenRect.h"
#include "hud/overlay/UIColorGraphic.h"
#include "hud/overlay/UIFader.h"
#include "hud/overlay/UIManager.h"
#include "hud/overlay/UIRaycastRect.h"
#include "tests/hud/overlay/HudTest.h"

#include <cmath>
#include <vector>

namespace {

// Stands in for the phone and logs each request in order, so one comparison checks which screens
// were asked for, in what sequence and how often.
class RecordingPhone final : public AbstractHudPhone {
public:
    void ShowHome() override { calls.push_back("home"); }
    void ShowCamera() override { calls.push_back("camera"); }
    void ShowAvatar() override { calls.push_back("avatar"); }
    void ShowItemsReviver() override { calls.push_back("items reviver"); }
    std::vector<std::string> calls;
};

class UIManagerTest : public HudTest {
protected:
    // The base fixture is set up first. The main scene is kept in a member because the tests
    // switch its IsStarted to bring the panels in.
    void SetUp() override
    {
        HudTest::SetUp();
        RegisterHudOverlayTypes();
        engine::Screen::SetSize(800, 600);
        mainScene = &engine::GameObject::Create("MainScene").AddComponent<MainScene>();
    }

    // The size is a delta on the span between the anchors, so { 0, 120 } with anchors from { 0, 1
    // } to { 1, 1 } gives a bar as wide as its parent and 120 high. With the default centre
    // anchors the size is the plain width and height.
    engine::ui::RectTransform& Panel(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
        glm::vec2 anchorMin = { 0.5f, 0.5f }, glm::vec2 anchorMax = { 0.5f, 0.5f })
    {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // The HUD manager over the devices, with its panels, fader and buttons.
    UIManager& MakeManager()
    {
        // The root stretches over its whole parent: anchors at opposite corners and no size delta.
        // The edge-anchored panels below are therefore placed against the canvas edges.
        engine::GameObject& root = Element("HUD Manager");
        auto& rootRect = *root.GetComponent<engine::ui::RectTransform>();
        rootRect.SetAnchors({ 0, 0 }, { 1, 1 });
        rootRect.SetSizeDelta({ 0, 0 });
        gameplay = &root.AddComponent<engine::ui::CanvasGroup>();
        top = &Panel("Top", root.transform(), { 0, -60 }, { 0, 120 }, { 0, 1 }, { 1, 1 });
        buttons = &Panel("Buttons", root.transform(), { 0, 80 }, { 400, 160 }, { 0.5f, 0 }, { 0.5f, 0 });
        left = &Panel("Left", root.transform(), { 100, 0 }, { 200, 0 }, { 0, 0 }, { 0, 1 });
        // The left column starts 140 below the top edge, which leaves room for the 120 high top
        // bar. The truth table checks that this gap shrinks when the bar is away.
        RektTransform::RectTransformExtension::SetTop(*left, -140);
        misc = &Panel("Misc", root.transform(), { 0, 0 }, { 300, 100 });
        engine::GameObject& faderObject = engine::GameObject::Create("Fader", root.transform());
        faderObject.AddComponent<engine::ui::RectTransform>();
        faderObject.AddComponent<engine::ui::CanvasGroup>();
        faderObject.AddComponent<engine::ui::Image>();
        fader = &faderObject.AddComponent<UIFader>();
        // The fader starts switched off so that the registration test can tell that the manager
        // itself switches it on.
        faderObject.SetActive(false);
        phoneButton = &MakeButton("Phone", &top->transform());
        cameraButton = &MakeButton("Camera", &top->transform());
        engine::GameObject& avatarObject = engine::GameObject::Create("Avatar", top->transform());
        avatarObject.AddComponent<engine::ui::RectTransform>();
        avatarButton = &avatarObject.AddComponent<UIGenericButton>();

        UIManager& manager = root.AddComponent<UIManager>();
        // The references are set by field name, so renaming a field in the manager means changing
        // the string here too.
        ReferenceSetter::Set(manager, "_gameplayPanel", *gameplay);
        ReferenceSetter::Set(manager, "_fader", *fader);
        ReferenceSetter::Set(manager, "_topPanel", *top);
        ReferenceSetter::Set(manager, "_phoneButton", *phoneButton);
        ReferenceSetter::Set(manager, "_cameraButton", *cameraButton);
        ReferenceSetter::Set(manager, "_avatarButton", *avatarButton);
        ReferenceSetter::Set(manager, "_leftPanel", *left);
        ReferenceSetter::Set(manager, "_buttonsPanel", *buttons);
        ReferenceSetter::Set(manager, "_miscBottomButtons", *misc);
        // Activation comes last, once every reference is set, so the manager never runs as an
        // active object with part of its panels missing.
        root.SetActive(true);
        return manager;
    }

    // Can set a flag but not clear one: false leaves the flag as it was. A caller that needs it
    // unset has to start from reset player data.
    static void SetFlag(ProgressFlag flag, bool set)
    {
        if (set)
            PlayerData::Data().SetProgressFlag(flag);
    }

    MainScene* mainScene = nullptr;
    // These point into the tree of the latest MakeManager call and are overwritten by the next
    // one. They dangle once that manager's object is destroyed, so read them only while it lives.
    engine::ui::CanvasGroup* gameplay = nullptr;
    engine::ui::RectTransform *top = nullptr, *buttons = nullptr, *left = nullptr, *misc = nullptr;
    UIFader* fader = nullptr;
    UIButton *phoneButton = nullptr, *cameraButton = nullptr;
    UIGenericButton* avatarButton = nullptr;
};

// A second manager neither takes over the registration nor clears it when destroyed; only the end
// of the registered one empties Instance(). A frame runs after each Destroy before the result is
// read.
TEST_F(UIManagerTest, TheFirstManagerRegistersAndOnlyItClearsTheRegistration)
{
    UIManager& first = MakeManager();
    EXPECT_EQ(UIManager::Instance(), &first);
    EXPECT_EQ(UIManager::Instance()->Fader(), fader);
    EXPECT_TRUE(fader->gameObject().activeSelf()) << "the fader is switched on";
    EXPECT_FLOAT_EQ(fader->Alpha(), 0);
    engine::GameObject& second = engine::GameObject::Create("Second");
    UIManager& other = second.AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), &first);
    engine::Destroy(other.gameObject());
    Frame();
    EXPECT_EQ(UIManager::Instance(), &first);
    engine::Destroy(first.gameObject());
    Frame();
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

// The panels by the scene's start, the input state, the flags and the device-buttons setting.
TEST_F(UIManagerTest, PanelTruthTable)
{
    struct Case {
        const char* name;
        bool started;
        PlayerInput::State state;
        bool phoneFlag, buttonsFlag, goalFlag, checklistDone, deviceButtonsSetting;
        bool top, bottom, left;
    };
    using S = PlayerInput::State;
    // In these rows every panel needs a started scene and the Game state. Beyond that the top goes
    // with the phone flag, the bottom needs both its flag and the setting, and the left needs the
    // goal flag and an unfinished checklist.
    const Case cases[] = {
        { "title on top", false, S::Game, true, true, true, false, true, false, false, false },
        { "playing, every flag", true, S::Game, true, true, true, false, true, true, true, true },
        { "phone open", true, S::Phone, true, true, true, false, true, false, false, false },
        { "inactive", true, S::Inactive, true, true, true, false, true, false, false, false },
        { "new player", true, S::Game, false, false, false, false, true, false, false, false },
        { "device buttons off", true, S::Game, true, true, true, false, false, true, false, true },
        { "checklist complete", true, S::Game, true, true, true, true, true, true, true, false },
        { "only the goal list", true, S::Game, false, false, true, false, true, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old manager has to be gone before the next is made, since a later one does not
        // replace a living registration. In the first round there may be none.
        if (UIManager* previous = UIManager::Instance()) {
            engine::Destroy(previous->gameObject());
            Frame();
        }
        // Clears the flags of the previous case, which SetFlag cannot do.
        PlayerData::Reset();
        UIManager& manager = MakeManager();
        mainScene->IsStarted = c.started;
        PlayerInput::SetState(c.state, "test");
        SetFlag(ProgressFlag::Ready_For_Phone, c.phoneFlag);
        SetFlag(ProgressFlag::Ready_For_Device_Buttons, c.buttonsFlag);
        SetFlag(ProgressFlag::Ready_For_Goal_List, c.goalFlag);
        SetFlag(ProgressFlag::Training_Checklist_Complete, c.checklistDone);
        SettingsData::Data().SetDeviceButtonsEnabled(c.deviceButtonsSetting);
        const bool playing = c.started && c.state == S::Game;
        const int rampFrames = playing ? 33 : 9; // 1.1 s or 0.3 s of 1/30 s frames
        // Two frames beyond the ramp, so the influences have settled at exactly 0 or 1 when they
        // are compared.
        Frames(rampFrames + 2);
        EXPECT_FLOAT_EQ(manager.VisibleInfluenceTop(), c.top ? 1 : 0);
        EXPECT_FLOAT_EQ(manager.VisibleInfluenceBottom(), c.bottom ? 1 : 0);
        EXPECT_FLOAT_EQ(manager.VisibleInfluenceLeft(), c.left ? 1 : 0);
        // Interaction follows the input state alone: in the title case the group is interactable
        // although no panel is shown.
        EXPECT_EQ(gameplay->interactable(), c.state == S::Game);
        // These buttons follow the setting alone, not the flags: the new player has no bottom
        // panel, yet they are expected at 200.
        EXPECT_EQ(misc->anchoredPosition(), c.deviceButtonsSetting ? glm::vec2(0, 200) : glm::vec2(0, 700));
        // The hidden place is 1.5 times the panel's own height beyond the edge: 1.5 * 120 = 180
        // for the top, and -1.5 * 160 = -240 for the buttons below.
        EXPECT_EQ(top->anchoredPosition(), c.top ? glm::vec2(0, -60) : glm::vec2(0, 180)) << "hidden 1.5 heights up";
        EXPECT_EQ(buttons->anchoredPosition(), c.bottom ? glm::vec2(0, 80) : glm::vec2(0, -240));
        // Here the distance is taken from the shown place: 100 - 1.2 * 200 = -140.
        EXPECT_FLOAT_EQ(left->anchoredPosition().x, c.left ? 100 : -140) << "hidden 1.2 widths to the left";
        // The column gains exactly the height of the absent bar: -140 + 120 = -20.
        EXPECT_NEAR(RektTransform::RectTransformExtension::GetTop(*left).y, c.top ? -140 : -20, 0.01f)
            << "the goal list reaches up while the top bar is away";
    }
}

TEST_F(UIManagerTest, OpeningThePhoneSlidesOutFastAndClosingSlidesBackElastically)
{
    UIManager& manager = MakeManager();
    mainScene->IsStarted = true;
    SetFlag(ProgressFlag::Ready_For_Phone, true);
    // Coming in takes 33 frames, so after 40 the top bar is fully shown and the slide out starts
    // from 1.
    Frames(40);
    ASSERT_FLOAT_EQ(manager.VisibleInfluenceTop(), 1);

    PlayerInput::SetState(PlayerInput::State::Phone, "test");
    // Four frames are 0.133 s of 0.3 s, which takes the influence from 1 down to about 0.556.
    Frames(4);
    const float out = manager.VisibleInfluenceTop();
    EXPECT_NEAR(out, 1 - 4 * (1 / 30.f) / 0.3f, 1e-4f) << "0.3 s out";
    // CubicOut from hidden (180) to shown (-60) at that value.
    EXPECT_NEAR(top->anchoredPosition().y, Easing::Ease(Easing::Type::CubicOut, 180, -60, out), 1e-3f);
    // Ten frames in all, one more than the nine that 0.3 s needs.
    Frames(6);
    EXPECT_FLOAT_EQ(manager.VisibleInfluenceTop(), 0);

    PlayerInput::SetState(PlayerInput::State::Game, "test");
    Frames(10);
    const float in = manager.VisibleInfluenceTop();
    EXPECT_NEAR(in, 10 * (1 / 30.f) / 1.1f, 1e-4f) << "1.1 s in";
    // The influence itself rises linearly, to about 0.303 after ten frames. Only the position goes
    // through the easing curve, and the curve differs by direction while its end points stay the
    // same.
    EXPECT_NEAR(top->anchoredPosition().y, Easing::Ease(Easing::Type::ElasticOut, 180, -60, in), 1e-3f);
}

// Calls the pointer handlers directly, so the panels need not be slid in. Phone and camera are
// driven by a press and a release, with frames in between buttons; the avatar button takes a
// click, and its call is expected without a further frame.
TEST_F(UIManagerTest, TheButtonsOpenThePhone)
{
    RecordingPhone phone;
    AbstractHudPhone::Install(&phone);
    MakeManager();
    for (UIButton* button : { phoneButton, cameraButton }) {
        auto data = Pointer(1, &button->gameObject());
        button->OnPointerDown(data);
        button->OnPointerUp(data);
        Frames(4);
    }
    auto data = Pointer(1, &avatarButton->gameObject());
    avatarButton->OnPointerClick(data);
    EXPECT_EQ(phone.calls, (std::vector<std::string> { "home", "camera", "avatar" }));
    // The phone is a local object installed by pointer, so it is taken out before it goes out of
    // scope.
    AbstractHudPhone::Install(nullptr);
}

TEST_F(UIManagerTest, AColourBlendIsLinearAndANewOneStartsFromTheColoursShown)
{
    DeviceUIColors black, white;
    black.backgroundLight = { 0, 0, 0, 1 };
    white.backgroundLight = { 1, 1, 1, 1 };
    ColorTransition blend(black, white);
    for (int i = 0; i < 3; ++i) {
        Frame();
        blend.Advance();
    }
    EXPECT_NEAR(blend.Blend().backgroundLight.r, 0.5f, 1e-5f) << "3 frames of 1/30 s are half of 0.2 s";
    // Starts at the half-way grey, not at white, which is what keeps an interrupted blend from
    // jumping. It still takes the full 0.2 s.
    ColorTransition back(blend.Blend(), black);
    EXPECT_NEAR(back.Blend().backgroundLight.r, 0.5f, 1e-5f) << "no jump";
    // No frame is stepped here: each Advance adds the last frame's 1/30 s again, so six calls make
    // up 0.2 s.
    for (int i = 0; i < 6; ++i)
        back.Advance();
    EXPECT_TRUE(back.IsComplete());
    EXPECT_EQ(back.Blend().backgroundLight, glm::vec4(0, 0, 0, 1));
}

// Follows two colours of one object, the image's and its shadow's, through the first blend, and
// then checks how a device change starts or restarts a blend.
TEST_F(UIManagerTest, ThemedGraphicsFollowTheColourBlendOfADeviceChange)
{
    MakeScene();
    UIManager& manager = MakeManager();
    engine::GameObject& graphicObject = Element("Themed");
    auto& image = graphicObject.AddComponent<engine::ui::Image>();
    auto& shadow = graphicObject.AddComponent<engine::ui::Shadow>();
    auto& themed = graphicObject.AddComponent<UIColorGraphic>();
    themed.SetColor(UIColor::ButtonDark);
    themed.SetShadowColor(UIColor::Icon);
    graphicObject.SetActive(true);
    Frame();
    EXPECT_FALSE(manager.IsBlendingColors());
    Frame();
    EXPECT_TRUE(manager.IsBlendingColors()) << "the first colours come in by a blend, one frame after the first";
    Frames(7);
    EXPECT_FALSE(manager.IsBlendingColors()) << "0.2 s";
    EXPECT_EQ(image.color(), DeviceSkinColors::DEFAULT_UI_BUTTON_DARK) << "a device without a model: the defaults";
    EXPECT_EQ(shadow.effectColor(), DeviceSkinColors::DEFAULT_UI_ICON);

    // The event starts the blend at once, before any frame has run.
    DeviceManager::Instance()->OnDeviceChangeEvent.Raise();
    EXPECT_TRUE(manager.IsBlendingColors());
    Frames(3);
    DeviceManager::Instance()->OnDeviceChangeEvent.Raise();
    // Eight frames after the first change but only five after the second. A blend lasts six, so it
    // can still be running only if the second change began it anew.
    Frames(5);
    EXPECT_TRUE(manager.IsBlendingColors()) << "a change during a blend starts a whole new one";
    Frames(2);
    EXPECT_FALSE(manager.IsBlendingColors());
}

TEST_F(UIManagerTest, AnUnconfiguredColorIsWhiteWithAnError)
{
    UIManager& manager = MakeManager();
    engine::LogCapture capture;
    EXPECT_EQ(manager.GetColor(UIColor::None), glm::vec4(1));
    // A value outside the named colours also falls back to white, and the message then carries its
    // number in place of a name.
    EXPECT_EQ(manager.GetColor(static_cast<UIColor>(7)), glm::vec4(1));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[UIManager] UIColor.None has not been configured"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[UIManager] UIColor.7 has not been configured"));
}

TEST_F(UIManagerTest, TheFaderBlocksTouchesFromTheFirstVisibleFrameAndFadesLinearly)
{
    MakeManager();
    // The alpha passed in is not used: 0 goes in and the image ends up with 1. How strongly the
    // fader covers the screen is set through its own alpha instead.
    fader->SetColor({ 0.2f, 0.3f, 0.4f, 0 });
    EXPECT_EQ(fader->gameObject().GetComponent<engine::ui::Image>()->color(), glm::vec4(0.2f, 0.3f, 0.4f, 1));
    auto* group = fader->gameObject().GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FALSE(group->blocksRaycasts());

    fader->FadeTo(0.5f, 0.3f);
    std::vector<float> alphas;
    // The fade lasts nine frames; the other three check that it holds its target. Blocking and
    // interaction have to agree with the 0.01 threshold in every single frame.
    for (int i = 0; i < 12; ++i) {
        Frame();
        alphas.push_back(fader->Alpha());
        EXPECT_EQ(group->blocksRaycasts(), fader->Alpha() > 0.01f);
        EXPECT_EQ(group->interactable(), fader->Alpha() > 0.01f);
    }
    EXPECT_FLOAT_EQ(alphas.back(), 0.5f);
    for (std::size_t i = 1; i < alphas.size(); ++i)
        EXPECT_GE(alphas[i], alphas[i - 1]);
    // Index 4 is the fifth frame but holds four frames of progress, about 0.222, as the first
    // frame adds none. One step is about 0.056, so the tolerance of 0.02 would catch a fade that
    // is a frame off.
    EXPECT_NEAR(alphas[4], 0.5f * (4.0f / 30.0f) / 0.3f, 0.02f) << "linear in time";

    fader->FadeTo(1, 1);
    Frames(3);
    fader->FadeTo(0.2f, 0); // replaces the running fade
    Frame();
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.2f);
    // Shows that the replaced fade towards 1 does not carry on after the instant one.
    Frames(10);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0.2f);

    fader->FadeTo(1, 1);
    Frames(3);
    // Stopping keeps the alpha reached so far; it neither jumps to the target nor returns to the
    // start.
    fader->StopFade();
    const float stopped = fader->Alpha();
    Frames(5);
    EXPECT_FLOAT_EQ(fader->Alpha(), stopped);
    fader->SetAlpha(0);
    EXPECT_FALSE(group->blocksRaycasts()) << "alpha 0 lets touches through at once";
    // Values above 1 are clamped.
    fader->SetAlpha(3);
    EXPECT_FLOAT_EQ(fader->Alpha(), 1);
}

TEST_F(UIManagerTest, TheSafeRectMovesItsTopByTheSafeAreasTopInsetInCanvasUnits)
{
    // Arguments are the screen height, the safe area's top edge and the canvas scale. The inset is
    // the gap between the first two divided by the scale: (600 - 560) / 2 = 20.
    EXPECT_FLOAT_EQ(SafeFullScreenRect::TopInset(600, 600, 1), 0);
    EXPECT_FLOAT_EQ(SafeFullScreenRect::TopInset(600, 560, 1), 40);
    EXPECT_FLOAT_EQ(SafeFullScreenRect::TopInset(600, 560, 2), 20);

    auto& scaler = canvas->gameObject().AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2);
    // A notch of 40 pixels at the top and a home bar of 10 at the bottom.
    engine::ui::SafeArea::Set(engine::ui::Rect { 0, 10, 800, 550 });
    engine::GameObject& object = Element("Safe");
    auto& rect = *object.GetComponent<engine::ui::RectTransform>();
    // Stretched with no size delta, both offsets start at 0, so a changed offset can only come
    // from the component under test.
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    object.AddComponent<SafeFullScreenRect>();
    object.SetActive(true);
    Frames(3);
    engine::ui::UISystem::Instance().UpdateCanvases();
    EXPECT_FLOAT_EQ(rect.offsetMax().y, -20) << "40 pixels at scale 2";
    EXPECT_FLOAT_EQ(rect.offsetMin().y, 0) << "the bottom stays";
    // The safe area is shared by the whole process and would otherwise carry over into later
    // tests.
    engine::ui::SafeArea::Reset();
}

// The rect takes touches without being visible: it stays a raycast target although its mesh has no
// extent, with the low bound not below the high one.
TEST_F(UIManagerTest, TheRaycastRectDrawsNothing)
{
    engine::GameObject& object = Element("Touch");
    auto& area = object.AddComponent<UIRaycastRect>();
    object.SetActive(true);
    engine::ui::UISystem::Instance().UpdateCanvases();
    area.SetVerticesDirty();
    EXPECT_GE(area.meshLow().x, area.meshHigh().x) << "an empty mesh";
    EXPECT_TRUE(area.raycastTarget());
}

} // namespace
