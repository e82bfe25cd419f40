#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The spotted egg: the presses hatch Big_Spotted; once the player has hatched a Big_Spotted, noise
// into the microphone (target 2) hatches Ears.
class SpottedEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Spotted; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Big_Spotted, CreatureID::Ears }; }

protected:
    void OnInit() override;
};
