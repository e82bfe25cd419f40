#pragma once

#include "data/Forward.h"
#include "pet/Forward.h"
#include "phone/shop/PhoneCatalogueItem.h"

#include "engine/core/Ref.h"

namespace PhoneUI::Eggs {

// One egg of the eggs app's list (a silhouette while the egg is locked).
class PhoneEggsScreenEgg : public PhoneCatalogueItem {
public:
    // Names the item after the egg and makes its view `loadDelay` seconds of local time later.
    void Setup(int index, const EggProperties& egg, float loadDelay);

    // The egg's view once it is made, else null.
    EggView* View() const;

private:
    void LoadView();

    // Points into the egg catalogue, which lasts as long as the run.
    const EggProperties* _egg = nullptr;
    engine::Ref<EggView> _view;
};

} // namespace PhoneUI::Eggs
