/*
 * Registers one handler, for the scene object type, whose body does nothing when called.
 */
#include "localisation/LocalizerTemplateProcessor.h"

#include "engine/core/GameObject.h"

namespace Brackle::Localisation {

LocalizerTemplateProcessor::LocalizerTemplateProcessor()
{
    AddProcessorMethod(typeid(engine::GameObject), [](Localizer&, engine::Component&) { });
}

} // namespace Brackle::Localisation
