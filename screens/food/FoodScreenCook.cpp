/*
 * Puts a MuscleNPC in chef costume on the food screen; while none exists, greeting returns an
 * empty routine handle and hiding does nothing.
 */
#include "screens/food/FoodScreen.h"

#include "screens/npc/MuscleNPC.h"

void FoodScreen::CreateCook() { _npc = engine::Ref<MuscleNPC>(MuscleNPC::Create(transform(), MuscleCostume::Chef)); }

engine::RoutineHandle FoodScreen::GreetWithCook()
{
    MuscleNPC* npc = _npc.Get();
    return npc ? npc->PlayGreeting() : engine::RoutineHandle {};
}

void FoodScreen::HideCook()
{
    if (MuscleNPC* npc = _npc.Get())
        npc->SetIsVisible(false);
}
