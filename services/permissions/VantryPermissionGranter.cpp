/*
 * Queues permission requests and answers them from Update through one shared event.
 * GrantPermission makes sure a granter object exists and appends to its queue; Update empties the
 * queue, probing for a microphone where one is asked for, and sends each result as a message
 * string to permissionRequestCallbackInternal, which raises the event with a bool.
 */
#include "services/permissions/VantryPermissionGranter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/input/Microphone.h"

namespace {

struct State {
    engine::Event<bool> callback;
    engine::Ref<VantryPermissionGranter> instance;
    bool initialized = false;
    int binds = 0;
};

State& Current()
{
    static engine::RunLocal<State> state;
    return *state;
}

// The desktop's answer for the microphone: a capture device that opens (or one already recording).
bool CanOpenCaptureDevice()
{
    using engine::input::Microphone;
    std::vector<std::string> devices = Microphone::Devices();
    if (devices.empty())
        return false;
    // Looked at first, so that a recording in progress is neither restarted nor stopped by the
    // probe below.
    for (const std::string& device : devices)
        if (Microphone::IsRecording(device))
            return true;
    if (!Microphone::Start(devices.front(), false, 1, 0))
        return false;
    Microphone::End(devices.front());
    return true;
}

} // namespace

engine::Event<bool>& VantryPermissionGranter::PermissionRequestCallback() { return Current().callback; }

int VantryPermissionGranter::BindCount() { return Current().binds; }

void VantryPermissionGranter::Awake()
{
    State& state = Current();
    if (!state.instance)
        state.instance = engine::Ref<VantryPermissionGranter>(*this);
    engine::DontDestroyOnLoad(gameObject());
    if (gameObject().Name() != OBJECT_NAME)
        gameObject().SetName(OBJECT_NAME);
}

void VantryPermissionGranter::GrantPermission(VantryAndroidPermission permission)
{
    State& state = Current();
    if (!state.initialized) {
        // The new component's Awake fills state.instance, which the push below depends on.
        if (!state.instance)
            engine::GameObject::Create(OBJECT_NAME).AddComponent<VantryPermissionGranter>();
        ++state.binds;
        state.initialized = true;
    }
    if (state.instance)
        state.instance->_pending.push_back(permission);
}

void VantryPermissionGranter::Update()
{
    while (!_pending.empty()) {
        VantryAndroidPermission permission = _pending.front();
        // Taken off the queue before the answer is raised, so a handler may ask again; the loop
        // then picks up a request added to this queue too.
        _pending.pop_front();
        // Only the microphone is probed; another permission is granted without opening a device.
        bool granted = permission != VantryAndroidPermission::USE_MICROPHONE || CanOpenCaptureDevice();
        permissionRequestCallbackInternal(granted ? PERMISSION_GRANTED : PERMISSION_DENIED);
    }
}

void VantryPermissionGranter::permissionRequestCallbackInternal(const std::string& message)
{
    // Anything but the exact granted text counts as a refusal.
    Current().callback.Raise(message == PERMISSION_GRANTED);
}
