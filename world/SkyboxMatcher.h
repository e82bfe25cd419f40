#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "foundation/core/AbstractSkyboxMatcher.h"
#include "world/Forward.h"

// Sits on the main scene controller's object: each time a background scene has loaded it puts the
// current background's skybox material into its skybox component and raises OnSkyboxChangedEvent with it.
class SkyboxMatcher : public AbstractSkyboxMatcher {
public:
    engine::Skybox* skybox() const { return _skybox.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnBackgroundSceneLoaded(BackgroundScene& scene);

    engine::Ref<engine::Skybox> _skybox;
};
