#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// A directional light: it shines along its transform's +Z. The "Lit" shader and game shaders that
// call ZfLighting use the first enabled light on an active object.
class Light : public Component {
public:
    ~Light() override;

    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

    // The light the lit shaders use, or null.
    static Light* Main();

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 _color { 1, 0.96f, 0.84f, 1 };
    float _intensity = 1;
    bool _listed = false;
};

} // namespace engine
