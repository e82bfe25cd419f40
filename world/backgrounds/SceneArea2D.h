#pragma once

#include "foundation/math/Area2D.h"
#include "foundation/time/AbstractBehaviour.h"

// An outline on the ground of a background scene, kept for authoring; nothing reads it in play.
class SceneArea2D : public AbstractBehaviour {
public:
    Area2D area;

    void Fields(engine::FieldVisitor& visitor) override;
};
