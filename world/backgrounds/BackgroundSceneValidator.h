#pragma once

#include "foundation/time/AbstractBehaviour.h"

// Marks a background scene's root for the authoring checks (tests/world check the packaged scenes);
// it does nothing in play.
class BackgroundSceneValidator : public AbstractBehaviour { };
