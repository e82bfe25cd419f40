#pragma once

#include "data/vocabulary/Screens.h"
#include "pet/Forward.h"
#include "pet/device/AbstractDeviceElement.h"

#include "engine/render/Forward.h"

// What the devices and their models ask of a device's screen manager, which lives with the screens
// above them (ScreenManager derives from this). A device reaches its screen manager only through here.
class AbstractScreenManager : public AbstractDeviceElement {
public:
    // Opens a screen by id; ids that need a typed entry are refused with an error.
    virtual void GoToScreen(Screens screen) = 0;
    // Leaves and destroys the current screen.
    virtual void Clear() = 0;
    // The device's screen renders only while active; switching on focuses the current screen.
    virtual void SetActive(bool active) = 0;
    // Takes the two screen colours of the model's skin; called whenever the device's model changes.
    virtual void OnDeviceViewSetup(DeviceViewManager& viewManager) = 0;
    // The id asked for when the current screen opened; None while no screen is shown.
    virtual Screens CurrentScreenID() const = 0;
    // A minigame or the game end screen is showing.
    virtual bool IsGame() const = 0;
    // The device's own screen material, which the model puts on its display (null before set-up).
    virtual engine::Material* Material() const = 0;
};
