#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

// The main scene's device drop-shadow manager: it holds the shared material of the drop shadows of
// device bodies and battery tabs, which the device models take when they are set up. The first one
// created registers itself as Instance until destroyed.
class ZofZofShadowManager : public AbstractBehaviour {
public:
    static ZofZofShadowManager* Instance();

    engine::Material* DeviceShadowMaterial() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Material> _deviceShadowMaterial;
    engine::Ref<engine::GameObject> _deviceShadowRenderer;
};
