#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

// A sky for the camera on the same object, drawn instead of the global one when that camera clears
// with the skybox. Without a camera it only holds a material (others may read it).
class Skybox : public Component {
public:
    Material* material() const { return _material.Get(); }
    void SetMaterial(Material* material) { _material = Ref<Material>(material); }

    void Fields(FieldVisitor& visitor) override;

private:
    Ref<Material> _material;
};

} // namespace engine
