#pragma once

#include "data/vocabulary/CreatureGame.h"
#include "foundation/time/AbstractBehaviour.h"

// One game's icon in a family's row on the game selection screen.
class GameSelectorScreenListIcon : public AbstractBehaviour {
public:
    CreatureGame GameID() const { return _game; }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    CreatureGame _game = CreatureGame::None;
};
