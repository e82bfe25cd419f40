/*
 * Forwards layer-pair settings to the running engine's Physics2DWorld, which holds them; nothing
 * is stored here.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Physics2DWorld.h"

namespace engine {

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    Physics2DWorld::Instance().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return Physics2DWorld::Instance().GetIgnoreLayerCollision(layerA, layerB);
}

} // namespace engine
