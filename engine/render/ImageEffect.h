#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class RenderTexture;

// A full-screen pass after its camera has drawn. A camera runs the enabled effects on its object in
// component order, each reading the previous picture; the last one writes the camera's target.
// The base blits the source through its material; subclasses with state (history, several passes)
// override OnRenderImage.
class ImageEffect : public Component {
public:
    Material* material() const { return _material.Get(); }
    void SetMaterial(Material* material) { _material = Ref<Material>(material); }

    // Draws `source` into `destination` (null: the camera's own target, the screen for screen cameras).
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination);

    void Fields(FieldVisitor& visitor) override;

private:
    Ref<Material> _material;
};

} // namespace engine
