#pragma once

#include "foundation/input/PlayerInput.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"
#include "pet/device/DeviceCameraRegionData.h"
#include "pet/device/DeviceColorData.h"
#include "pet/device/DeviceDataContainer.h"
#include "pet/device/DeviceShakeType.h"
#include "pet/device/DeviceTransformData.h"

#include "engine/core/Event.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Forward.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DeviceBubbler;
class DeviceHistoryCamera;

// One pet device of the main scene's row: its slot index, its slot wrapper and the elements that make
// it work (screen manager, model manager, creature display, camera pose holder, history camera, poop
// mask and soap bubbles). It answers button reads only while it is focused and accepts input, and it
// carries out its slot's life-cycle steps. Every copy of the manager's template carries its elements
// as children.
class Device : public AbstractBehaviour {
public:
    using ShakeType = DeviceShakeType;
    using ColorData = DeviceColorData;
    using CameraRegionData = DeviceCameraRegionData;
    using TransformData = DeviceTransformData;

    // Called once by the manager, in its creation hook, before any element's first frame.
    void Setup(DeviceManager& deviceManager, int index, const glm::vec3& devicePosition, const glm::quat& deviceRotation,
        const glm::vec3& deviceScale);
    // Keeps the slot wrapper (PlayerData's slot record at this device's index).
    void SetDataContainer(std::unique_ptr<DeviceDataContainer> dataContainer);

    int Index() const { return _index; }
    // Null before set-up.
    DeviceDataContainer* Data() const { return _data.get(); }
    AbstractScreenManager* Screen() const;
    CreatureManager* CreatureDisplay() const;
    DevicePooper* Pooper() const;
    DeviceBubbler* Bubbler() const;
    DeviceCameraTarget* Camera() const;
    DeviceHistoryCamera* HistoryCamera() const;
    DeviceViewManager* ViewManager() const;
    engine::GameObject* DeviceContainer() const;
    // Null before set-up.
    const CameraRegionData* CameraRegions() const { return _cameraRegionData.get(); }
    const ColorData* Colors() const { return _colors.get(); }
    // The manager's camera and zoom (null and 1 without a manager).
    DeviceCamera* GlobalDeviceCamera() const;
    float CameraZoom() const;

    // This is the focused device.
    bool IsActive() const;
    bool IsInputEnabled() const { return _isInputEnabled; }
    // Screens switch input off during scripted sequences; the device then reads no buttons.
    void SetInputEnabled(bool enabled) { _isInputEnabled = enabled; }
    bool CanChangeDevice() const { return _canChangeDevice; }
    // While false the player cannot swipe away from this device.
    void SetCanChangeDevice(bool canChange) { _canChangeDevice = canChange; }
    bool IsUsingMicrophone() const { return _isUsingMicrophone; }
    void EngageMicrophone() { _isUsingMicrophone = true; }
    void DisengageMicrophone() { _isUsingMicrophone = false; }
    // A minigame or the game end screen shows.
    bool IsPlayingGame() const;
    // The model manager holds a model.
    bool IsViewLoaded() const;
    // The model's skin material, or null while no model is loaded.
    engine::Material* SkinMaterial() const;
    // The loaded model's authored bubble box; an empty box at the origin while no model is loaded.
    engine::Bounds Bounds() const;
    // The centre of the model's screen; without a screen the model's position, without a model the
    // model manager's, without a model manager the device's.
    glm::vec3 FocalPointPosition() const;
    // A layout move is under way.
    bool IsMoving() const { return _transformData.has_value(); }

    // The device's screen renders only while active.
    void SetActive(bool active);
    // Starts a one-second move of the container to a new layout place, replacing any move under way.
    void UpdateDeviceTransform(const glm::vec3& position, const glm::quat& localRotation, const glm::vec3& localScale);

    // Button reads: false unless this device is focused and accepts input, else PlayerInput's answer.
    bool GetButton(PlayerInput::Button button) const;
    bool GetButtonDown(PlayerInput::Button button) const;
    bool GetButtonUp(PlayerInput::Button button) const;
    bool GetAnyButton() const;
    bool GetAnyButtonDown() const;
    bool GetAnyButtonUp() const;

    // Plays the sound only while this device is focused.
    void PlaySFX(std::string_view key) const;
    // Shakes the loaded model; nothing while no model is loaded.
    void Shake(ShakeType type);
    // Leaves the current screen and destroys the model manager's children, inactive ones included.
    void Clear();

    // Life cycle of the slot; each step reaches the store in one write.

    // The failure screen, after the burial and the photo: the creature's history is written, the slot
    // gets an empty record and loses its device; the screen goes back to Start.
    void HandleCreatureDeath(const std::string& historyPhotoPath);
    // The stars screen, after the photo: stars, the player experience the trade-in earned, the
    // species' trade-in count, the history entry and the next creature of the family, all in one
    // write. The device keeps its skin.
    void PrepareTradeIn(int starsEarned, const std::string& historyPhotoPath, int experienceGained = 0);
    // The reward doubler succeeded: the same stars once more.
    void DoubleTradeInStars(int starsEarned);
    // The end of a trade-in: egg selection and the first-trade message (once per save). Safe to run
    // again: on its first frame a device resumes a trade-in whose write happened before its screens
    // got this far.
    void FinalizeTradeIn();
    // The graveyard: the creature is murdered (dead); the failure screen's burial follows.
    void HandleMurderFromGraveyard();

    // Care-type screens join while they show; the HUD's help button invokes the focused device's.
    engine::Event<> HelpCallback;
    // Raised after this device's model was (re)built.
    engine::Event<> OnDeviceChangedEvent;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnViewChanged();
    // At set-up: a record left marked as trading in (no trade-in was written for it) is given back.
    void ResumeLifeCycle();
    // On the first frame, once every creation hook of the scene has run: a slot waiting for the next
    // egg of a traded-in family ends its trade-in (egg selection, the first-trade message once).
    void ResumeTradeIn();

    // Authored element references.
    engine::Ref<DeviceCameraTarget> _deviceCameraTarget;
    engine::Ref<DeviceViewCameraRegions> _defaultCameraRegions;
    engine::Ref<AbstractScreenManager> _screenManager;
    engine::Ref<CreatureManager> _creatureManager;
    engine::Ref<engine::GameObject> _deviceContainer;
    engine::Ref<DeviceViewManager> _deviceViewManager;
    engine::Ref<DevicePooper> _pooper;
    engine::Ref<DeviceBubbler> _bubbler;
    engine::Ref<DeviceHistoryCamera> _historyCamera;

    int _index = 0;
    bool _isInputEnabled = true;
    bool _canChangeDevice = true;
    bool _isUsingMicrophone = false;
    engine::Ref<DeviceManager> _deviceManager;
    std::unique_ptr<CameraRegionData> _cameraRegionData;
    std::unique_ptr<ColorData> _colors;
    std::optional<TransformData> _transformData;
    std::unique_ptr<DeviceDataContainer> _data;
};
