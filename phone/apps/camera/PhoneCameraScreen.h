#pragma once

#include "phone/Forward.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <memory>
#include <string>

namespace PhoneUI::Camera {

class PhoneCameraScreenCaptureButton;
class PhoneCameraScreenCapturedPanel;
class PhoneCameraScreenViewArrowButton;

// The phone as a camera: while it is open the world camera shows the photo views; arrows step through
// them, a slider and two buttons zoom, and the shutter takes a photo shown in a panel of its own, from
// which it is shared (for a reward while the share reward is ready). The panel stands where the
// controls are: they are hidden while a photo's panel shows and come back when the last one closes.
class PhoneCameraScreen : public AbstractPhoneScreen {
public:
    static constexpr float ZOOM_STEP = 0.1f;
    // What the screenshot camera sees, shown on the display as the viewfinder.
    static constexpr const char* VIEWFINDER_TEXTURE = "Photo/rt_photo_view";

    // Whether back returns to the home screen (opened from inside the phone) or closes the phone.
    static bool ReturnIsHome();
    static void SetReturnIsHome(bool value);

    void OnBackButtonPressed() override;

    void OnCaptureClicked();
    void OnViewNextClicked();
    void OnViewPreviousClicked();
    void UpdateZoomAmount(float value);
    void AddZoom(float amount);
    void OnPictureCaptured(std::unique_ptr<engine::Texture2D> texture, const std::string& path);
    void OnCaptureModalClosed();

    bool IsCapturing() const { return _capturing; }
    // The sentence handed to the share sheet, from the social handle and store link settings.
    std::string ShareText() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnExit() override;

private:
    void RefreshRewardHint();
    void ShowControls(bool shown);

    engine::Ref<PhoneCameraScreenCaptureButton> _captureButton;
    engine::Ref<PhoneCameraScreenViewArrowButton> _viewButtonNext, _viewButtonPrevious;
    engine::Ref<engine::ui::Slider> _zoomSlider;
    engine::Ref<BasicPhoneButton> _zoomButtonIn, _zoomButtonOut;
    engine::Ref<engine::GameObject> _panelRewardAvailable, _panelRewardUnavailable;
    engine::Ref<PhoneCameraScreenCapturedPanel> _capturePanelTemplate;
    engine::Ref<engine::ui::Text> _statusText;
    engine::Ref<engine::ui::RawImage> _viewfinder;
    std::string _socialHandle = "@zofzofgame";
    std::string _storeLink = "https://zofzof.example/get";
    bool _capturing = false;
    int _panelsShown = 0;
};

} // namespace PhoneUI::Camera
