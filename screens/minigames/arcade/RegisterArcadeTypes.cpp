/*
 * Enters the arcade screens and the parts of their games in the engine's type registry, each under
 * a text key. The function is a flat list with no branches, and no line uses the result of
 * another. The keys are typed by hand next to the types, so renaming a class leaves its key as it
 * was.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/minigames/arcade/ArcadeStreetGameScreen.h"
#include "screens/minigames/arcade/TestGameScreen.h"
#include "screens/minigames/arcade/invaders/ArcadeInvadersGameScreen.h"
#include "screens/minigames/arcade/invaders/InvadersBullet.h"
#include "screens/minigames/arcade/invaders/InvadersEffect.h"
#include "screens/minigames/arcade/invaders/InvadersEnemy.h"
#include "screens/minigames/arcade/invaders/InvadersEnemyAttackOrigin.h"
#include "screens/minigames/arcade/invaders/InvadersEnemyEffectOrigin.h"
#include "screens/minigames/arcade/invaders/InvadersGame.h"
#include "screens/minigames/arcade/invaders/InvadersPlayer.h"
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreen.h"
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreenGame.h"
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreenGamePlayer.h"

void RegisterArcadeTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<ArcadeInvadersGameScreen>("ArcadeInvadersGameScreen");
    TypeRegistry::Register<Invaders::InvadersGame>("InvadersGame");
    // The key is bare text without a namespace, so Player, Enemy, Bullet and Effect take the
    // prefix "Invaders" there to stay distinct from other types with such common names.
    TypeRegistry::Register<Invaders::Player>("InvadersPlayer");
    TypeRegistry::Register<Invaders::Enemy>("InvadersEnemy");
    TypeRegistry::Register<Invaders::Bullet>("InvadersBullet");
    TypeRegistry::Register<Invaders::Effect>("InvadersEffect");
    // These two keys are the plain class names, without the prefix used above.
    TypeRegistry::Register<Invaders::EnemyAttackOrigin>("EnemyAttackOrigin");
    TypeRegistry::Register<Invaders::EnemyEffectOrigin>("EnemyEffectOrigin");
    TypeRegistry::Register<ArcadeMazeGameScreen>("ArcadeMazeGameScreen");
    TypeRegistry::Register<ArcadeMazeGameScreenGame>("ArcadeMazeGameScreenGame");
    TypeRegistry::Register<ArcadeMazeGameScreenGamePlayer>("ArcadeMazeGameScreenGamePlayer");
    TypeRegistry::Register<TestGameScreen>("TestGameScreen");
}
