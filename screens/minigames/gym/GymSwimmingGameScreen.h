#pragma once

#include "screens/minigames/AbstractGameScreen.h"

// The gym's swimming game: declared for the family, with no play and no screen template.
class GymSwimmingGameScreen : public AbstractGameScreen {
public:
    CreatureGame GameID() const override { return CreatureGame::Gym_Swimming; }
    CreatureGameType GameType() const override { return CreatureGameType::Gym; }
};
