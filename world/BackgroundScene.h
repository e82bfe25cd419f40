#pragma once

#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"

namespace engine {
class Material;
}

// The root component of a background scene: it announces itself on its first frame and when destroyed.
class BackgroundScene : public AbstractBehaviour {
public:
    // The background's sky; null when it has none.
    engine::Material* SkyboxMaterial() const { return _skyboxMaterial.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Material> _skyboxMaterial;
};
