#pragma once

#include "phone/apps/camera/PhotoShareService.h"

#include "engine/core/Event.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PhoneUI::Camera {

// One photo just taken: it flashes in, tilts and offers the share choices (for a gift or stars while
// the share reward is ready, else a plain share); after the share sheet the player taps the completion
// button, the share is decided and paid, and the panel fades out and goes.
class PhoneCameraScreenCapturedPanel : public AbstractBehaviour {
public:
    static constexpr int SHARE_STARS = 7;
    static constexpr float FLASH_TIME = 0.5f;
    static constexpr float TILT_TIME = 0.3f;
    static constexpr float TILT_DEGREES = 5.5f;
    static constexpr float PHOTO_FADE_TIME = 1.2f;
    static constexpr float CLOSE_TIME = 0.3f;

    PhoneCameraScreenCapturedPanel();
    ~PhoneCameraScreenCapturedPanel() override;

    // The panel owns the photo from here on.
    void Setup(std::unique_ptr<engine::Texture2D> texture, const std::string& texturePath);
    void Close();
    void ShowCompletePanel(ShareReward reward, PhotoShareService::ShareCallbackHandler callback);
    // The text handed to the share sheet.
    void SetShareText(std::string text) { _shareText = std::move(text); }

    void OnCloseClick();
    void OnShareForGiftClick();
    void OnShareForStarsClick();
    void OnShareForNothinClick();
    void OnShareCompleteClick();

    bool IsClosing() const { return _closing; }
    ::ShareReward ChosenReward() const { return _shareReward; }
    const std::string& TexturePath() const { return _texturePath; }
    engine::Texture2D* Texture() const { return _texture.get(); }

    engine::Event<> OnClosedEvent;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OnSharedForGift(bool success);
    void OnSharedForStars(bool success);
    void OnSharedForNothin(bool success);
    bool TakeChoice();
    void Join(const engine::Ref<BasicPhoneButton>& button, void (PhoneCameraScreenCapturedPanel::*handler)());

    engine::Ref<engine::ui::CanvasGroup> _flashFader;
    engine::Ref<BasicPhoneButton> _backButton;
    engine::Ref<engine::ui::RectTransform> _photoPanel;
    engine::Ref<engine::ui::RawImage> _photoRawImage;
    engine::Ref<engine::ui::CanvasGroup> _photoCanvasGroup;
    engine::Ref<engine::GameObject> _shareForRewardsPanel;
    engine::Ref<BasicPhoneButton> _buttonGift, _buttonStars;
    engine::Ref<engine::GameObject> _shareForNothingPanel;
    engine::Ref<BasicPhoneButton> _buttonShare;
    engine::Ref<engine::GameObject> _shareCompletePanel;
    engine::Ref<BasicPhoneButton> _buttonShareComplete;
    engine::Ref<engine::GameObject> _buttonShareCompleteCheckmarkIcon, _buttonShareCompleteStarIcon, _buttonShareCompleteGiftIcon;
    // Says the photo could not be saved where the player finds it, in place of the return hint.
    engine::Ref<engine::GameObject> _shareReturnText, _photoNotKeptText;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

    ShareReward _shareReward = ShareReward::None;
    std::unique_ptr<engine::Texture2D> _texture;
    std::string _texturePath;
    std::string _shareText;
    std::uint64_t _shareId = 0;
    bool _readyToClose = false;
    bool _closing = false;
};

} // namespace PhoneUI::Camera
