/*
 * Registers two component types under fixed names; the name given for the global replacement
 * leaves out its namespace.
 */
#include "localisation/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerGlobalReplacement.h"

void RegisterLocalisationTypes()
{
    engine::TypeRegistry::Register<Localizer>("Localizer");
    engine::TypeRegistry::Register<Brackle::Localisation::LocalizerGlobalReplacement>("LocalizerGlobalReplacement");
}
