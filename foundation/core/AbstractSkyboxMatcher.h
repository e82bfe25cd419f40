#pragma once

#include "engine/core/Event.h"
#include "engine/render/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

// Base of the component on the main scene controller's object that follows the background's sky
// (world/SkyboxMatcher). The main scene puts every skybox it announces into the render settings.
class AbstractSkyboxMatcher : public AbstractBehaviour {
public:
    engine::Event<engine::Skybox&> OnSkyboxChangedEvent;
};
