#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

// The camera that films the avatar, taken from its own object when created.
class PlayerAvatarCamera : public AbstractBehaviour {
public:
    engine::Camera* Camera() const { return _camera.Get(); }

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::Camera> _camera;
};
