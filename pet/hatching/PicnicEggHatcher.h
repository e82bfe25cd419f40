#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The picnic egg: the presses hatch Bread, shaking (target 2) hatches Bee.
class PicnicEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Picnic; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Bread, CreatureID::Bee }; }

protected:
    void OnInit() override;
};
