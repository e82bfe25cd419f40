#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "screens/Forward.h"

#include "engine/core/Forward.h"

#include <string>
#include <string_view>

// The object templates of one device's screens, one per screen id, as resource paths of templates
// (assets/<path>.template.json) whose root carries the screen's component. It only holds them: the
// screen manager copies a template each time its screen opens. An empty or missing template answers
// null.
class ScreenReferences : public AbstractBehaviour {
public:
    AbstractScreen* StartScreen() const { return ScreenAt(_startScreen); }
    AbstractScreen* HomeScreen() const { return ScreenAt(_homeScreen); }
    AbstractScreen* HomeFailScreen() const { return ScreenAt(_homeFailScreen); }
    AbstractScreen* HomeEggScreen() const { return ScreenAt(_homeEggScreen); }
    AbstractScreen* EggSelectScreen() const { return ScreenAt(_eggSelectScreen); }
    AbstractScreen* StarScreen() const { return ScreenAt(_starScreen); }
    AbstractScreen* IdleLoveScreen() const { return ScreenAt(_idleLoveScreen); }
    AbstractScreen* MapScreen() const { return ScreenAt(_mapScreen); }
    AbstractScreen* StatsScreen() const { return ScreenAt(_statsScreen); }
    AbstractScreen* CareScreen() const { return ScreenAt(_careScreen); }
    AbstractScreen* HygieneScreen() const { return ScreenAt(_hygieneScreen); }
    AbstractScreen* PoopScreen() const { return ScreenAt(_poopScreen); }
    AbstractScreen* SleepScreen() const { return ScreenAt(_sleepScreen); }
    AbstractScreen* FoodScreen() const { return ScreenAt(_foodScreen); }
    AbstractScreen* HospitalScreen() const { return ScreenAt(_hospitalScreen); }
    AbstractScreen* GraveyardScreen() const { return ScreenAt(_graveyardScreen); }
    AbstractScreen* GameSelectScreen() const { return ScreenAt(_gameSelectScreen); }
    AbstractScreen* GameEndScreen() const { return ScreenAt(_gameEndScreen); }
    // The minigames' round-end panel, not a screen.
    engine::GameObject* GameRoundEndSubscreen() const { return TemplateAt(_gameRoundEndSubscreen); }
    AbstractScreen* TestGameScreen() const { return ScreenAt(_testGameScreen); }
    AbstractScreen* Game_Arcade_Invaders() const { return ScreenAt(_gameArcadeInvaders); }
    AbstractScreen* Game_Arcade_Maze() const { return ScreenAt(_gameArcadeMaze); }
    AbstractScreen* Game_Gym_Lifting() const { return ScreenAt(_gameGymLifting); }
    AbstractScreen* Game_Gym_Stretching() const { return ScreenAt(_gameGymStretching); }
    AbstractScreen* Game_School_Math() const { return ScreenAt(_gameSchoolMath); }
    AbstractScreen* Game_School_Apples() const { return ScreenAt(_gameSchoolApples); }

    void Fields(engine::FieldVisitor& visitor) override;

private:
    // The template's prototype, or null for an empty path or a missing template (logged by the loader).
    static engine::GameObject* TemplateAt(std::string_view path);
    // The screen component on the template's root, or null.
    static AbstractScreen* ScreenAt(std::string_view path);

    std::string _startScreen;
    std::string _homeScreen;
    std::string _homeFailScreen;
    std::string _homeEggScreen;
    std::string _eggSelectScreen;
    std::string _starScreen;
    std::string _idleLoveScreen;
    std::string _mapScreen;
    std::string _statsScreen;
    std::string _careScreen;
    std::string _hygieneScreen;
    std::string _poopScreen;
    std::string _sleepScreen;
    std::string _foodScreen;
    std::string _hospitalScreen;
    std::string _graveyardScreen;
    std::string _gameSelectScreen;
    std::string _gameEndScreen;
    std::string _gameRoundEndSubscreen;
    std::string _testGameScreen;
    std::string _gameArcadeInvaders;
    std::string _gameArcadeMaze;
    std::string _gameGymLifting;
    std::string _gameGymStretching;
    std::string _gameSchoolMath;
    std::string _gameSchoolApples;
};
