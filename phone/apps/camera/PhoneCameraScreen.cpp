/*
 * Runs the phone's camera screen on top of ScreenshotRegionManager, which holds the view and zoom,
 * and CameraPictureCompositor, which delivers the photo. OnCreated wires the controls,
 * OnFirstFrame engages the camera and OnExit disengages it. A capture goes from OnCaptureClicked
 * through the compositor's callback to OnPictureCaptured, which opens a panel or shows the status
 * text. _capturing blocks a second shutter press in the meantime, and _panelsShown decides when
 * the controls return.
 */
#include "phone/apps/camera/PhoneCameraScreen.h"

#include "phone/apps/camera/PhoneCameraScreenCaptureButton.h"
#include "phone/apps/camera/PhoneCameraScreenCapturedPanel.h"
#include "phone/apps/camera/PhoneCameraScreenViewArrowButton.h"
#include "phone/buttons/BasicPhoneButton.h"
#include "phone/shell/Phone.h"
#include "phone/shop/PhoneRowBuilder.h"
#include "phone/stack/PhoneCameraReturn.h"
#include "phone/stack/PhoneScreenManager.h"

#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Slider.h"
#include "world/photo/CameraPictureCompositor.h"
#include "world/photo/ScreenshotRegionManager.h"

#include <initializer_list>

namespace PhoneUI::Camera {

// The flag is kept by PhoneCameraReturn rather than by a screen instance, so it can be set without
// having a screen at hand.
bool PhoneCameraScreen::ReturnIsHome() { return PhoneCameraReturn::ReturnIsHome(); }

void PhoneCameraScreen::SetReturnIsHome(bool value) { PhoneCameraReturn::SetReturnIsHome(value); }

void PhoneCameraScreen::OnCreated()
{
    AbstractPhoneScreen::OnCreated();
    if (_captureButton)
        _captureButton->OnClickEvent.Join({ this, &PhoneCameraScreen::OnCaptureClicked });
    if (_viewButtonNext)
        _viewButtonNext->OnClickEvent.Join({ this, &PhoneCameraScreen::OnViewNextClicked });
    if (_viewButtonPrevious)
        _viewButtonPrevious->OnClickEvent.Join({ this, &PhoneCameraScreen::OnViewPreviousClicked });
    if (_zoomSlider)
        _zoomSlider->onValueChanged.Join({ this, &PhoneCameraScreen::UpdateZoomAmount });
    if (_zoomButtonIn)
        _zoomButtonIn->OnClickEvent.Join(engine::Event<>::HandlerType::Bound(*this, [this] { AddZoom(ZOOM_STEP); }));
    if (_zoomButtonOut)
        _zoomButtonOut->OnClickEvent.Join(engine::Event<>::HandlerType::Bound(*this, [this] { AddZoom(-ZOOM_STEP); }));
    // The template only serves as the source for copies made in OnPictureCaptured, so it is hidden
    // from the start.
    if (PhoneCameraScreenCapturedPanel* panel = _capturePanelTemplate.Get())
        panel->gameObject().SetActive(false);
    // The status text reports a failed capture, so it stays hidden until one happens.
    if (engine::ui::Text* status = _statusText.Get())
        status->gameObject().SetActive(false);
    if (engine::ui::RawImage* viewfinder = _viewfinder.Get())
        viewfinder->SetTexture(engine::RenderTexture::Load(VIEWFINDER_TEXTURE));
    RefreshRewardHint();
}

void PhoneCameraScreen::OnFirstFrame()
{
    AbstractPhoneScreen::OnFirstFrame();
    if (ScreenshotRegionManager* photo = ScreenshotRegionManager::Instance()) {
        // The views are reset before the camera is engaged, so a visit does not begin with what
        // the previous one left behind.
        photo->ResetAll();
        photo->EngageCamera();
    }
    if (engine::ui::Slider* slider = _zoomSlider.Get())
        slider->SetValue(1);
    // Set directly as well as through the slider, so the zoom starts at 1 even when the screen has
    // no slider.
    if (ScreenshotRegionManager* photo = ScreenshotRegionManager::Instance())
        photo->SetZoomAmount(1);
}

// Shows one of the two hints and hides the other, depending on whether the share reward is ready.
// It is run again whenever the controls return, since a share made from the panel may have changed
// the answer.
void PhoneCameraScreen::RefreshRewardHint()
{
    const bool ready = PlayerData::Data().IsRewardShareReady();
    if (engine::GameObject* available = _panelRewardAvailable.Get())
        available->SetActive(ready);
    if (engine::GameObject* unavailable = _panelRewardUnavailable.Get())
        unavailable->SetActive(!ready);
}

void PhoneCameraScreen::ShowControls(bool shown)
{
    // The list type is spelled out because the controls are pointers to different classes, from
    // which a plain braced list could not deduce a common element type.
    for (engine::Component* control : std::initializer_list<engine::Component*> { _captureButton.Get(), _viewButtonNext.Get(),
             _viewButtonPrevious.Get(), _zoomSlider.Get(), _zoomButtonIn.Get(), _zoomButtonOut.Get() })
        if (control)
            control->gameObject().SetActive(shown);
    // The status text is not brought back with the controls; only a failed capture shows it.
    if (shown) {
        RefreshRewardHint();
        return;
    }
    for (engine::GameObject* hint : { _panelRewardAvailable.Get(), _panelRewardUnavailable.Get() })
        if (hint)
            hint->SetActive(false);
    if (engine::ui::Text* status = _statusText.Get())
        status->gameObject().SetActive(false);
}

void PhoneCameraScreen::UpdateZoomAmount(float value)
{
    if (ScreenshotRegionManager* photo = ScreenshotRegionManager::Instance())
        photo->SetZoomAmount(value);
}

void PhoneCameraScreen::AddZoom(float amount)
{
    ScreenshotRegionManager* photo = ScreenshotRegionManager::Instance();
    if (!photo)
        return;
    // The step is added to the manager's zoom, not to the slider's, so the buttons work without a
    // slider: 1 plus one step of 0.1 asks for 1.1.
    photo->SetZoomAmount(photo->ZoomAmount() + amount);
    if (engine::ui::Slider* slider = _zoomSlider.Get())
        slider->SetValueWithoutNotify(photo->ZoomAmount());
}

void PhoneCameraScreen::OnViewNextClicked()
{
    if (ScreenshotRegionManager* photo = ScreenshotRegionManager::Instance())
        photo->IncrementViewIndex(1);
}

void PhoneCameraScreen::OnViewPreviousClicked()
{
    if (ScreenshotRegionManager* photo = ScreenshotRegionManager::Instance())
        photo->IncrementViewIndex(-1);
}

void PhoneCameraScreen::OnBackButtonPressed()
{
    PhoneScreenManager* manager = ScreenManager.Get();
    if (!manager)
        return;
    if (ReturnIsHome())
        manager->GoToScreen(PhoneScreen::Home, false);
    else if (::Phone* phone = manager->Phone())
        phone->Hide();
}

// Balances EngageCamera in OnFirstFrame; without it the camera would stay engaged after the screen
// is left.
void PhoneCameraScreen::OnExit()
{
    AbstractPhoneScreen::OnExit();
    if (ScreenshotRegionManager* photo = ScreenshotRegionManager::Instance())
        photo->DisengageCamera();
}

void PhoneCameraScreen::OnCaptureClicked()
{
    if (_capturing)
        return;
    // Set before the request goes out and cleared only in OnPictureCaptured, so every outcome has
    // to end there or the shutter stays blocked.
    _capturing = true;
    if (engine::ui::Text* status = _statusText.Get())
        status->gameObject().SetActive(false);
    // Counted when a capture starts, before it is known whether a picture will arrive.
    GoalManager::IncrementGoal(GoalType::Social_Photos_Taken);
    CameraPictureCompositor* compositor = CameraPictureCompositor::Instance();
    if (!compositor) {
        engine::Log::Error("[PhoneCameraScreen] No camera to take the photo with", this);
        // Takes the ordinary failure path with no texture, which frees the shutter and shows the
        // status text.
        OnPictureCaptured(nullptr, {});
        return;
    }
    // The answer may come after the screen has gone (the phone put away mid-capture).
    engine::Ref<PhoneCameraScreen> self(this);
    // The lambda holds the weak handle instead of this. If the screen is gone, Get returns null
    // and the texture is freed with the callback's own unique_ptr.
    compositor->CaptureComposite([self](std::unique_ptr<engine::Texture2D> texture, const std::string& path) {
        if (PhoneCameraScreen* screen = self.Get())
            screen->OnPictureCaptured(std::move(texture), path);
    });
}

void PhoneCameraScreen::OnPictureCaptured(std::unique_ptr<engine::Texture2D> texture, const std::string& path)
{
    // Cleared ahead of the checks below, so the early return leaves the shutter usable too.
    _capturing = false;
    PhoneCameraScreenCapturedPanel* panelTemplate = _capturePanelTemplate.Get();
    if (!texture || path.empty() || !panelTemplate) {
        // Refused or failed: the shutter works again and the player hears why nothing came.
        if (engine::ui::Text* status = _statusText.Get())
            status->gameObject().SetActive(true);
        return;
    }
    PhoneCameraScreenCapturedPanel& panel = PhoneRowBuilder::Copy(*panelTemplate);
    panelTemplate->gameObject().SetActive(false);
    panel.SetShareText(ShareText());
    // Ownership of the texture moves into the panel here; the screen keeps no pointer to it.
    panel.Setup(std::move(texture), path);
    panel.OnClosedEvent.Join({ this, &PhoneCameraScreen::OnCaptureModalClosed });
    // Counted rather than flagged because panels can overlap: with two open, the first to close
    // takes the count from 2 to 1 and the controls stay hidden until the second brings it to 0.
    ++_panelsShown;
    ShowControls(false);
}

// Runs when a panel starts to close, so the controls are back while that panel is still fading
// out. The check above zero keeps the count from going negative if this is called with no panel
// open.
void PhoneCameraScreen::OnCaptureModalClosed()
{
    if (_panelsShown > 0)
        --_panelsShown;
    if (_panelsShown == 0)
        ShowControls(true);
}

std::string PhoneCameraScreen::ShareText() const
{
    return "I'm Playing " + _socialHandle + "! Download it and raise some cute Zofs with me! - " + _storeLink;
}

// The capture flag and the panel count are left out, as they describe a running session and not
// the screen's setup.
void PhoneCameraScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneScreen::Fields(visitor);
    visitor.Field("_captureButton", _captureButton);
    visitor.Field("_viewButtonNext", _viewButtonNext);
    visitor.Field("_viewButtonPrevious", _viewButtonPrevious);
    visitor.Field("_zoomSlider", _zoomSlider);
    visitor.Field("_zoomButtonIn", _zoomButtonIn);
    visitor.Field("_zoomButtonOut", _zoomButtonOut);
    visitor.Field("_panelRewardAvailable", _panelRewardAvailable);
    visitor.Field("_panelRewardUnavailable", _panelRewardUnavailable);
    visitor.Field("_capturePanelTemplate", _capturePanelTemplate);
    visitor.Field("_statusText", _statusText);
    visitor.Field("_viewfinder", _viewfinder);
    visitor.Field("_socialHandle", _socialHandle);
    visitor.Field("_storeLink", _storeLink);
}

} // namespace PhoneUI::Camera
