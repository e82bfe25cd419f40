#pragma once

// For tests that link the game library: the game closed by the player, as the program closes it, and
// the player record the next launch loads.

#include "data/save/PlayerData.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "foundation/JsonSerialize.h"

// Every component's quit hook, then the store's last flush: the program's quit path. What is not
// written by then is what a closed game loses.
inline void QuitTheGame(engine::Runtime& runtime)
{
    runtime.ApplicationQuit();
    engine::Platform::Prefs().Save();
}

// The local copy of the record as the store holds it: what the next launch reads.
inline PlayerData NextLaunchRecord()
{
    return JsonSerialize::Json::Deserialize<PlayerData>(engine::Platform::Prefs().GetString(PlayerData::KEY).value_or("{}"));
}
