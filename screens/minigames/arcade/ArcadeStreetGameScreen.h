#pragma once

#include "screens/minigames/AbstractGameScreen.h"

// A game that is named but not made: it answers its id and family and has no screen template, so
// it never opens.
class ArcadeStreetGameScreen : public AbstractGameScreen {
public:
    CreatureGame GameID() const override { return CreatureGame::Arcade_Street; }
    CreatureGameType GameType() const override { return CreatureGameType::Arcade; }
};
