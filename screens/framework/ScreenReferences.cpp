/*
 * Resolves stored template paths to loaded prototypes on demand. Fields exposes the paths, the
 * getters pass them to ScreenAt, and ScreenAt goes through TemplateAt to the template loader. What
 * comes back is the prototype itself, so a caller copies it rather than showing or changing it.
 */
#include "screens/framework/ScreenReferences.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "screens/framework/AbstractScreen.h"

// The empty path is answered here, so a screen left blank never reaches the loader.
engine::GameObject* ScreenReferences::TemplateAt(std::string_view path) { return path.empty() ? nullptr : engine::Templates::Load(path); }

// A template that loads but has no AbstractScreen also gives null, which ScreenManager treats like
// a blank path: it opens a placeholder.
AbstractScreen* ScreenReferences::ScreenAt(std::string_view path)
{
    engine::GameObject* prototype = TemplateAt(path);
    return prototype ? prototype->GetComponent<AbstractScreen>() : nullptr;
}

void ScreenReferences::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_startScreen", _startScreen);
    visitor.Field("_homeScreen", _homeScreen);
    visitor.Field("_homeFailScreen", _homeFailScreen);
    visitor.Field("_homeEggScreen", _homeEggScreen);
    visitor.Field("_eggSelectScreen", _eggSelectScreen);
    visitor.Field("_starScreen", _starScreen);
    visitor.Field("_idleLoveScreen", _idleLoveScreen);
    visitor.Field("_mapScreen", _mapScreen);
    visitor.Field("_statsScreen", _statsScreen);
    visitor.Field("_careScreen", _careScreen);
    visitor.Field("_hygieneScreen", _hygieneScreen);
    visitor.Field("_poopScreen", _poopScreen);
    visitor.Field("_sleepScreen", _sleepScreen);
    visitor.Field("_foodScreen", _foodScreen);
    visitor.Field("_hospitalScreen", _hospitalScreen);
    visitor.Field("_graveyardScreen", _graveyardScreen);
    visitor.Field("_gameSelectScreen", _gameSelectScreen);
    visitor.Field("_gameEndScreen", _gameEndScreen);
    // Read through TemplateAt alone, so this template needs no AbstractScreen component.
    visitor.Field("_gameRoundEndSubscreen", _gameRoundEndSubscreen);
    visitor.Field("_testGameScreen", _testGameScreen);
    visitor.Field("_gameArcadeInvaders", _gameArcadeInvaders);
    visitor.Field("_gameArcadeMaze", _gameArcadeMaze);
    visitor.Field("_gameGymLifting", _gameGymLifting);
    visitor.Field("_gameGymStretching", _gameGymStretching);
    visitor.Field("_gameSchoolMath", _gameSchoolMath);
    visitor.Field("_gameSchoolApples", _gameSchoolApples);
}
