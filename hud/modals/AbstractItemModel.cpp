/*
 * Looks the animator up once, at creation; without one, Animator() returns null.
 */
#include "hud/modals/AbstractItemModel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void AbstractItemModel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _animator = engine::Ref(gameObject().GetComponent<engine::Animator>());
}
