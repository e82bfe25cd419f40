/*
 * Registers the press driver, then reads the hatch record to decide whether this hatcher also gets
 * a microphone driver.
 */
#include "pet/hatching/SpottedEggHatcher.h"

#include "data/save/PlayerData.h"
#include "pet/hatching/EggHatcherDrivers.h"

void SpottedEggHatcher::OnInit()
{
    RegisterDriver(std::make_unique<ButtonDriver>(PRESSES_TO_HATCH, HatchInto(CreatureID::Big_Spotted)));
    if (PlayerData::Data().HasCreatureBeenHatched(CreatureID::Big_Spotted))
        RegisterDriver(std::make_unique<MicDriver>(2.f, HatchInto(CreatureID::Ears)));
}
