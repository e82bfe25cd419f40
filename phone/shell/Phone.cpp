/*
 * Runs the phone through four states, Hidden, AnimatingIn, Showing and AnimatingOut, with show_cr
 * and hide_cr moving it along. Show is accepted only when Hidden and StartHide only when Showing,
 * so requests made during an animation are dropped. The phone's own camera draws into a
 * window-sized texture that the view image displays. Arm and camera poses share one parameter, 0
 * for put away and 1 for open, which the tweens drive. While the phone is still hidden after the
 * scene starts, a warm-up routine draws its parts ahead of the first opening.
 */
#include "phone/shell/Phone.h"

#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/apps/items/PhoneItemsScreen.h"
#include "phone/buttons/AbstractPhoneButton.h"
#include "phone/stack/AbstractPhoneScreen.h"
#include "phone/stack/PhoneCameraReturn.h"
#include "phone/stack/PhoneScreenManager.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/UIWarmup.h"
#include "engine/ui/widgets/RawImage.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/math/MathUtils.h"
#include "foundation/math/PerlinNoise.h"
#include "foundation/messaging/Messenger.h"
#include "hud/messages/TextMessageManager.h"
#include "hud/overlay/UIFader.h"
#include "hud/overlay/UIManager.h"
#include "hud/panels/NotificationCountSource.h"
#include "pet/camera/CameraExtensions.h"
#include "pet/camera/CameraRegion.h"
#include "pet/device/DeviceServices.h"
#include "screens/framework/ScreenManager.h"
#include "world/avatar/AvatarSystem.h"
#include "world/avatar/PlayerAvatar.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// The first Phone created takes this; later ones leave it alone while it is held, and OnDestroyed
// resets it only for the holder.
engine::RunLocal<engine::Ref<Phone>> instance;

} // namespace

Phone::Phone() = default;

Phone::~Phone() = default;

Phone* Phone::Instance() { return instance->Get(); }

engine::Camera* Phone::Camera() const { return _camera.Get(); }

void Phone::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!Instance()) {
        *instance = engine::Ref<Phone>(this);
        AbstractHudPhone::Install(this);
        *AudioQueries::IsPhoneShowing = [] { return Phone::Instance() && Phone::Instance()->IsShowing(); };
        *NotificationCountSource::TotalNotificationCount = [] { return PhoneUI::Home::PhoneHomeScreen::TotalNotificationCount(); };
        *DeviceServices::ShowPhoneDevices = [] {
            // Looked up at each call rather than captured, so with no phone the hook answers false
            // instead of reaching a destroyed object.
            Phone* phone = Phone::Instance();
            if (phone)
                phone->ShowDevices();
            return phone != nullptr;
        };
    }
    if (PhoneScreenManager* manager = _screenManager.Get()) {
        manager->Setup(*this);
        if (engine::GameObject* body = _phoneRoot.Get())
            manager->gameObject().transform().SetParent(&body->transform(), true);
        manager->PreloadTemplates();
    }
    if (_buttonReturnRegion) {
        _buttonReturnRegion->OnClickEvent.Join({ this, &Phone::OnReturnRegionClicked });
        // The press sound event doubles as a press notice. It comes before the click, which lets
        // OnReturnRegionPressed note a running message before the tap ends it.
        _buttonReturnRegion->OnPlaySoundEffectDownEvent.Join({ this, &Phone::OnReturnRegionPressed });
    }
    Messenger::AvatarData_Changed.Join({ this, &Phone::OnAvatarChanged });
    Messenger::AvatarData_PreviewChanged.Join({ this, &Phone::OnAvatarPreviewChanged });
    // Colours the hand at once; the joined events alone would leave it without its material until
    // the avatar next changed.
    OnAvatarChanged();
    Disable();
    SetState(State::Hidden);
    if (engine::GameObject* panel = _testPanel.Get())
        engine::Destroy(*panel);
}

void Phone::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    StartRoutine(prepareOpening_cr());
    // A phone already opened by now is left out, since the warm-up's SetAll(0) would pull its arm
    // away.
    if (_state == State::Hidden)
        _drawingWarmup = StartRoutine(warmDrawing_cr());
}

engine::Routine Phone::prepareOpening_cr()
{
    co_await engine::WaitFrame {};
    constexpr TextMessageID message = PhoneUI::Home::PhoneHomeScreen::FIRST_OPEN_MESSAGE;
    // A message already viewed will not open again as the first one, so preparing it is skipped.
    if (const TextMessageManager* messages = TextMessageManager::Instance(); messages && !TextMessageManager::HasMessageBeenViewed(message))
        messages->PrepareMessage(message);
}

engine::Routine Phone::warmDrawing_cr()
{
    // Fixed once, so both loops below hand TakeTurn the same frame number however long the routine
    // has already waited.
    const std::uint64_t earliest = engine::Time::FrameCount() + engine::ui::UIWarmup::SCENE_START_FRAMES;
    co_await engine::WaitFrame {};
    if (!engine::Graphics::HasContext())
        co_return;
    // Arm up, into a small picture of the window's shape, so that the camera sees what it sees when
    // open: the phone's own meshes alone, then each stand-in of the home screen's display.
    using StandIn = engine::ui::UIWarmup::StandIn;
    const PhoneScreenManager* screens = _screenManager.Get();
    const std::vector<StandIn> display = screens
        ? engine::ui::UIWarmup::StandIns(screens->GraphicsShowing(PhoneScreen::Home), engine::ui::UIWarmup::Forms::AsShown)
        : std::vector<StandIn> {};
    // An eighth of the window on each side, so 1920 by 1080 gives 240 by 135. The lower bound of 1
    // keeps a tiny window from asking for a texture of zero size.
    auto picture
        = std::make_unique<engine::RenderTexture>(std::max(1, engine::Screen::width() / 8), std::max(1, engine::Screen::height() / 8), 24);
    for (std::size_t step = 0; step <= display.size(); ++step) {
        while (!engine::ui::UIWarmup::TakeTurn(earliest))
            co_await engine::WaitFrame {};
        // Fetched again at each step because frames may pass in the wait above, and the camera or
        // manager may be gone by then.
        engine::Camera* camera = _camera.Get();
        PhoneScreenManager* manager = _screenManager.Get();
        auto* canvas = manager ? manager->gameObject().GetComponent<engine::ui::Canvas>() : nullptr;
        if (!camera || !canvas)
            co_return;
        std::span<const StandIn> drawn;
        if (step > 0)
            drawn = std::span(display).subspan(step - 1, 1);
        // The pose is raised for this one draw and lowered again before the next wait, so the rest
        // of the frame finds the phone still put away.
        SetAll(1);
        engine::ui::UIWarmup::Draw(drawn, *canvas, *camera, picture.get());
        SetAll(0);
    }

    // The view showing that picture and the HUD's fader, as the overlay draws them.
    engine::ui::RawImage* view = _viewImage.Get();
    if (!view || !view->canvas())
        co_return;
    std::vector<engine::ui::Graphic*> shown { view };
    if (UIManager* hud = UIManager::Instance(); hud && hud->Fader())
        for (engine::ui::Graphic* fader : hud->Fader()->gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
            shown.push_back(fader);
    // The view with its picture, which it draws with when open.
    view->SetTexture(picture.get());
    const std::vector<StandIn> overlay = engine::ui::UIWarmup::StandIns(shown, engine::ui::UIWarmup::Forms::AsShownAndFading);
    // The picture belongs to this routine and dies with it, and show_cr can stop the routine at a
    // wait. The view must therefore not keep pointing at it between turns; the loop below sets and
    // clears it within one turn for the same reason.
    view->SetTexture(nullptr);
    const std::unique_ptr<engine::RenderTexture> screen = engine::ui::UIWarmup::ScreenPicture();
    for (const StandIn& standIn : overlay) {
        while (!engine::ui::UIWarmup::TakeTurn(earliest))
            co_await engine::WaitFrame {};
        view = _viewImage.Get();
        engine::ui::Canvas* canvas = view ? view->canvas() : nullptr;
        if (!canvas)
            co_return;
        view->SetTexture(picture.get());
        engine::ui::UIWarmup::DrawOverlay(std::span(&standIn, 1), *canvas, *screen);
        view->SetTexture(nullptr);
    }
}

void Phone::OnDestroyed()
{
    // A phone that is not the instance must leave the hooks alone, or its end would cut off the
    // one still in use.
    if (Instance() == this) {
        instance->Reset();
        AbstractHudPhone::Install(nullptr);
        *AudioQueries::IsPhoneShowing = nullptr;
        *DeviceServices::ShowPhoneDevices = nullptr;
        *NotificationCountSource::TotalNotificationCount = nullptr;
    }
    // Outside the branch above because each phone joins these events, whether or not it became the
    // instance.
    Messenger::AvatarData_Changed.Leave({ this, &Phone::OnAvatarChanged });
    Messenger::AvatarData_PreviewChanged.Leave({ this, &Phone::OnAvatarPreviewChanged });
    AbstractBehaviour::OnDestroyed();
}

AbstractPhoneScreen* Phone::Show(PhoneScreen screen)
{
    if (_state != State::Hidden)
        return nullptr;
    // The screen is chosen before show_cr starts, so the display has its content when the camera
    // comes on. Without a screen manager the phone still opens, and the caller gets null.
    AbstractPhoneScreen* opened = _screenManager ? _screenManager->GoToScreenInstantly(screen) : nullptr;
    StartRoutine(show_cr());
    return opened;
}

void Phone::ShowCamera()
{
    // Tested here as well as in Show, so that a refused call does not change the back button's
    // target for a camera app already open.
    if (_state != State::Hidden)
        return;
    // From the HUD the camera app's back button closes the phone instead of going home.
    PhoneCameraReturn::SetReturnIsHome(false);
    Show(PhoneScreen::Camera);
}

void Phone::ShowItemsReviver()
{
    // Show returns null when the phone is not Hidden, and the cast passes null through, so a phone
    // already up is not refocused.
    if (auto* items = dynamic_cast<PhoneUI::Items::PhoneItemsScreen*>(Show(PhoneScreen::Items)))
        items->FocusOnConsumable(ConsumableItemID::Revive);
}

void Phone::StartHide(bool fast)
{
    if (_state != State::Showing)
        return;
    StartRoutine(hide_cr(fast));
    // The manager hears of the closing as it begins; its screens are cleared later, in Disable,
    // once the arm is away.
    if (PhoneScreenManager* manager = _screenManager.Get())
        manager->OnPhoneHidden();
}

// Recorded at the press because the message may be over by the time the click fires, which is
// after the release and the button's click delay.
void Phone::OnReturnRegionPressed() { _returnPressedDuringMessage = TextMessageManager::IsRunning(); }

// The recorded press is used up here. If a press lands while a message runs and ends it, the click
// finds the flag set and the phone stays; the next tap finds it cleared and closes the phone.
void Phone::OnReturnRegionClicked()
{
    // The message box sits beside the phone and reads every tap; the tap that ends a message must not
    // also put the phone away.
    const bool readingMessage = std::exchange(_returnPressedDuringMessage, false) || TextMessageManager::IsRunning();
    if (_state == State::Showing && !_isLandscape && !readingMessage)
        Hide();
}

engine::Routine Phone::show_cr()
{
    // The opening makes what the warm-up has not made yet. Ended here rather than at its next turn,
    // a phone opened in the scene's first seconds and put away again gets none of it afterwards.
    StopRoutine(_drawingWarmup);
    Messenger::Phone_Opened.Raise();
    // Input stays Inactive for the whole animation and changes to Phone once the state is Showing.
    PlayerInput::SetState(PlayerInput::State::Inactive, "Disable for phone SHOW animation");
    Enable();
    SetState(State::AnimatingIn);
    co_await animateIn_cr();
    if (engine::Camera* camera = _camera.Get()) {
        // The rest pose is taken after the camera tween has ended and before the state becomes
        // Showing, because Sway adds its offsets to this pose and moves the camera in that state
        // alone.
        _cameraRestedPosition = camera->transform().localPosition();
        _cameraRestedRotation = camera->transform().localRotation();
    }
    SetState(State::Showing);
    PlayerInput::SetState(PlayerInput::State::Phone, "enable phone input");
}

engine::Routine Phone::animateIn_cr()
{
    // Enable has just set the open pose, while the tweens below start from 0, so everything is put
    // back first.
    SetAll(0);
    if (UIManager* hud = UIManager::Instance(); hud && hud->Fader()) {
        hud->Fader()->SetColor(_faderColor);
        hud->Fader()->FadeTo(_faderColor.a, 0.3f);
    }
    // Neither arm tween is awaited. The routine ends after about 0.3 + 0.3 = 0.6 s, so the phone
    // takes input while the arm is still settling, its position for up to 1.5 s. The handles are
    // kept so that hide_cr can stop them.
    _armRotationTween = TweenValue(0, 1, 1.0f, Easing::Type::ElasticOut, [this](float t) { SetArmRotation(t); });
    _armPositionTween = TweenValue(0, 1, 1.5f, Easing::Type::ElasticOut, [this](float t) { SetArmPosition(t); });
    co_await WaitForSeconds(0.3f);
    co_await TweenValue(0, 1, 0.3f, Easing::Type::SineInOut, [this](float t) { SetCameraDistance(t); });
}

engine::Routine Phone::hide_cr(bool fast)
{
    Messenger::UI_UpdateCurrency.Raise(false);
    Messenger::UI_UpdateLevel.Raise();
    PlayerInput::SetState(PlayerInput::State::Inactive, "Disable for phone HIDE animation");
    SetState(State::AnimatingOut);
    // A phone closed soon after opening, say 0.8 s in, still has these running; left alone they
    // would write the arm's pose against the closing tweens.
    StopRoutine(_armRotationTween);
    StopRoutine(_armPositionTween);
    co_await animateOut_cr(fast);
    SetState(State::Hidden);
    Disable();
    PlayerInput::SetState(PlayerInput::State::Game, "enable game input AFTER phone menu");
    // Raised last, when the state is Hidden and the screens are cleared, so a listener may call
    // Show from it and be accepted.
    Messenger::Phone_Closed.Raise();
}

engine::Routine Phone::animateOut_cr(bool fast)
{
    // The opening tweens may have been stopped in mid-swing, so the pose is made fully open before
    // the closing tweens run down from 1.
    SetAll(1);
    // The fast way starts everything together and lasts as long as its longest tween, 0.6 s.
    if (fast) {
        TweenValue(1, 0, 0.3f, Easing::Type::Linear, [this](float t) { SetCameraDistance(t); });
        _armPositionTween = TweenValue(1, 0, 0.4f, Easing::Type::Linear, [this](float t) { SetArmPosition(t); });
        FadeTo(0);
        co_await TweenValue(1, 0, 0.6f, Easing::Type::SineOut, [this](float t) { SetArmRotation(t); });
        co_return;
    }
    // The slow way is staggered: the camera pulls back from 0 to 0.3 s, the arm moves from 0.1 to
    // 0.5 s, and it turns from 0.4 to 0.7 s, overlapping the move by 0.1 s.
    TweenValue(1, 0, 0.3f, Easing::Type::SineInOut, [this](float t) { SetCameraDistance(t); });
    TimeDelayedCallback(
        0.1f, [this] { _armPositionTween = TweenValue(1, 0, 0.4f, Easing::Type::BackIn, [this](float t) { SetArmPosition(t); }); });
    co_await WaitForSeconds(0.4f);
    FadeTo(0);
    co_await TweenValue(1, 0, 0.3f, Easing::Type::SineOut, [this](float t) { SetArmRotation(t); });
}

void Phone::FadeTo(float alpha)
{
    if (UIManager* hud = UIManager::Instance(); hud && hud->Fader())
        hud->Fader()->FadeTo(alpha, 0.3f);
}

bool Phone::IsTabletModel(std::string_view deviceModel)
{
    std::string lower(deviceModel);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char outside ASCII can have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("ipad") != std::string::npos;
}

// A desktop names no device model, so it frames the phone as a phone.
CameraRegion* Phone::SelectedCameraRegionNear()
{
    // A flag marks the choice as made, rather than a null check on the region, so a scene with no
    // region set does not choose again at each tween step.
    if (!_nearChosen) {
        _nearChosen = true;
        _selectedCameraRegionNear = IsTabletModel("") ? _cameraRegionNearTablet : _cameraRegionNear;
    }
    return _selectedCameraRegionNear.Get();
}

void Phone::SetArmPosition(float t)
{
    // Blends from 7 units up at t = 0 to the origin at t = 1, so t = 0.5 gives a height of 3.5.
    // The value is not clamped: an elastic overshoot to 1.1 gives -0.7, which is the visible
    // bounce.
    if (engine::GameObject* arm = _rotationRoot.Get())
        arm->transform().SetLocalPosition(glm::vec3(0, 7, 0) + (glm::vec3(0) - glm::vec3(0, 7, 0)) * t);
}

void Phone::SetArmRotation(float t)
{
    if (engine::GameObject* arm = _rotationRoot.Get()) {
        const glm::quat from(glm::radians(glm::vec3(-60, 20, 0)));
        // glm takes w first, so this is the identity rotation.
        const glm::quat to(1, 0, 0, 0);
        // A weighted sum of the two quaternions is no longer of unit length, so it is normalised
        // before use as a rotation. This also holds for t slightly past 1.
        arm->transform().SetLocalRotation(glm::normalize(from * (1 - t) + to * t));
    }
}

void Phone::SetCameraDistance(float t)
{
    engine::Camera* camera = _camera.Get();
    CameraRegion* near = SelectedCameraRegionNear();
    // With the camera or either region missing the camera keeps its place, while the arm still
    // moves.
    if (camera && _cameraRegionFar && near)
        CameraExtensions::RegionLerp(*camera, *_cameraRegionFar, *near, t);
}

void Phone::SetAll(float t)
{
    SetArmPosition(t);
    SetArmRotation(t);
    SetCameraDistance(t);
}

void Phone::Enable()
{
    if (engine::Camera* camera = _camera.Get())
        camera->SetEnabled(true);
    ShowView(true);
    SetAll(1);
}

void Phone::ShowView(bool shown)
{
    engine::ui::RawImage* view = _viewImage.Get();
    engine::Camera* camera = _camera.Get();
    if (!view || !camera)
        return;
    view->gameObject().SetActive(shown);
    // Hiding keeps the texture allocated, so the next opening at the same window size reuses it.
    if (!shown)
        return;
    const int width = std::max(1, engine::Screen::width());
    const int height = std::max(1, engine::Screen::height());
    // OnFrame comes here each frame while the phone is not Hidden, so a new texture is made just
    // when there is none or the window's size differs.
    if (!_viewTexture || _viewTexture->width() != width || _viewTexture->height() != height) {
        // The camera and the image let go of the old texture first, because the assignment below
        // destroys it.
        camera->SetTargetTexture(nullptr);
        view->SetTexture(nullptr);
        _viewTexture = std::make_unique<engine::RenderTexture>(width, height, 24);
    }
    camera->SetTargetTexture(_viewTexture.get());
    view->SetTexture(_viewTexture.get());
}

// Also runs from OnCreated, so it must work on a phone that has not been opened yet;
// ShowView(false) returns before making a texture.
void Phone::Disable()
{
    if (engine::Camera* camera = _camera.Get())
        camera->SetEnabled(false);
    ShowView(false);
    SetAll(0);
    if (PhoneScreenManager* manager = _screenManager.Get()) {
        manager->Clear();
        manager->PrepareSpares();
    }
}

void Phone::SetState(State state)
{
    _state = state;
    if (engine::ui::CanvasGroup* root = _rootPanel.Get()) {
        // Outside Showing the root panel neither reacts to touches nor blocks them, so a
        // half-raised phone cannot be used.
        root->SetInteractable(state == State::Showing);
        root->SetBlocksRaycasts(state == State::Showing);
    }
}

void Phone::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // An app whose template is missing leaves the display empty: the back key still closes it.
    if (_state == State::Showing && _screenManager && !_screenManager->CurrentScreen()
        && ::ScreenManager::IsAndroidBackButtonDownForPhone())
        Hide();
    // The window may change size while the phone is up.
    if (_state != State::Hidden)
        ShowView(true);
    Sway();
}

void Phone::Sway()
{
    if (_state != State::Showing) {
        // Starting again from 0 lets the sway grow in from stillness at the next opening instead
        // of jumping to full strength.
        _restedInfluence = 0;
        return;
    }
    _restedInfluence = MathUtils::FrameLerp(_restedInfluence, 1.0f, true);
    engine::Camera* camera = _camera.Get();
    if (!camera)
        return;
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    // Stretches a noise sample from 0..1 to -1..1 and scales it: a sample of 0.75 with amplitude
    // 0.05 gives 0.025 at full influence. Each axis passes its own offset, so the axes read
    // different stretches of the noise and do not move in step.
    auto wave = [&](float offset, float amplitude) {
        const float n = PerlinNoise::Sample(0, (time + offset) * 0.4f);
        return (2 * n - 1) * amplitude * _restedInfluence;
    };
    const glm::vec3 move(wave(2, 0.05f), wave(3112, 0.05f), wave(123, 0.05f));
    const glm::vec3 turn(wave(20045, 0.75f), wave(82, 0.75f), wave(345, 0.75f));
    const engine::Transform& self = gameObject().transform();
    // Built from the rest pose each frame rather than from the current one, so the offsets do not
    // add up and carry the camera away.
    camera->transform().SetLocalPosition(_cameraRestedPosition + self.right() * move.x + self.up() * move.y + self.forward() * move.z);
    camera->transform().SetLocalRotation(_cameraRestedRotation * glm::quat(glm::radians(turn)));
}

void Phone::OnAvatarChanged() { UpdateHandMaterial(PlayerData::Data().GetAvatarSlotData().GetSkinColor()); }

// The hand takes the skin colour the avatar shows, tried-on items included.
void Phone::OnAvatarPreviewChanged()
{
    // With no avatar system there is no preview to read, so the colour in the player's data is
    // used.
    if (const AvatarSystem* avatar = AvatarSystem::Instance())
        UpdateHandMaterial(avatar->GetPreviewSkinColor());
    else
        OnAvatarChanged();
}

void Phone::UpdateHandMaterial(glm::vec4 color)
{
    // Made on the first call, which comes from OnCreated, and owned by the phone. The renderer
    // shares it, so later changes need only a new colour.
    if (!_handMaterial) {
        _handMaterial = std::make_unique<engine::Material>("Unlit/Color");
        if (engine::MeshRenderer* hand = _handRenderer.Get())
            hand->SetSharedMaterial(_handMaterial.get());
    }
    _handMaterial->SetColor(color);
}

void Phone::Fields(engine::FieldVisitor& visitor)
{
    // What the phone builds or tracks while running, such as its state, tweens, view texture and
    // hand material, is not visited here; these are the references and values it is set up with.
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_screenManager", _screenManager);
    visitor.Field("_rootPanel", _rootPanel);
    visitor.Field("_buttonReturnRegion", _buttonReturnRegion);
    visitor.Field("_testPanel", _testPanel);
    visitor.Field("_faderColor", _faderColor);
    visitor.Field("_camera", _camera);
    visitor.Field("_cameraRegionFar", _cameraRegionFar);
    visitor.Field("_cameraRegionNear", _cameraRegionNear);
    visitor.Field("_cameraRegionNearTablet", _cameraRegionNearTablet);
    visitor.Field("_handRenderer", _handRenderer);
    visitor.Field("_rotationRoot", _rotationRoot);
    visitor.Field("_phoneRoot", _phoneRoot);
    visitor.Field("_isLandscape", _isLandscape);
    visitor.Field("_viewImage", _viewImage);
}
