/*
 * Holds the enemy layouts of the invaders game and runs its rounds. When the screen is created,
 * the patterns in the tables are checked against the enemy templates and bad ones are logged. From
 * the first frame a routine deals one random layout per round to the game object, waits for
 * success and ends the round. The update watches for failure separately and replaces that routine
 * with the losing end. The game object is the shared state: the routine and the update both read
 * its outcome.
 */
#include "screens/minigames/arcade/invaders/ArcadeInvadersGameScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/utils/IListExtensions.h"
#include "screens/minigames/arcade/invaders/InvadersAttackPattern.h"
#include "screens/minigames/arcade/invaders/InvadersEnemy.h"

using Invaders::EnemyBehaviour;
using Invaders::EnemyMovement;
using Invaders::EnemyType;

// The boss line has its own height, 42, between the middle row (44) and the bottom row (37), and
// is narrower than the full rows: x 14 to 50 instead of 10 to 54.
const std::vector<glm::vec2> ArcadeInvadersGameScreen::PATH_LINE_BOSS { { 14, 42 }, { 50, 42 } };
const std::vector<glm::vec2> ArcadeInvadersGameScreen::PATH_LINE_TOP { { X_MIN, Y_TOP }, { X_MAX, Y_TOP } };
const std::vector<glm::vec2> ArcadeInvadersGameScreen::PATH_LINE_MIDDLE { { X_MIN, Y_MID }, { X_MAX, Y_MID } };
const std::vector<glm::vec2> ArcadeInvadersGameScreen::PATH_LINE_BOTTOM { { X_MIN, Y_BOTTOM }, { X_MAX, Y_BOTTOM } };
// The corners run clockwise from the top left, with y growing upward: (10, 51), (54, 51), (54,
// 44), (10, 44). The first corner is not repeated at the end.
const std::vector<glm::vec2> ArcadeInvadersGameScreen::PATH_CIRCLE_TOP { { X_MIN, Y_TOP }, { X_MAX, Y_TOP }, { X_MAX, Y_MID },
    { X_MIN, Y_MID } };
const std::vector<glm::vec2> ArcadeInvadersGameScreen::PATH_CIRCLE_BOTTOM { { X_MIN, Y_MID }, { X_MAX, Y_MID }, { X_MAX, Y_BOTTOM },
    { X_MIN, Y_BOTTOM } };
const std::vector<glm::vec2> ArcadeInvadersGameScreen::PATH_CIRCLE_FULL { { X_MIN, Y_TOP }, { X_MAX, Y_TOP }, { X_MAX, Y_BOTTOM },
    { X_MIN, Y_BOTTOM } };

namespace {

EnemyBehaviour Plain(EnemyType type, std::vector<glm::vec2> path, float start, float loop, bool reversed, const char* pattern)
{
    return EnemyBehaviour(type, EnemyMovement(start, loop, reversed, std::move(path)), pattern, false);
}

// Bosses share one path and timing and differ only in type and pattern. The final true makes the
// pattern start at a random position, where Plain passes false and starts at the first character.
EnemyBehaviour Boss(EnemyType type, const char* pattern)
{
    return EnemyBehaviour(type, EnemyMovement(0.25f, 10, false, ArcadeInvadersGameScreen::PATH_LINE_BOSS), pattern, true);
}

} // namespace

std::vector<ArcadeInvadersGameScreen::Wave> ArcadeInvadersGameScreen::WaveLayouts(int wave)
{
    using enum EnemyType;
    switch (wave) {
    case 0:
        // In the first layout the two enemies start half a loop apart, at 0.25 and 0.75. In the
        // second each keeps to its own side: x 10 to 28 and x 54 to 36, both 18 wide, which leaves
        // a gap of 8 in the middle.
        return {
            Wave { { Plain(Small, PATH_LINE_BOTTOM, 0.25f, 10, false, "WW0"), Plain(Medium, PATH_LINE_TOP, 0.75f, 10, false, "WW0") } },
            Wave { { Plain(Small, { { X_MIN, Y_MID }, { X_CENTER_L, Y_MID } }, 0.25f, 5, false, "WW0"),
                Plain(Small, { { X_MAX, Y_MID }, { X_CENTER_R, Y_MID } }, 0.25f, 5, true, "WW0") } },
        };
    case 1:
        // "WW0" and "W0W" have the same two-second cycle but are shifted by a second. Leaving
        // aside the attacks' own duration, the top pair fires at 2, 4 and 6 s and the middle pair
        // at 1, 3 and 5 s, so the rows alternate.
        return {
            Wave { { Plain(Medium, PATH_LINE_TOP, 0.25f, 5, false, "WW0"), Plain(Medium, PATH_LINE_BOTTOM, 0.75f, 5, false, "WW0") } },
            Wave { { Plain(Small, { { X_MIN, Y_TOP }, { X_CENTER_L, Y_TOP } }, 0.5f, 5, false, "WW0"),
                Plain(Small, { { X_CENTER_R, Y_TOP }, { X_MAX, Y_TOP } }, 0, 5, false, "WW0"),
                Plain(Small, { { X_MIN, Y_MID }, { X_CENTER_L, Y_MID } }, 0.5f, 5, false, "W0W"),
                Plain(Small, { { X_CENTER_R, Y_MID }, { X_MAX, Y_MID } }, 0, 5, false, "W0W") } },
        };
    // Boss_A's pattern uses attacks 0 and 1, the other two use 0 to 3. A digit beyond the enemy's
    // attack list is skipped in play, and the check accepts a pattern as long as one digit fits,
    // so shortening a boss's attack list can drop shots without an error.
    case 2:
        return {
            Wave { { Boss(Boss_A,
                "WWW 0 WWW 1w1w1w1 WW 1w1w1w1 WW 1w1w1w1 WWW 0 WWW 1w1 W 1w1 W 1w1 WWW 0 WWW "
                "1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1w1") } },
            Wave { { Boss(Boss_B,
                "WWW 3 WWW 012 WW 012 WWW 3 WWW 1w1w1w1 W 1w1w1w1 W 1w1w1w1 WWW 012 WWW "
                "2w2w2w2w2w2w2w2w2w2w2w2w2w2w2w2 WWW 3 WWW 012") } },
            Wave { { Boss(Boss_C,
                "WWW 3 WWW 01 WW 01 WWW 3 WWW 2w2w2w2w2w2w2w2w2w2w2w2w2w2w2w2 WWW 1w1w1w1 W 1w1w1w1 W 1w1w1w1 WWW 01 WWW "
                "2w2w2w2w2w2w2w2w2w2w2w2w2w2w2w2 WWW 3 WWW 01") } },
        };
    // Any other index gives an empty list, which CheckWaves simply loops over without a refusal.
    default: return {};
    }
}

// The names count from 1 and the table from 0, so GetWave1 reads index 0. The whole list is built
// anew on each call and one layout is taken from it.
ArcadeInvadersGameScreen::Wave ArcadeInvadersGameScreen::GetWave1() { return IListExtensions::PickRandom(WaveLayouts(0)); }
ArcadeInvadersGameScreen::Wave ArcadeInvadersGameScreen::GetWave2() { return IListExtensions::PickRandom(WaveLayouts(1)); }
ArcadeInvadersGameScreen::Wave ArcadeInvadersGameScreen::GetWave3() { return IListExtensions::PickRandom(WaveLayouts(2)); }

std::vector<std::string> ArcadeInvadersGameScreen::CheckWaves(const Invaders::InvadersGame& game)
{
    std::vector<std::string> refusals;
    for (int wave = 0; wave < ROUNDS; ++wave)
        for (const Wave& layout : WaveLayouts(wave))
            for (const EnemyBehaviour& behaviour : layout.enemies) {
                // A missing template counts as an enemy with no attacks, so its pattern is refused
                // rather than skipped.
                const Invaders::Enemy* enemy = game.EnemyTemplate(behaviour.enemyType);
                const int attacks = enemy ? static_cast<int>(enemy->Attacks().size()) : 0;
                // The pattern is cleaned and checked just as Enemy::Setup does it, so a refusal
                // here foretells an enemy that will not fire. The layout stays in the tables and
                // can still be picked.
                if (auto problem = Invaders::AttackPattern::Check(Invaders::AttackPattern::Clean(behaviour.attackPattern), attacks))
                    refusals.push_back("wave " + std::to_string(wave + 1) + ", Enemy.Type." + EnumName(behaviour.enemyType)
                        + ": attack pattern \"" + behaviour.attackPattern + "\" " + *problem);
            }
    return refusals;
}

void ArcadeInvadersGameScreen::OnCreated()
{
    AbstractGameScreen::OnCreated();
    if (const Invaders::InvadersGame* game = _game.Get())
        for (const std::string& refusal : CheckWaves(*game))
            engine::Log::Error("[ArcadeInvadersGameScreen] Refused " + refusal);
}

void ArcadeInvadersGameScreen::OnFirstFrame()
{
    AbstractGameScreen::OnFirstFrame();
    StartRoutine(GameRoutine());
}

engine::Routine ArcadeInvadersGameScreen::GameRoutine()
{
    if (engine::ui::CanvasGroup* intro = _introPanel.Get())
        intro->SetAlpha(0);
    Invaders::InvadersGame* game = _game.Get();
    ::Device* device = Device();
    // Without a game or a device no wave is dealt, and the routine ends with the intro panel
    // already hidden.
    if (!game || !device)
        co_return;
    for (int wave = 0; wave < ROUNDS; ++wave) {
        // Any index from 2 upward takes the third wave's layouts.
        game->SetupGame(*device, wave == 0 ? GetWave1() : wave == 1 ? GetWave2() : GetWave3());
        // The reference is tested on each poll because the game object may go away while the
        // routine waits.
        co_await engine::WaitUntil { [this] { return _game && _game->DidSucceed(); } };
        co_await EndRoundRoutine(true);
        // The next wave must not be set up while the last round is still ending, so the loop holds
        // here first.
        co_await engine::WaitWhile { [this] { return IsRoundEnding(); } };
    }
}

void ArcadeInvadersGameScreen::OnGameUpdate()
{
    AbstractGameScreen::OnGameUpdate();
    Invaders::InvadersGame* game = _game.Get();
    if (!game || !game->DidFail())
        return;
    // Stopping comes first: it ends GameRoutine, so no further wave is dealt, and in the other
    // order it would also stop the losing end just started.
    StopAllRoutines();
    StartRoutine(EndRoundRoutine(false));
}

void ArcadeInvadersGameScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractGameScreen::Fields(visitor);
    visitor.Field("_introPanel", _introPanel);
    visitor.Field("_gamePanel", _gamePanel);
    visitor.Field("_game", _game);
}
