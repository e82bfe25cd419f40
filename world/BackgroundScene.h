#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "foundation/time/AbstractBehaviour.h"

#include <glm/glm.hpp>

// The root component of a background scene: its sky, flat ambient light, fog and the two camera poses
// (start view and background view) that the background manager hands to the world camera. The newest
// background scene is the registered Instance; it announces itself on its first frame and when destroyed.
class BackgroundScene : public AbstractBehaviour {
public:
    // The scene's fog, written into the global render settings by SetSceneRenderSettings.
    class FogSettings {
    public:
        bool UseFog() const { return _useFog; }
        const glm::vec4& Color() const { return _color; }
        engine::FogMode Mode() const { return _mode; }
        float LinearStartDistance() const { return _linearStartDistance; }
        float LinearEndDistance() const { return _linearEndDistance; }
        float ExponentialDensity() const { return _expDensity; }

        void Fields(engine::FieldVisitor& visitor);

    private:
        bool _useFog = false;
        glm::vec4 _color { 1, 1, 1, 1 };
        engine::FogMode _mode = engine::FogMode::Exponential;
        float _linearStartDistance = 0;
        float _linearEndDistance = 200;
        float _expDensity = 0.01f;
    };

    // The newest background scene, or null while none exists.
    static BackgroundScene* Instance();

    // The background's sky; null when it has none.
    engine::Material* SkyboxMaterial() const { return _skyboxMaterial.Get(); }
    // Poses only: both cameras are switched off when the scene is created.
    engine::Camera* StartCamera() const { return _startCamera.Get(); }
    engine::Camera* BackgroundCamera() const { return _backgroundCamera.Get(); }
    const glm::vec4& AmbientLight() const { return _ambientLight; }
    const FogSettings& Fog() const { return _fog; }

    // Puts this scene's sky, flat ambient light and fog into the global render settings.
    void SetSceneRenderSettings() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Material> _skyboxMaterial;
    glm::vec4 _ambientLight { 1, 1, 1, 1 };
    FogSettings _fog;
    engine::Ref<engine::Camera> _startCamera;
    engine::Ref<engine::Camera> _backgroundCamera;
};
