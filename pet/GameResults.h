#pragma once

#include "data/vocabulary/CreatureGame.h"
#include "data/vocabulary/CreatureGameType.h"

#include <cstdint>

// The outcome of a finished minigame, handed to the care rules (AbstractGameScreen::Results). A lost
// game keeps 25, 50 or 75 % of the fun values after 0, 1 or 2 won rounds.
class GameResults {
public:
    GameResults(bool success, std::int32_t wins, CreatureGame game, CreatureGameType type);

    // (preference pixels + wins), doubled when the player doubled the reward.
    std::int32_t PixelCount() const { return (_doublePixels ? 2 : 1) * (_preferencePixels + wins); }
    bool DoublePixels() const { return _doublePixels; }
    // 2 for a liked game, 0 for a disliked one, 1 otherwise (set by the game end screen).
    void GameEndUpdatePrefPixels(std::int32_t preferencePixels) { _preferencePixels = preferencePixels; }
    void GameEndUpdateDouble(bool doublePixels) { _doublePixels = doublePixels; }

    float funDislike = -0.1f;
    float fun = 0.24f;
    float funLike = 0.1f;
    float fullness = -0.22f;
    float filth = 0.2f;
    float fatigue = 0.22f;
    std::int32_t wins = 0;
    bool success = false;
    CreatureGame gameID = CreatureGame::None;
    CreatureGameType gameType = CreatureGameType::None;

private:
    std::int32_t _preferencePixels = 1;
    bool _doublePixels = false;
};
