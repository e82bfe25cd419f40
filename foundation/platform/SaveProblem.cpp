/*
 * Turns the preferences store's current problem text into the player's notice, asked afresh on
 * each call.
 */
#include "foundation/platform/SaveProblem.h"

#include "engine/platform/Platform.h"

std::string SaveProblem::Notice()
{
    const std::string problem = engine::Platform::Prefs().Problem();
    if (problem.empty())
        return {};
    return "The game cannot save: " + problem;
}
