#pragma once

#include "data/vocabulary/CreatureCareAction.h"
#include "foundation/time/AbstractBehaviour.h"
#include "screens/widgets/AbstractCareScreenList.h"

#include <cstdint>

// One care action the care screen offers, with its price in the creature's pixels.
class CareScreenAction : public AbstractBehaviour {
public:
    CreatureCareAction CareActionID() const { return _careAction; }
    std::int32_t Cost() const { return _cost; }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    CreatureCareAction _careAction = CreatureCareAction::None;
    std::int32_t _cost = 0;
};

// The care screen's carousel of actions: Back, then the actions in template order.
class CareScreenActionsList : public AbstractCareScreenList<CareScreenAction> { };
