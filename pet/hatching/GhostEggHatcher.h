#pragma once

#include "pet/hatching/AbstractEggHatcher.h"

// The ghost egg: the presses hatch Ghost_Blanket, noise into the microphone (target 2) hatches Ghost_Goast.
class GhostEggHatcher final : public AbstractEggHatcher {
public:
    ::EggID EggID() const override { return ::EggID::Ghost; }
    std::vector<CreatureID> CreatureIDs() const override { return { CreatureID::Ghost_Blanket, CreatureID::Ghost_Goast }; }

protected:
    void OnInit() override;
};
