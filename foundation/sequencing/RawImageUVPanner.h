#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

#include <glm/vec2.hpp>

// Scrolls the texture of the raw image on its object: after every frame its texture rectangle moves by
// unitsPerSecond times the component's own frame time, keeping its size. The offset is not wrapped;
// the texture repeats.
class RawImageUVPanner : public AbstractBehaviour {
public:
    // Texture-coordinate units per second along x and y.
    glm::vec2 unitsPerSecond { 0.f, 0.f };

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    engine::Ref<engine::ui::RawImage> _rawImage;
};
