/*
 * Checks the shipped Invaders data rather than its play: the enemy, bullet and effect templates,
 * and the wave tables that refer to them. Most tests take a live copy of the game from the screen
 * template and compare what the tables name with what the templates offer. A pattern digit must
 * lead to an attack of its enemy, and an attack to muzzles that exist on that enemy. One test
 * breaks a template to see the check refuse it, and the last one spawns each configured bullet and
 * effect in a started scene.
 */
#include "tests/screens/minigames/arcade/ArcadeSceneTest.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/JsonFieldReader.h"
#include "screens/minigames/arcade/invaders/InvadersAttackPattern.h"
#include "screens/minigames/arcade/invaders/InvadersBullet.h"
#include "screens/minigames/arcade/invaders/InvadersEffect.h"
#include "screens/minigames/arcade/invaders/InvadersEnemy.h"
#include "screens/minigames/arcade/invaders/InvadersPlayer.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

using Invaders::AttackPattern;
using Invaders::EnemyType;
using Invaders::InvadersGame;

// Works on the template directly, so the tables can be checked without opening the game through a
// device's screens.
class AuthoredInvadersTest : public ArcadeSceneTest {
protected:
    // A live copy of the screen template's game, off any device.
    InvadersGame& GameCopy()
    {
        const engine::GameObject* prototype = engine::Templates::Load(INVADERS_PATH);
        EXPECT_NE(prototype, nullptr);
        engine::GameObject& copy = engine::Instantiate(*prototype);
        InvadersGame* game = copy.GetComponentInChildren<InvadersGame>(true);
        // Fatal assertions need a function that returns void, so this helper reports a missing
        // template or game with EXPECT.
        EXPECT_NE(game, nullptr);
        return *game;
    }
};

// Kept by hand: a new enemy type must be added here to be covered. The first test also compares
// the number of distinct templates with this list's size.
constexpr EnemyType ENEMY_TYPES[]
    = { EnemyType::Small, EnemyType::Medium, EnemyType::Large, EnemyType::Boss_A, EnemyType::Boss_B, EnemyType::Boss_C };

} // namespace

TEST_F(AuthoredInvadersTest, EveryEnemyTemplateCanFireEveryAttackItsPatternsName)
{
    // Capturing starts before the template is loaded, so errors logged by loading and
    // instantiating count in the final check too.
    engine::LogCapture log;
    InvadersGame& game = GameCopy();
    EXPECT_TRUE(ArcadeInvadersGameScreen::CheckWaves(game).empty());
    // Collects pointers, so two types that share one template shrink the set and fail the size
    // comparison after the loop.
    std::set<const Invaders::Enemy*> templates;
    for (EnemyType type : ENEMY_TYPES) {
        SCOPED_TRACE(EnumName(type));
        const Invaders::Enemy* enemy = game.EnemyTemplate(type);
        ASSERT_NE(enemy, nullptr);
        templates.insert(enemy);
        EXPECT_GE(enemy->HealthMax(), 1);
        EXPECT_NE(enemy->GetComponent<engine::BoxCollider2D>(), nullptr);
        EXPECT_NE(enemy->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true), nullptr);
        EXPECT_FALSE(enemy->Attacks().empty());
        EXPECT_LE(enemy->Attacks().size(), 10u) << "attacks are named by one digit";
        const std::vector<std::string> muzzles = enemy->AttackOriginNames();
        for (const auto& attack : enemy->Attacks()) {
            SCOPED_TRACE(attack.name);
            EXPECT_GE(attack.shotCount, 1);
            EXPECT_GE(attack.shotDelay, 0);
            EXPECT_GT(attack.bulletSpeedInUnitsPerSecond, 0);
            // Names are split at commas and compared exactly, without trimming: "A, B" would look
            // for a muzzle called " B". An empty list yields no names and fails the count below.
            std::stringstream names(attack.bulletOrigins);
            int named = 0;
            for (std::string name; std::getline(names, name, ',');) {
                ++named;
                EXPECT_NE(std::find(muzzles.begin(), muzzles.end(), name), muzzles.end()) << "no muzzle \"" << name << "\"";
            }
            EXPECT_GE(named, 1);
        }
    }
    EXPECT_EQ(templates.size(), std::size(ENEMY_TYPES)) << "each type has its own template";
    // Every digit of every wave's patterns names an attack of its enemy.
    for (int wave = 0; wave < ArcadeInvadersGameScreen::ROUNDS; ++wave)
        for (const auto& layout : ArcadeInvadersGameScreen::WaveLayouts(wave))
            for (const auto& behaviour : layout.enemies) {
                SCOPED_TRACE("wave " + std::to_string(wave + 1) + " " + EnumName(behaviour.enemyType));
                // The limit belongs to the enemy in the layout, since the same digit can be valid
                // for one type and out of range for another. AttackOf gives -1 for a digit beyond
                // the last attack.
                const int attacks = static_cast<int>(game.EnemyTemplate(behaviour.enemyType)->Attacks().size());
                for (char character : behaviour.attackPattern)
                    if (character >= '0' && character <= '9') {
                        EXPECT_GE(AttackPattern::AttackOf(character, attacks), 0) << "digit " << character;
                    }
            }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AuthoredInvadersTest, TheWaveTablesHoldTheirLayoutsInOrderAndABossForTheLast)
{
    using enum EnemyType;
    struct Case {
        int wave;
        std::vector<std::vector<EnemyType>> layouts;
        bool random;
    };
    // Outer lists are the alternative layouts of a wave, inner ones the enemies that appear
    // together. Order matters, because a layout is drawn by its index. Random pattern starts are
    // expected for the bosses alone.
    const Case cases[] = {
        { 0, { { Small, Medium }, { Small, Small } }, false },
        { 1, { { Medium, Medium }, { Small, Small, Small, Small } }, false },
        { 2, { { Boss_A }, { Boss_B }, { Boss_C } }, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("wave " + std::to_string(test.wave + 1));
        std::vector<std::vector<EnemyType>> layouts;
        for (const auto& layout : ArcadeInvadersGameScreen::WaveLayouts(test.wave)) {
            std::vector<EnemyType> types;
            for (const auto& behaviour : layout.enemies) {
                types.push_back(behaviour.enemyType);
                EXPECT_EQ(behaviour.randomizeStartPattern, test.random);
                // Every path stays above the ship and inside the screen.
                for (const glm::vec2& point : behaviour.movement.Path()) {
                    // Checking the corners is enough for straight sides, as the allowed area is a
                    // rectangle.
                    EXPECT_GE(point.y, InvadersGame::PLAYER_POS_IN.y + 10);
                    EXPECT_TRUE(point.x >= 0 && point.x <= 64 && point.y <= 64);
                }
            }
            layouts.push_back(types);
        }
        EXPECT_EQ(layouts, test.layouts);
    }
}

TEST_F(AuthoredInvadersTest, APatternThatCannotRunIsRefusedByNameWhenTheTablesLoad)
{
    // CheckWaves looks up attack counts through the game it is given, so changing this game's
    // enemy template is enough to make an unchanged table fail.
    InvadersGame& game = GameCopy();
    // The first boss loses its attacks: its pattern can no longer fire.
    auto* boss = const_cast<Invaders::Enemy*>(game.EnemyTemplate(EnemyType::Boss_A));
    const nlohmann::json noAttacks = { { "_attacks", nlohmann::json::array() } };
    engine::JsonFieldReader reader(noAttacks, "test", "Enemy");
    // Reads the empty array through the same field reading that fills the enemy from data, leaving
    // Boss_A with zero attacks, so no digit can be valid.
    boss->Fields(reader);
    const std::vector<std::string> refusals = ArcadeInvadersGameScreen::CheckWaves(game);
    // Exactly one refusal: Boss_A stands in a single layout, and the other enemies must still be
    // accepted.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals.front().find("Boss_A"), std::string::npos) << refusals.front();
    // The closing quote is left out, so only the beginning of the pattern is compared. The spaces
    // show that the message quotes the pattern as written in the table, not its cleaned form.
    EXPECT_NE(refusals.front().find("\"WWW 0 WWW 1w1w1w1"), std::string::npos) << refusals.front();
}

TEST_F(AuthoredInvadersTest, TheShipBulletsAndEffectsAreComplete)
{
    engine::LogCapture log;
    InvadersGame& game = GameCopy();
    device = &StartGameScene(ArcadeReferences());
    // An empty wave brings no enemies, so the bullets counted below are just the ones spawned
    // here.
    game.SetupGame(*device, {});
    Frame();
    // Every bullet and effect type comes from its own template, with no error.
    for (auto type : { Invaders::BulletType::Small, Invaders::BulletType::Big, Invaders::BulletType::Line })
        game.SpawnBullet(type, Invaders::BulletSource::Enemy, { 10, 10, 0 }, { 0, -1, 0 }, 0);
    for (auto type : { Invaders::EffectType::Spawn, Invaders::EffectType::Explosion_Small, Invaders::EffectType::Explosion_Large })
        game.SpawnEffect(type, { 20, 20, 0 });
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Speed 0 keeps the bullets in place. The count shows that each call produced an object, which
    // the absence of errors alone would not prove.
    EXPECT_EQ(game.GameContainer()->GetComponentsInChildren<Invaders::Bullet>().size(), 3u);
    auto effects = game.GameContainer()->GetComponentsInChildren<Invaders::Effect>();
    ASSERT_EQ(effects.size(), 3u);
    for (auto* effect : effects)
        EXPECT_NE(effect->gameObject().GetComponent<engine::Animator>(), nullptr);
    // The effects play once and go.
    ASSERT_TRUE(RunUntil([&] { return game.GameContainer()->GetComponentsInChildren<Invaders::Effect>().empty(); }, 90));
    // An unknown bullet type falls back to the small bullet with its error.
    game.SpawnBullet(Invaders::BulletType::None, Invaders::BulletSource::Enemy, { 10, 10, 0 }, { 0, -1, 0 }, 0);
    // Counting starts at zero because the capture was checked for errors above, so the single line
    // must come from this last spawn.
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error, "[ArcadeInvadersGameScreenGame] Bullet Type.None has not been configured!"), 1);
}
