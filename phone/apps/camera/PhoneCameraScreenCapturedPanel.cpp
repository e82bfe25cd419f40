/*
 * Presents one photo, takes a single choice from the player and sees the share through to its
 * payout. Setup starts the entrance animations and joins the buttons; a share choice leads to
 * ShowCompletePanel, which starts the share and keeps its id. The completion button asks the
 * service to decide that share, and the service's answer arrives in one of the OnShared handlers,
 * which pay and call Close. _readyToClose marks the choice as spent, while _closing marks the
 * fade-out as begun.
 */
#include "phone/apps/camera/PhoneCameraScreenCapturedPanel.h"

#include "phone/buttons/BasicPhoneButton.h"

#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/RawImage.h"
#include "foundation/EnumUtils.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"

namespace PhoneUI::Camera {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// Texture2D type in order to delete the photo.
PhoneCameraScreenCapturedPanel::PhoneCameraScreenCapturedPanel() = default;

PhoneCameraScreenCapturedPanel::~PhoneCameraScreenCapturedPanel() = default;

void PhoneCameraScreenCapturedPanel::Join(const engine::Ref<BasicPhoneButton>& button, void (PhoneCameraScreenCapturedPanel::*handler)())
{
    if (BasicPhoneButton* target = button.Get())
        target->OnClickEvent.Join({ this, handler });
}

void PhoneCameraScreenCapturedPanel::Setup(std::unique_ptr<engine::Texture2D> texture, const std::string& texturePath)
{
    _texture = std::move(texture);
    _texturePath = texturePath;

    if (engine::ui::CanvasGroup* flash = _flashFader.Get()) {
        // The flash starts fully opaque and fades to nothing in half a second, covering the moment
        // the photo appears.
        flash->SetAlpha(1);
        TweenValue(1, 0, FLASH_TIME, Easing::Type::Linear, [this](float alpha) {
            // The widget is looked up again on each step, because it may have been destroyed since
            // the tween began.
            if (engine::ui::CanvasGroup* fader = _flashFader.Get())
                fader->SetAlpha(alpha);
        });
    }
    AudioManager::PlaySFX("camera_flash");
    if (engine::ui::RawImage* photo = _photoRawImage.Get())
        photo->SetTexture(_texture.get());
    if (engine::ui::CanvasGroup* photoGroup = _photoCanvasGroup.Get())
        photoGroup->SetAlpha(0);
    TweenValue(0, 1, TILT_TIME, Easing::Type::SineOut, [this](float v) {
        if (engine::ui::RectTransform* frame = _photoPanel.Get()) {
            glm::vec3 angles = frame->transform().localEulerAngles();
            // Only z is replaced, leaving the frame's other angles as they are. Halfway through
            // the eased value the tilt is 2.75 degrees, and it ends at 5.5.
            angles.z = TILT_DEGREES * v;
            frame->transform().SetLocalEulerAngles(angles);
        }
    });
    TweenValue(0, 1, PHOTO_FADE_TIME, Easing::Type::Linear, [this](float alpha) {
        if (engine::ui::CanvasGroup* photoGroup = _photoCanvasGroup.Get())
            photoGroup->SetAlpha(alpha);
    });
    // Read once, so the choices offered do not change while this panel is open.
    const bool rewardReady = PlayerData::Data().IsRewardShareReady();
    SetActive(_shareForRewardsPanel, rewardReady);
    SetActive(_shareForNothingPanel, !rewardReady);
    SetActive(_shareCompletePanel, false);
    SetActive(_photoNotKeptText, false);

    Join(_backButton, &PhoneCameraScreenCapturedPanel::OnCloseClick);
    Join(_buttonGift, &PhoneCameraScreenCapturedPanel::OnShareForGiftClick);
    Join(_buttonStars, &PhoneCameraScreenCapturedPanel::OnShareForStarsClick);
    Join(_buttonShare, &PhoneCameraScreenCapturedPanel::OnShareForNothinClick);
    Join(_buttonShareComplete, &PhoneCameraScreenCapturedPanel::OnShareCompleteClick);
}

// Returns true for the first caller only. Close and the three share buttons all go through it, so
// two quick taps cannot start two shares or close a panel whose share has just begun.
bool PhoneCameraScreenCapturedPanel::TakeChoice()
{
    if (_readyToClose)
        return false;
    _readyToClose = true;
    return true;
}

void PhoneCameraScreenCapturedPanel::OnCloseClick()
{
    if (TakeChoice())
        Close();
}

void PhoneCameraScreenCapturedPanel::OnShareForGiftClick()
{
    if (TakeChoice())
        ShowCompletePanel(
            ShareReward::Gift, PhotoShareService::ShareCallbackHandler::Bound(*this, [this](bool success) { OnSharedForGift(success); }));
}

void PhoneCameraScreenCapturedPanel::OnShareForStarsClick()
{
    if (TakeChoice())
        ShowCompletePanel(
            ShareReward::Stars, PhotoShareService::ShareCallbackHandler::Bound(*this, [this](bool success) { OnSharedForStars(success); }));
}

void PhoneCameraScreenCapturedPanel::OnShareForNothinClick()
{
    if (TakeChoice())
        ShowCompletePanel(
            ShareReward::None, PhotoShareService::ShareCallbackHandler::Bound(*this, [this](bool success) { OnSharedForNothin(success); }));
}

void PhoneCameraScreenCapturedPanel::ShowCompletePanel(ShareReward reward, PhotoShareService::ShareCallbackHandler callback)
{
    // Kept so that ChosenReward can report the choice afterwards.
    _shareReward = reward;
    bool gift = false, star = false, checkmark = false;
    switch (reward) {
    case ShareReward::Gift: gift = true; break;
    case ShareReward::Stars: star = true; break;
    case ShareReward::None: checkmark = true; break;
    // An unknown reward is logged and shown with the checkmark of a plain share, so the completion
    // button never lacks an icon.
    default:
        engine::Log::Error(
            "[PhoneCameraScreenCapturedPanel] ShareReward." + std::to_string(static_cast<int>(reward)) + " has not been configured", this);
        checkmark = true;
        break;
    }
    SetActive(_buttonShareCompleteGiftIcon, gift);
    SetActive(_buttonShareCompleteStarIcon, star);
    SetActive(_buttonShareCompleteCheckmarkIcon, checkmark);
    SetActive(_shareForRewardsPanel, false);
    SetActive(_shareForNothingPanel, false);
    SetActive(_shareCompletePanel, true);
    if (PhotoShareService* sharing = PhotoShareService::Current())
        _shareId = sharing->BeginShare(_shareText, _texture.get(), _texturePath, reward, std::move(callback));
    else
        engine::Log::Error("[PhoneCameraScreenCapturedPanel] No sharing manager to share the photo with", this);
}

void PhoneCameraScreenCapturedPanel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // An id of 0 means no share has been started, and once the panel is closing its texts no
    // longer matter.
    if (_shareId == 0 || _closing)
        return;
    // The share goes on (and pays as it would) when the photo could not be saved: the player is told.
    const PhotoShareService* sharing = PhotoShareService::Current();
    if (sharing && !sharing->PhotoKept(_shareId)) {
        SetActive(_shareReturnText, false);
        SetActive(_photoNotKeptText, true);
    }
}

// Guarded by _closing and not by TakeChoice, since the choice was already spent when the share
// began.
void PhoneCameraScreenCapturedPanel::OnShareCompleteClick()
{
    if (_closing)
        return;
    PhotoShareService* sharing = PhotoShareService::Current();
    // Only this panel's own share is decided here; one replaced by a later panel's share has nothing
    // left to complete, so the panel just goes.
    if (!sharing || !sharing->CompleteShare(_shareId))
        Close();
}

void PhoneCameraScreenCapturedPanel::OnSharedForGift(bool success)
{
    if (success) {
        // The gift is booked in the player data before the message is raised, so whoever shows it
        // finds it already there.
        PlayerData::Data().ProcessItemReceipt(ItemReceipt::Gifts(1));
        Messenger::UI_ShowGiftReceived.Raise();
    } else {
        AudioManager::PlaySFX("share_fail");
    }
    Close();
}

void PhoneCameraScreenCapturedPanel::OnSharedForStars(bool success)
{
    if (success) {
        // One receipt serves both the payment and the HUD, so the stars shown match the seven that
        // are paid.
        const ItemReceipt reward = ItemReceipt::Stars(SHARE_STARS);
        PlayerData::Data().ProcessItemReceipt(reward);
        Messenger::UI_ShowItemInHUD.Raise(reward);
    } else {
        AudioManager::PlaySFX("share_fail");
    }
    // The panel closes after a failed share as well, so there is no second try from the same
    // photo.
    Close();
}

// The result is ignored because a plain share has nothing to pay.
void PhoneCameraScreenCapturedPanel::OnSharedForNothin(bool) { Close(); }

void PhoneCameraScreenCapturedPanel::Close()
{
    if (_closing)
        return;
    // Both flags are set before the event is raised, so a listener that calls Close again returns
    // at once and no share button can act during the fade.
    _closing = true;
    _readyToClose = true;
    OnClosedEvent.Raise();
    // Listeners are dropped after the one notification; the screen counts its open panels by it
    // and must hear it just once per panel.
    OnClosedEvent.Clear();
    TweenValue(
        1, 0, CLOSE_TIME, Easing::Type::Linear,
        [this](float alpha) {
            if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
                group->SetAlpha(alpha);
        },
        [this] { engine::Destroy(gameObject()); });
}

void PhoneCameraScreenCapturedPanel::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // The image must let go of the texture before the panel's unique_ptr frees it, or it would
    // keep a dangling pointer.
    if (engine::ui::RawImage* photo = _photoRawImage.Get())
        photo->SetTexture(nullptr);
}

// Lists only the widget references. The photo, share text, share id and flags belong to one
// showing and are filled in as it runs.
void PhoneCameraScreenCapturedPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_flashFader", _flashFader);
    visitor.Field("_backButton", _backButton);
    visitor.Field("_photoPanel", _photoPanel);
    visitor.Field("_photoRawImage", _photoRawImage);
    visitor.Field("_photoCanvasGroup", _photoCanvasGroup);
    visitor.Field("_shareForRewardsPanel", _shareForRewardsPanel);
    visitor.Field("_buttonGift", _buttonGift);
    visitor.Field("_buttonStars", _buttonStars);
    visitor.Field("_shareForNothingPanel", _shareForNothingPanel);
    visitor.Field("_buttonShare", _buttonShare);
    visitor.Field("_shareCompletePanel", _shareCompletePanel);
    visitor.Field("_buttonShareComplete", _buttonShareComplete);
    visitor.Field("_buttonShareCompleteCheckmarkIcon", _buttonShareCompleteCheckmarkIcon);
    visitor.Field("_buttonShareCompleteStarIcon", _buttonShareCompleteStarIcon);
    visitor.Field("_buttonShareCompleteGiftIcon", _buttonShareCompleteGiftIcon);
    visitor.Field("_shareReturnText", _shareReturnText);
    visitor.Field("_photoNotKeptText", _photoNotKeptText);
    visitor.Field("_canvasGroup", _canvasGroup);
}

} // namespace PhoneUI::Camera
