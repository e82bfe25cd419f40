#include "pet/view/DeviceView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "pet/view/DeviceViewCameraRegions.h"
#include "pet/view/DeviceViewManager.h"
#include "pet/view/DeviceViewShakeManager.h"

DeviceViewManager* DeviceView::Manager() const { return _manager.Get(); }

engine::MeshRenderer* DeviceView::ScreenRenderer() const { return _screen.Get(); }

engine::Material* DeviceView::SkinMaterial() const { return nullptr; }

// Until the model is set up its part managers are those on its root.
DeviceViewCameraRegions* DeviceView::CameraRegions() const
{
    return _cameraRegions ? _cameraRegions.Get() : GetComponent<DeviceViewCameraRegions>();
}

DeviceViewShakeManager* DeviceView::ShakeManager() const
{
    return _shakeManager ? _shakeManager.Get() : GetComponent<DeviceViewShakeManager>();
}

void DeviceView::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_screen", _screen);
}
