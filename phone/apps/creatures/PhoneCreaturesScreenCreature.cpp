/*
 * Shows one species as a list item: Setup stores the species, names the object after it and queues
 * LoadView, which builds the view in the item's container, fits it, sets it idling and keeps it
 * for View().
 */
#include "phone/apps/creatures/PhoneCreaturesScreenCreature.h"

#include "data/catalogues/CreatureProperties.h"
#include "data/save/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/CreatureView.h"

namespace PhoneUI::Creatures {

CreatureView* PhoneCreaturesScreenCreature::View() const { return _view.Get(); }

void PhoneCreaturesScreenCreature::Setup(int, const CreatureProperties& creature, float loadDelay)
{
    // Stored before the callback is queued, because LoadView reads the species from this field and
    // does nothing while it is null.
    _creature = &creature;
    gameObject().SetName("[Creature: " + EnumName(creature.ID()) + "]");
    TimeDelayedCallback(loadDelay, [this] { LoadView(); });
}

void PhoneCreaturesScreenCreature::LoadView()
{
    engine::ui::RectTransform* container = Container();
    if (!_creature || !container)
        return;
    HideLoadingImage();
    CreatureView* view = CreatureView::InstantiateTemplate(*_creature, container->transform());
    if (!view)
        return;
    FitView(view->gameObject(), view->ScreenRect());
    if (engine::Animator* animator = view->StateMachine()) {
        animator->SetInteger("IdleState", 1);
        animator->Play("idle", 0);
    }
    _view = engine::Ref<CreatureView>(view);
    // The second argument is true for a species the player never hatched, the case drawn as a
    // silhouette.
    ShowView(view->gameObject(), !PlayerData::Data().HasCreatureBeenHatched(_creature->ID()));
}

} // namespace PhoneUI::Creatures
