#pragma once

#include "data/Forward.h"
#include "pet/Forward.h"
#include "phone/shop/PhoneCatalogueItem.h"

#include "engine/core/Ref.h"

namespace PhoneUI::Creatures {

// One species of the creatures app's list (a silhouette while it was never hatched).
class PhoneCreaturesScreenCreature : public PhoneCatalogueItem {
public:
    // Names the item after the species and makes its view `loadDelay` seconds of local time later.
    void Setup(int index, const CreatureProperties& creature, float loadDelay);

    // The species' view once it is made, else null.
    CreatureView* View() const;

private:
    void LoadView();

    // Points into the species catalogue, which lasts as long as the run.
    const CreatureProperties* _creature = nullptr;
    engine::Ref<CreatureView> _view;
};

} // namespace PhoneUI::Creatures
