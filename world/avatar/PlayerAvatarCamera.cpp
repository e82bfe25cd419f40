/*
 * Caches the Camera component beside it at creation, so Camera() has nothing to give before then.
 */
#include "world/avatar/PlayerAvatarCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void PlayerAvatarCamera::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _camera = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>());
}
