/*
 * Pairs the press count with one creature and microphone noise with the other.
 */
#include "pet/hatching/GhostEggHatcher.h"

#include "pet/hatching/EggHatcherDrivers.h"

void GhostEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Ghost_Blanket)));
    RegisterDriver(std::make_unique<MicDriver>(2.f, HatchInto(CreatureID::Ghost_Goast)));
}
