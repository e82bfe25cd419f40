#include "screens/food/FoodScreen.h"

// The diner's cook. Until the muscle character is in the game the diner opens without a greeting.
void FoodScreen::CreateCook() { }

engine::RoutineHandle FoodScreen::GreetWithCook() { return {}; }

void FoodScreen::HideCook() { }
