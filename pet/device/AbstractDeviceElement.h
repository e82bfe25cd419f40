#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Ref.h"

// The base of every per-device component (screen manager, model manager, creature display, pooper,
// bubbler, history camera). Its device sets it up once, in the device manager's creation hook, before
// any element's first frame; until then Device() is null.
class AbstractDeviceElement : public AbstractBehaviour {
public:
    ::Device* Device() const;

    // Stores the device, then calls OnSetup.
    void Setup(::Device& device);

protected:
    // Runs once, right after the device is stored; overriders call the base first.
    virtual void OnSetup() { }

private:
    engine::Ref<::Device> _device;
};
