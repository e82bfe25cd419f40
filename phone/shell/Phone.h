#pragma once

#include "phone/stack/PhoneScreen.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "hud/buttons/AbstractHudPhone.h"
#include "pet/Forward.h"
#include "phone/Forward.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string_view>

// The in-game phone of the main scene: a hand holding a phone, seen by its own camera, whose display
// hosts the app screens. Opening it jumps the stack to an app, swings the arm up, pulls the camera in,
// dims the scene through the HUD fader and routes input to the phone; closing plays the reverse and
// hands input back to the game. It opens only while hidden and closes only while up, whichever way
// it is asked (HUD buttons, the return region, the back key), so the input state always ends with it.
class Phone : public AbstractBehaviour, public AbstractHudPhone {
public:
    enum class State : int { Hidden = 0, AnimatingIn = 1, AnimatingOut = 2, Showing = 3 };

    Phone();
    ~Phone() override;

    static Phone* Instance();

    bool IsShowing() const { return _state == State::AnimatingIn || _state == State::Showing; }
    State CurrentState() const { return _state; }

    void ShowHome() override { Show(PhoneScreen::Home); }
    void ShowCamera() override;
    void ShowAvatar() override { Show(PhoneScreen::Avatar); }
    void ShowDevices() { Show(PhoneScreen::Devices); }
    void ShowItemsReviver() override;
    void Hide() { StartHide(false); }
    void HideFast() { StartHide(true); }
    // A tap beside the phone puts it away, unless its press fell while a text message ran: that tap
    // read the message.
    void OnReturnRegionClicked();
    void OnReturnRegionPressed();

    // The tablet framing for a device model that names an iPad, in any letter case.
    static bool IsTabletModel(std::string_view deviceModel);
    CameraRegion* SelectedCameraRegionNear();

    void SetArmPosition(float t);
    void SetArmRotation(float t);
    void SetCameraDistance(float t);
    void SetAll(float t);
    void Enable();
    void Disable();
    void SetState(State state);
    void UpdateHandMaterial(glm::vec4 color);

    PhoneScreenManager* ScreenManager() const { return _screenManager.Get(); }
    engine::Camera* Camera() const;
    engine::Material* HandMaterial() const { return _handMaterial.get(); }
    float RestedInfluence() const { return _restedInfluence; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // Jumps to the app, then runs the show sequence; nothing unless the phone is hidden.
    AbstractPhoneScreen* Show(PhoneScreen screen);
    void StartHide(bool fast);
    engine::Routine show_cr();
    engine::Routine animateIn_cr();
    engine::Routine hide_cr(bool fast);
    engine::Routine animateOut_cr(bool fast);
    // A frame in, once every object has woken and the canvases have their places and scales: the
    // message box made ready for the home screen's first-open message unless the save has seen it.
    engine::Routine prepareOpening_cr();
    // Past the scene's first frames, one draw a frame while the phone is away, what its first opening
    // draws with: arm up, the phone's meshes and its display showing the home screen (into a small
    // picture of its view's kind), then its view and the HUD's fader as the overlay draws them; so the
    // GL programs and the driver's variants of the opening are made before it. The phone's first
    // opening ends it, whenever it comes; its pictures go as it ends (docs/warm-up.md).
    engine::Routine warmDrawing_cr();
    void FadeTo(float alpha);
    void Sway();
    // The phone's camera draws into a picture of the window's size that an overlay shows between the
    // HUD and the windows above it, so the HUD's fader dims the scene, not the phone.
    void ShowView(bool shown);
    void OnAvatarChanged();
    void OnAvatarPreviewChanged();

    engine::Ref<PhoneScreenManager> _screenManager;
    engine::Ref<engine::ui::CanvasGroup> _rootPanel;
    engine::Ref<AbstractPhoneButton> _buttonReturnRegion;
    engine::Ref<engine::GameObject> _testPanel;
    glm::vec4 _faderColor { 0, 0, 0, 1 };
    engine::Ref<engine::Camera> _camera;
    engine::Ref<CameraRegion> _cameraRegionFar;
    engine::Ref<CameraRegion> _cameraRegionNear;
    engine::Ref<CameraRegion> _cameraRegionNearTablet;
    engine::Ref<engine::MeshRenderer> _handRenderer;
    engine::Ref<engine::GameObject> _rotationRoot;
    engine::Ref<engine::GameObject> _phoneRoot;
    bool _isLandscape = false;
    bool _returnPressedDuringMessage = false;
    glm::vec3 _cameraRestedPosition { 0 };
    glm::quat _cameraRestedRotation { 1, 0, 0, 0 };
    float _restedInfluence = 0;
    std::unique_ptr<engine::Material> _handMaterial;
    engine::Ref<engine::ui::RawImage> _viewImage;
    std::unique_ptr<engine::RenderTexture> _viewTexture;
    State _state = State::Hidden;
    engine::Ref<CameraRegion> _selectedCameraRegionNear;
    bool _nearChosen = false;
    // The show's arm swing outlasts its input hand-over; a hide stops it so that the two do not pull
    // the arm at once.
    engine::RoutineHandle _armRotationTween;
    engine::RoutineHandle _armPositionTween;
    engine::RoutineHandle _drawingWarmup;
};
