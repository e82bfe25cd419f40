#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

// The base of the 3D item models: it keeps the animator on its own object.
class AbstractItemModel : public AbstractBehaviour {
public:
    engine::Animator* Animator() const { return _animator.Get(); }

protected:
    void OnCreated() override;

    engine::Ref<engine::Animator> _animator;
};
