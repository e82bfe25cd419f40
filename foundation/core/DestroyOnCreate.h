#pragma once

#include "engine/core/Component.h"

// Removes its own scene object as soon as it is created (authoring-only objects in scenes).
class DestroyOnCreate final : public engine::Component {
protected:
    void Awake() override;
};
