/*
 * Enters the creature display's component classes in the engine's type registry, each under a
 * fixed text name.
 */
#include "pet/creature/RegisterCreatureTypes.h"

#include "engine/core/TypeRegistry.h"
#include "pet/creature/CreatureHeartsPanel.h"
#include "pet/creature/CreatureHeartsPanelHeart.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/CreatureSicknessIcon.h"
#include "pet/creature/CreatureView.h"
#include "pet/creature/CreatureViewAnimator.h"
#include "pet/creature/EggView.h"
#include "pet/creature/EggViewAnimator.h"

void RegisterCreatureTypes()
{
    using engine::TypeRegistry;
    // The name is a separate literal, so renaming a class leaves its registered name as it was.
    // Change a string only together with the templates and scenes that refer to the type by it.
    TypeRegistry::Register<CreatureManager>("CreatureManager");
    TypeRegistry::Register<CreatureView>("CreatureView");
    TypeRegistry::Register<CreatureViewAnimator>("CreatureViewAnimator");
    TypeRegistry::Register<EggView>("EggView");
    TypeRegistry::Register<EggViewAnimator>("EggViewAnimator");
    TypeRegistry::Register<CreatureHeartsPanel>("CreatureHeartsPanel");
    TypeRegistry::Register<CreatureHeartsPanelHeart>("CreatureHeartsPanelHeart");
    TypeRegistry::Register<CreatureSicknessIcon>("CreatureSicknessIcon");
}
