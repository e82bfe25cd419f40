#pragma once

#include "data/Forward.h"
#include "pet/Forward.h"
#include "pet/device/AbstractDeviceElement.h"
#include "pet/view/DeviceViewLoader.h"

#include "engine/core/Event.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>

// Keeps its device's 3D model in step with the skin id saved in the device's slot: every frame it
// compares the slot's id with the one its model was asked for, and on a change drops the model at
// once and loads the new one. Only ids of the catalogue pick a model; any other id shows the
// empty-slot model ("none"), with a warning unless the slot is plainly empty.
class DeviceViewManager : public AbstractDeviceElement {
public:
    static constexpr const char* CONTAINER_NAME = "[Model]";
    static constexpr float SCALE_IN_TIME = 1.f;

    // The current model, or null while none is loaded.
    ::DeviceView* DeviceView() const;
    // The current skin, or the placeholder skin when the catalogue does not know the slot's id.
    const DeviceSkinProperties& Properties() const;
    // The slot's skin id; none while the device or its slot wrapper is missing.
    std::optional<std::string> CurrentSkin() const;
    // The skin id the current (or loading) model was asked for.
    const std::optional<std::string>& PreviousSkin() const { return _previousSkin; }
    // The transform the model hangs under.
    engine::GameObject* Container() const;
    // A model load is under way.
    bool IsLoading() const { return static_cast<bool>(_currentLoadingProcess); }
    // The scale-in of a newly arrived model is running.
    bool IsScalingIn() const { return _scaleIn.IsRunning(); }

    // Raised after a new model is set up.
    engine::Event<> OnViewChangeEvent;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnSetup() override;
    void OnFrame() override;

    engine::Ref<::DeviceView> _device;
    const DeviceSkinProperties* _skinProperties = nullptr;

private:
    void RequestModel(const std::optional<std::string>& skin);
    void LeaveLoad();
    void OnModelLoaded(::DeviceView& view);
    void StartScaleIn();
    engine::Routine ScaleIn();

    engine::Ref<engine::GameObject> _container;
    std::optional<std::string> _previousSkin;
    bool _hasRequested = false;
    std::shared_ptr<DeviceViewLoader::LoadingProcess> _currentLoadingProcess;
    engine::RoutineHandle _scaleIn;
};
