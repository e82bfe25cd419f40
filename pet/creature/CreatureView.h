#pragma once

#include "data/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/anim/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

class CreatureViewAnimator;

// The root component of a species' creature template ("Creatures/Creature_" + species): its animated
// child's companion and its layout rectangle on the screen canvas. Creature managers and the phone's
// creature list make and play them.
class CreatureView : public AbstractBehaviour {
public:
    // A copy of the species' template under `parent`, keeping its own local placement, and the copy's
    // view; null when the template is missing (logged by the loader) or has no view at its root
    // (logged here; the copy is then destroyed).
    static CreatureView* InstantiateTemplate(const CreatureProperties& species, engine::Transform& parent);

    // Binds the view to the manager that shows it.
    void Setup(CreatureManager& manager);

    CreatureManager* Manager() const { return _manager.Get(); }
    // The companion's state machine; null without a companion or an animator beside it.
    engine::Animator* StateMachine() const;
    // The view's own layout rectangle, looked up on first use.
    engine::ui::RectTransform* ScreenRect() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<CreatureViewAnimator> _animator;
    mutable engine::Ref<engine::ui::RectTransform> _screenRect;
    engine::Ref<CreatureManager> _manager;
};
