/*
 * Registers the round-end panel under a text key equal to its class name.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/minigames/GameRoundEndScreenPanel.h"

void RegisterMinigameTypes() { engine::TypeRegistry::Register<GameRoundEndScreenPanel>("GameRoundEndScreenPanel"); }
