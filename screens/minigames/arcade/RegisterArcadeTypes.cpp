#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/minigames/arcade/ArcadeInvadersGameScreen.h"
#include "screens/minigames/arcade/ArcadeMazeGameScreen.h"
#include "screens/minigames/arcade/ArcadeMazeGameScreenGame.h"
#include "screens/minigames/arcade/ArcadeMazeGameScreenGamePlayer.h"
#include "screens/minigames/arcade/ArcadeStreetGameScreen.h"
#include "screens/minigames/arcade/Bullet.h"
#include "screens/minigames/arcade/Effect.h"
#include "screens/minigames/arcade/Enemy.h"
#include "screens/minigames/arcade/EnemyAttackOrigin.h"
#include "screens/minigames/arcade/EnemyEffectOrigin.h"
#include "screens/minigames/arcade/InvadersGame.h"
#include "screens/minigames/arcade/Player.h"
#include "screens/minigames/arcade/TestGameScreen.h"

void RegisterArcadeTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<ArcadeInvadersGameScreen>("ArcadeInvadersGameScreen");
    TypeRegistry::Register<Invaders::InvadersGame>("InvadersGame");
    TypeRegistry::Register<Invaders::Player>("InvadersPlayer");
    TypeRegistry::Register<Invaders::Enemy>("InvadersEnemy");
    TypeRegistry::Register<Invaders::Bullet>("InvadersBullet");
    TypeRegistry::Register<Invaders::Effect>("InvadersEffect");
    TypeRegistry::Register<Invaders::EnemyAttackOrigin>("EnemyAttackOrigin");
    TypeRegistry::Register<Invaders::EnemyEffectOrigin>("EnemyEffectOrigin");
    TypeRegistry::Register<ArcadeMazeGameScreen>("ArcadeMazeGameScreen");
    TypeRegistry::Register<ArcadeMazeGameScreenGame>("ArcadeMazeGameScreenGame");
    TypeRegistry::Register<ArcadeMazeGameScreenGamePlayer>("ArcadeMazeGameScreenGamePlayer");
    TypeRegistry::Register<TestGameScreen>("TestGameScreen");
}
