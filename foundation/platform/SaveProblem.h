#pragma once

#include <string>

// Whether the game can keep the player's progress right now. While the preferences store cannot
// save (a full or failing disk, a save file that could not be read), the player is told so with
// this notice; it is gone once a save works again. Whatever shows it (an overlay of its own until
// the HUD takes it over) asks only this.
class SaveProblem {
public:
    // The notice, saying that the game cannot save and why; empty while saving works.
    static std::string Notice();
};
