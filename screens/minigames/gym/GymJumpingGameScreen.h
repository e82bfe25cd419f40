#pragma once

#include "screens/minigames/AbstractGameScreen.h"

// The gym's rope jumping game: declared for the family, with no play and no screen template.
class GymJumpingGameScreen : public AbstractGameScreen {
public:
    CreatureGame GameID() const override { return CreatureGame::Gym_Jumping; }
    CreatureGameType GameType() const override { return CreatureGameType::Gym; }
};
