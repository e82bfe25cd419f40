/*
 * Adds the sky material to the fields visited for the base component.
 */
#include "engine/render/Skybox.h"

#include "engine/render/AssetField.h"

namespace engine {

void Skybox::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    VisitAsset(visitor, "_material", _material);
}

} // namespace engine
