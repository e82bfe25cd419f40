/*
 * Drives the HUD from state it polls and from one event. On each frame it reads the game's
 * conditions, moves three influences towards shown or hidden and places the panels from them, then
 * advances any running colour blend. A device change only starts a blend; the colours that
 * GetColor hands out move on in the frame step. OnCreated must run before the first frame step,
 * because it measures the shown and hidden places the slides run between.
 */
#include "hud/overlay/UIManager.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/core/MainScene.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/math/MathUtils.h"
#include "foundation/settings/SettingsData.h"
#include "foundation/ui/RectTransformExtension.h"
#include "hud/buttons/AbstractHudPhone.h"
#include "hud/buttons/UIButton.h"
#include "hud/buttons/UIGenericButton.h"
#include "hud/goals/UIGoalList.h"
#include "hud/overlay/UIFader.h"
#include "pet/device/DeviceManager.h"

namespace {

// Holds what Instance returns. The first manager created takes it, and a later one leaves it alone
// while that first one is there.
engine::RunLocal<engine::Ref<UIManager>> registered;

using Extension = RektTransform::RectTransformExtension;

} // namespace

UIManager* UIManager::Instance() { return registered->Get(); }

UIFader* UIManager::Fader() const { return _fader.Get(); }

void UIManager::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!*registered)
        *registered = engine::Ref<UIManager>(this);
    if (UIFader* fader = _fader.Get()) {
        // The fader's object is switched on however the scene left it; alpha 0 then keeps it
        // unseen and lets touches through.
        fader->gameObject().SetActive(true);
        fader->SetAlpha(0);
    }
    if (_phoneButton)
        _phoneButton->OnClickEvent.Join({ this, &UIManager::OnPhoneClick });
    if (_cameraButton)
        _cameraButton->OnClickEvent.Join({ this, &UIManager::OnCameraClick });
    if (_avatarButton)
        _avatarButton->OnClickEvent.Join({ this, &UIManager::OnAvatarClick });

    // The authored places are the shown ones; the hidden ones lie off the screen's edge.
    if (_topPanel) {
        _topAnchoredPositionVisible = _topPanel->anchoredPosition();
        // The hidden place depends on the panel's height: a bar 200 high hides at y = 300, and a
        // buttons panel of that height at y = -300. Only y differs from the shown place, so both
        // slide straight up or down.
        _topAnchoredPositionHidden = { _topAnchoredPositionVisible.x, 1.5f * Extension::GetHeight(*_topPanel) };
    }
    if (_buttonsPanel) {
        _buttonsAnchoredPositionVisible = _buttonsPanel->anchoredPosition();
        _buttonsAnchoredPositionHidden = { _buttonsAnchoredPositionVisible.x, -1.5f * Extension::GetHeight(*_buttonsPanel) };
    }
    if (_leftPanel) {
        _leftAnchoredPositionVisible = _leftPanel->anchoredPosition();
        // The goal list leaves sideways by 1.2 times its width: shown at x = 20 and 300 wide, it
        // hides at x = -340.
        _leftAnchoredPositionHidden
            = { _leftAnchoredPositionVisible.x - 1.2f * Extension::GetWidth(*_leftPanel), _leftAnchoredPositionVisible.y };
        // The authored top is kept as the value for a shown top bar; SlidePanels moves between it
        // and the fixed high value.
        _leftAnchorTopLow = Extension::GetTop(*_leftPanel).y;
    }
    _currentColors = DeviceUIColors();
}

void UIManager::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (DeviceManager* manager = DeviceManager::Instance()) {
        manager->OnDeviceChangeEvent.Join({ this, &UIManager::OnDeviceChange });
        // The manager joined here is remembered so that OnDestroyed leaves that same one, whatever
        // Instance returns by then.
        _subscribedManager = engine::Ref(manager);
    }
    // The present colours are set to the device's before the blend starts, so both its ends are
    // equal and the HUD takes on the first theme without a visible fade from the defaults.
    FrameDelayedCallback([this] {
        DeviceManager* manager = DeviceManager::Instance();
        _currentColors = DeviceUIColors::From(manager ? manager->CurrentDevice() : nullptr);
        OnDeviceChange();
    });
}

void UIManager::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (DeviceManager* manager = _subscribedManager.Get())
        manager->OnDeviceChangeEvent.Leave({ this, &UIManager::OnDeviceChange });
    // Only the registered manager clears the entry; destroying another one must not unregister it.
    if (registered->Get() == this)
        *registered = engine::Ref<UIManager>();
}

UIManager::Conditions UIManager::ReadConditions()
{
    Conditions conditions;
    const MainScene* scene = MainScene::Instance();
    conditions.playing = scene && scene->IsStarted && PlayerInput::CurrentState() == PlayerInput::State::Game;
    // Outside play all the panel flags stay false, so everything slides away, and the player's
    // progress is not read.
    if (!conditions.playing)
        return conditions;
    const PlayerData& player = PlayerData::Data();
    conditions.top = player.HasProgressFlag(ProgressFlag::Ready_For_Phone);
    // The setting alone is not enough: the buttons also wait for the progress flag that introduces
    // them.
    conditions.bottom = SettingsData::Data().DeviceButtonsEnabled() && player.HasProgressFlag(ProgressFlag::Ready_For_Device_Buttons);
    // The flag that retires the goal list is saved before its completion plays: the list stays until
    // the completion has played.
    conditions.left = player.HasProgressFlag(ProgressFlag::Ready_For_Goal_List)
        && (!player.HasProgressFlag(ProgressFlag::Training_Checklist_Complete) || UIGoalList::IsCompletionPlaying());
    return conditions;
}

void UIManager::OnFrame()
{
    AbstractBehaviour::OnFrame();
    SlidePanels();
    AdvanceColors();
    // This follows the input state alone, so the panel stops reacting as soon as the state leaves
    // Game, while the bars are still sliding out.
    if (_gameplayPanel)
        _gameplayPanel->SetInteractable(PlayerInput::CurrentState() == PlayerInput::State::Game);
}

void UIManager::SlidePanels()
{
    const Conditions conditions = ReadConditions();
    // Outside play the panels can only be hiding, so the short 0.3 s ramp clears the screen
    // quickly. During play both showing and hiding take 1.1 s.
    const float ramp = conditions.playing ? RAMP_TIME_PLAYING : RAMP_TIME_OTHERWISE;
    _visibleInfluenceTop = MathUtils::FrameLerp(_visibleInfluenceTop, ramp, conditions.top);
    _visibleInfluenceBottom = MathUtils::FrameLerp(_visibleInfluenceBottom, ramp, conditions.bottom);
    _visibleInfluenceLeft = MathUtils::FrameLerp(_visibleInfluenceLeft, ramp, conditions.left);

    // The elastic curve runs past the end and swings back, so a panel bounces into place; the
    // cubic one leaves without overshoot. The choice follows the wanted state, not the influence,
    // so it switches the moment a condition flips.
    auto ease = [](bool shown) { return shown ? Easing::Type::ElasticOut : Easing::Type::CubicOut; };
    if (_topPanel)
        _topPanel->SetAnchoredPosition(
            Easing::Vector2Ease(ease(conditions.top), _topAnchoredPositionHidden, _topAnchoredPositionVisible, _visibleInfluenceTop));
    if (_buttonsPanel)
        _buttonsPanel->SetAnchoredPosition(Easing::Vector2Ease(
            ease(conditions.bottom), _buttonsAnchoredPositionHidden, _buttonsAnchoredPositionVisible, _visibleInfluenceBottom));
    // The sideways slide follows the list's own influence, but its top edge follows the top bar's:
    // at 0 the top is -20, at 1 it is the authored value.
    if (_leftPanel) {
        _leftPanel->SetAnchoredPosition(
            Easing::Vector2Ease(ease(conditions.left), _leftAnchoredPositionHidden, _leftAnchoredPositionVisible, _visibleInfluenceLeft));
        // The goal list reaches up to the screen's top while the top bar is away.
        Extension::SetTop(*_leftPanel, Easing::Ease(ease(conditions.left), _leftAnchorTopHigh, _leftAnchorTopLow, _visibleInfluenceTop));
    }
    // These buttons jump between their two places, y = 200 and y = 700, without easing, and follow
    // only the setting, whether or not the game is in play.
    if (_miscBottomButtons)
        _miscBottomButtons->SetAnchoredPosition(
            SettingsData::Data().DeviceButtonsEnabled() ? MISC_BUTTONS_WITH_DEVICE_BUTTONS : MISC_BUTTONS_WITHOUT_DEVICE_BUTTONS);
}

void UIManager::AdvanceColors()
{
    if (!_transitionData)
        return;
    _transitionData->Advance();
    // The blend is read before the completion check, so the final colours are stored before the
    // transition is dropped. From then on IsBlendingColors is false and the stored colours stay.
    _currentColors = _transitionData->Blend();
    if (_transitionData->IsComplete())
        _transitionData.reset();
}

// A change during a blend starts from the colours on screen, so the colours never jump.
void UIManager::OnDeviceChange()
{
    DeviceManager* manager = DeviceManager::Instance();
    const DeviceUIColors next = DeviceUIColors::From(manager ? manager->CurrentDevice() : nullptr);
    // Replaces any running blend. Its start is the last stored mix: halfway from black to white, a
    // new change sets out from mid-grey.
    _transitionData.emplace(_currentColors, next);
}

glm::vec4 UIManager::GetColor(UIColor color) const
{
    if (const glm::vec4* found = _currentColors.Find(color))
        return *found;
    // A number outside the enum appears as it is, for example "UIColor.2 has not been configured".
    // The error is logged on each call, so a graphic asking every frame repeats it.
    engine::Log::Error("[UIManager] UIColor." + UIColorName(color) + " has not been configured");
    return { 1, 1, 1, 1 };
}

void UIManager::OnPhoneClick()
{
    // The phone is looked up at each click, so it may be installed after the HUD is created; until
    // then the click does nothing.
    if (AbstractHudPhone* phone = AbstractHudPhone::Installed())
        phone->ShowHome();
}

void UIManager::OnCameraClick()
{
    if (AbstractHudPhone* phone = AbstractHudPhone::Installed())
        phone->ShowCamera();
}

void UIManager::OnAvatarClick()
{
    if (AbstractHudPhone* phone = AbstractHudPhone::Installed())
        phone->ShowAvatar();
}

void UIManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_canvas", _canvas);
    visitor.Field("_gameplayPanel", _gameplayPanel);
    visitor.Field("_fader", _fader);
    visitor.Field("_topPanel", _topPanel);
    visitor.Field("_phoneButton", _phoneButton);
    visitor.Field("_cameraButton", _cameraButton);
    visitor.Field("_avatarButton", _avatarButton);
    visitor.Field("_leftPanel", _leftPanel);
    visitor.Field("_buttonsPanel", _buttonsPanel);
    visitor.Field("_miscBottomButtons", _miscBottomButtons);
}
