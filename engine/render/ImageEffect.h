#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/render/Material.h"

#include <cstdint>

namespace engine {

// A full-screen pass after its camera has drawn. A camera runs the enabled effects on its object in
// component order, each reading the previous picture; the last one writes the camera's target.
// The base blits the source through its material; subclasses with state (history, several passes)
// override OnRenderImage.
class ImageEffect : public Component {
public:
    ImageEffect();
    ~ImageEffect() override;

    // Changes whenever an image effect is made or goes, so cameras know when to look for theirs again.
    static std::uint64_t Serial();

    Material* material() const { return _material.Get(); }
    void SetMaterial(Material* material) { _material = Ref<Material>(material); }

    // Draws `source` into `destination` (null: the camera's own target, the screen for screen cameras).
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination);

    void Fields(FieldVisitor& visitor) override;

private:
    Ref<Material> _material;
};

} // namespace engine
