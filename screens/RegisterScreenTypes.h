#pragma once

// Registers the device screens' component types with the engine's type registry; called once from
// RegisterGameTypes.
void RegisterScreenTypes();

// Each screen folder registers its own types (screens/<folder>/Register<Name>Types.cpp).
// The start, home, egg and fail screens.
void RegisterHomeTypes();
// The egg selection screen.
void RegisterEggSelectTypes();
// The sleep screen.
void RegisterSleepTypes();
// The stats screen.
void RegisterStatsTypes();
// The idle-love screen.
void RegisterIdleLoveTypes();
// The map screen.
void RegisterMapTypes();
// The screens' characters.
void RegisterNpcTypes();
// The food screen.
void RegisterFoodTypes();
// The care screen.
void RegisterCareTypes();
// The hygiene and toilet screens.
void RegisterHygieneTypes();
// The hospital and graveyard screens.
void RegisterHospitalTypes();
// The game selection and game end screens.
void RegisterGameSelectTypes();
// The stars and trade-in screen.
void RegisterStarsTypes();
// The minigame framework.
void RegisterMinigameTypes();
// The school minigames.
void RegisterSchoolTypes();
// The gym minigames.
void RegisterGymTypes();
// The arcade minigames, the test game and the game stubs.
void RegisterArcadeTypes();
