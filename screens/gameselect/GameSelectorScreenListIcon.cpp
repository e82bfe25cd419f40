/*
 * Hands the icon's game to the field visitor, after the base's fields.
 */
#include "screens/gameselect/GameSelectorScreenListIcon.h"

#include "engine/core/FieldVisitor.h"

void GameSelectorScreenListIcon::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_game", _game);
}
