/*
 * Plays the Invaders game in a running scene and checks its rules: wave order, firing beats,
 * collisions, ship control, lives and the reporting of wins and losses. Tests open the screen,
 * wait for the ship's entry to end, and often swap in a wave of motionless enemies to control what
 * can happen. Hits are staged by putting still bullets on a target and running frames until
 * physics finds them. Results are read from the game, the hearts, the recorded sounds and a
 * watcher, which holds the wins after the screen has gone. Open must come before the helpers,
 * because they go through the screen it stores.
 */
#include "tests/screens/minigames/arcade/ArcadeSceneTest.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/minigames/arcade/invaders/InvadersBullet.h"
#include "screens/minigames/arcade/invaders/InvadersEnemy.h"
#include "screens/minigames/arcade/invaders/InvadersPlayer.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

using Button = PlayerInput::Button;
using Invaders::Bullet;
using Invaders::BulletSource;
using Invaders::BulletType;
using Invaders::Enemy;
using Invaders::EnemyBehaviour;
using Invaders::EnemyMovement;
using Invaders::EnemyType;
using Invaders::InvadersGame;

// An enemy that stands at one point and fires only after `pattern`'s waits.
EnemyBehaviour Standing(EnemyType type, glm::vec2 at, const char* pattern = "WWWWWWWWWWWWWWWWWWWW0", bool random = false)
{
    // Giving the same point twice makes a loop of no length, so the enemy stays put whatever the
    // time. The default pattern starts with a long run of one-second waits, which keeps enemy fire
    // out of tests about something else.
    return EnemyBehaviour(type, EnemyMovement(0, 10, false, { at, at }), pattern, random);
}

// One object's id as a number, for sets of the objects seen so far.
std::uint64_t KeyOf(const engine::Object& object) { return (static_cast<std::uint64_t>(object.Id().index) << 32) | object.Id().generation; }

class InvadersTest : public ArcadeSceneTest {
protected:
    ArcadeInvadersGameScreen& Open()
    {
        screen = OpenGame<ArcadeInvadersGameScreen>(CreatureGame::Arcade_Invaders);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    InvadersGame& Game() const { return *screen->Game(); }
    Invaders::Player& Ship() const { return *Game().CurrentPlayer(); }
    glm::vec3 ShipAt() const { return Ship().transform().localPosition(); }

    bool RunUntilPlaying()
    {
        return RunUntil([&] { return Game().GetState() == InvadersGame::State::Playing; });
    }

    // Plays `wave` from its start on the shown game until it plays.
    void PlayWave(std::vector<EnemyBehaviour> enemies)
    {
        // Sets up the already open game again, bypassing the wave tables and the random choice of
        // layout. The entry runs again too, hence the wait for Playing.
        Game().SetupGame(*device, InvadersGame::Wave { std::move(enemies) });
        ASSERT_TRUE(RunUntilPlaying());
    }

    // A bullet that stands still where it is put, for the next physics step to find.
    Bullet* Put(BulletSource source, const glm::vec3& at)
    {
        // The direction has no effect at speed 0. The caller must run a frame before a hit can
        // show.
        Game().SpawnBullet(BulletType::Big, source, at, { 0, 1, 0 }, 0);
        std::vector<Bullet*> bullets = Bullets(source);
        // Takes the last bullet of that side as the new one, relying on children being listed in
        // the order they were added.
        return bullets.empty() ? nullptr : bullets.back();
    }

    std::vector<Bullet*> Bullets(BulletSource source) const
    {
        // Bullets already marked for destruction can still be found in the container until the
        // frame ends, so both the component and its object are checked for the mark.
        std::vector<Bullet*> found;
        if (engine::GameObject* container = Game().GameContainer())
            for (Bullet* bullet : container->GetComponentsInChildren<Bullet>())
                if (!bullet->IsDestroyRequested() && !bullet->gameObject().IsDestroyRequested() && bullet->BulletSource() == source)
                    found.push_back(bullet);
        return found;
    }

    // Covers both stages of removal: a reference whose bullet is gone tests false, and a bullet
    // still present but marked counts as gone too.
    static bool Alive(const engine::Ref<Bullet>& bullet) { return bullet && !bullet->gameObject().IsDestroyRequested(); }

    void ClearBullets()
    {
        for (BulletSource source : { BulletSource::Player, BulletSource::Enemy })
            for (Bullet* bullet : Bullets(source))
                engine::Destroy(bullet->gameObject());
        // Destroy only requests removal; the frame carries it out.
        Frame();
    }

    // Hits every living enemy with player bullets until none is left; false when they outlast `limit` frames.
    bool KillAll(int limit = 120)
    {
        // One bullet per living enemy and frame, so an enemy with 2 health needs at least two
        // rounds. The list is read anew each time because the dead leave it.
        for (int i = 0; i < limit && !Game().Enemies().empty(); ++i) {
            for (Enemy* enemy : Game().Enemies())
                Put(BulletSource::Player, enemy->transform().localPosition());
            Frame();
        }
        return Game().Enemies().empty();
    }

    // The hearts as "full" or "empty", left to right.
    std::vector<std::string> HeartsShown() const
    {
        std::vector<std::string> hearts;
        // A missing row gives an empty list, which fails the caller's comparison instead of
        // dereferencing null.
        const engine::Transform* row = screen->transform().Find("GamePanel/Hearts");
        if (!row)
            return hearts;
        std::istringstream words(SlotsOf(ImagesNamed(row->gameObject(), "Heart")));
        for (std::string word; words >> word;)
            hearts.push_back(word);
        return hearts;
    }

    ArcadeInvadersGameScreen* screen = nullptr;
};

} // namespace

TEST_F(InvadersTest, TheThreeWavesComeInOrderEachFromItsOwnTable)
{
    // Must come before Open, since the first wave's layout is drawn while the game starts.
    QueuedRandom& random = QueueRandom();
    // Wave 1 takes its second layout, wave 2 its first, wave 3 the third boss.
    random.integers = { 1, 0, 2 };
    GameWatcher& watcher = Watch(Open());
    std::vector<std::vector<EnemyType>> spawned;
    for (int wave = 0; wave < ArcadeInvadersGameScreen::ROUNDS; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave + 1));
        ASSERT_TRUE(RunUntilPlaying());
        std::vector<EnemyType> types;
        for (Enemy* enemy : Game().Enemies())
            types.push_back(enemy->GetBehaviour().enemyType);
        spawned.push_back(types);
        if (wave == 0) {
            // Half-way along their lines, the two first fly towards the middle, mirroring each other.
            std::vector<Enemy*> pair = Game().Enemies();
            ASSERT_EQ(pair.size(), 2u);
            const glm::vec3 left = pair[0]->transform().localPosition();
            const glm::vec3 right = pair[1]->transform().localPosition();
            // The x values 19 and 45 add up to the screen width of 64, which is the symmetry
            // checked again after 15 frames of flight.
            EXPECT_EQ(glm::vec2(left), glm::vec2(19, 44));
            EXPECT_EQ(glm::vec2(right), glm::vec2(45, 44));
            Frames(15);
            EXPECT_GT(pair[0]->transform().localPosition().x, left.x);
            EXPECT_LT(pair[1]->transform().localPosition().x, right.x);
            // Mirror images up to the truncation to whole pixels.
            EXPECT_NEAR(pair[0]->transform().localPosition().x + pair[1]->transform().localPosition().x, 64, 1);
        }
        if (wave == 2) {
            EXPECT_TRUE(Game().Enemies().front()->GetBehaviour().randomizeStartPattern);
        }
        ASSERT_TRUE(KillAll());
        Frame();
        EXPECT_TRUE(Bullets(BulletSource::Enemy).empty()) << "enemy bullets vanish with the last enemy";
        // The win sequence: 1 s still, 2 s of flashing, then 3 s of flight up and out.
        const glm::vec3 parked = ShipAt();
        // The 80 frames have to end while the ship flashes, after the first second but before the
        // third ends. The next 60 must reach well into the flight, so a change to the sequence's
        // timing means adjusting both counts.
        Frames(80);
        EXPECT_EQ(ShipAt(), parked) << "nothing moves during the first 3 s";
        EXPECT_TRUE(Ship().IsFlashing());
        Frames(60);
        EXPECT_GT(ShipAt().y, parked.y + 20) << "then it flies up and out";
        // Waiting for the win to be counted also moves the loop on: the next pass starts by
        // waiting for the new wave to play.
        ASSERT_TRUE(RunUntil([&] { return watcher.wins == wave + 1; }, 200));
    }
    using enum EnemyType;
    // Matches the queued draws: index 1 of the first wave, index 0 of the second, index 2 of the
    // third.
    EXPECT_EQ(spawned, (std::vector<std::vector<EnemyType>> { { Small, Small }, { Medium, Medium }, { Boss_C } }));
    EXPECT_TRUE(watcher.ended);
    EXPECT_TRUE(ShowsGameEnd());
}

TEST_F(InvadersTest, PatternsFireOnTheirBeatAndRefusedOnesNever)
{
    struct Case {
        const char* name;
        EnemyBehaviour enemy;
        // When the first three volleys leave, in seconds of play.
        std::vector<float> volleys;
        bool refused;
    };
    // Patterns repeat from their start, so W0W waits 1 s, fires, then waits its last and first W
    // for 2 s. The boss times fit a start on the first 3 of WWW3WWW1w1WW3: fire at 0, three waits,
    // fire at 3, a short wait, fire at 3.1.
    const Case cases[] = {
        { "WW0 fires every 2 s", Standing(EnemyType::Small, { 10, 44 }, "WW0"), { 2, 4, 6 }, false },
        { "W0W fires after 1 s, then every 2 s", Standing(EnemyType::Small, { 10, 44 }, "W0W"), { 1, 3, 5 }, false },
        { "a boss with a random start fires at once", Standing(EnemyType::Boss_B, { 14, 44 }, "WWW 3 WWW 1w1 WW 3", true), { 0, 3, 3.1f },
            false },
        { "a pattern without a wait is refused", Standing(EnemyType::Small, { 10, 44 }, "000"), {}, true },
        { "a pattern without a valid attack is refused", Standing(EnemyType::Small, { 10, 44 }, "WW5"), {}, true },
    };
    Open();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new capture per case, so a refusal logged for one pattern is not counted for the next.
        engine::LogCapture log;
        PlayWave({ test.enemy });
        // Beats count from the moment play begins, so the entry is left out.
        const double start = engine::Time::TimeSinceStart();
        std::set<std::uint64_t> seen;
        std::vector<float> volleys;
        // Stops at the third volley. A refused pattern runs through all 200 frames, which is what
        // shows that it stays silent.
        for (int frame = 0; frame < 200 && volleys.size() < 3; ++frame) {
            bool fired = false;
            // The insert stands before the || so that it runs for every bullet. In the other order
            // a second bullet of the same volley would be skipped, then look new one frame later
            // and count as another volley.
            for (Bullet* bullet : Bullets(BulletSource::Enemy))
                fired = seen.insert(KeyOf(*bullet)).second || fired;
            if (fired)
                volleys.push_back(static_cast<float>(engine::Time::TimeSinceStart() - start));
            Frame();
        }
        // Fatal, as the loop below indexes the expected times by the measured ones.
        ASSERT_EQ(volleys.size(), test.volleys.size());
        for (std::size_t i = 0; i < volleys.size(); ++i)
            EXPECT_NEAR(volleys[i], test.volleys[i], 3 * FrameDelta) << "volley " << i;
        EXPECT_EQ(CountLines(log, engine::LogLevel::Error, std::string("\"") + test.enemy.attackPattern + "\""), test.refused ? 1 : 0);
        // A refused pattern disarms its enemy but does not stop the game.
        EXPECT_EQ(Game().GetState(), InvadersGame::State::Playing);
        ClearBullets();
    }
}

TEST_F(InvadersTest, BulletsPassTheirOwnSideAndHitTheOtherOnce)
{
    Open();
    ASSERT_TRUE(RunUntilPlaying());
    // Both enemies stand on the same point with 2 health each, 4 in all, so one bullet touches
    // both at once.
    PlayWave({ Standing(EnemyType::Medium, { 20, 44 }), Standing(EnemyType::Medium, { 20, 44 }) });
    std::vector<Enemy*> enemies = Game().Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    auto totalHealth = [&] {
        int health = 0;
        for (Enemy* enemy : Game().Enemies())
            health += enemy->HealthRemaining();
        return health;
    };
    const glm::vec3 enemyAt(20, 44, 0);
    struct Step {
        const char* name;
        float waitBefore;
        std::vector<BulletSource> bullets;
        bool atShip;
        // After the step: lives, enemy health in all, hit sounds in all, bullets of the step still there.
        int lives;
        int health;
        int hitSounds;
        int bulletsLeft;
    };
    // The steps build on each other: lives, health and sounds carry over, so their order matters.
    // The third step comes about 0.5 s after the first hit, inside the cover; the 1.2 s before the
    // fourth take the total past 1.5 s.
    const Step steps[] = {
        { "a player bullet passes the ship", 0, { BulletSource::Player }, true, 2, 4, 0, 1 },
        { "an enemy bullet hits the ship and goes", 0, { BulletSource::Enemy }, true, 1, 4, 1, 0 },
        { "within 1.5 s an enemy bullet passes the hit ship", 0.5f, { BulletSource::Enemy }, true, 1, 4, 1, 1 },
        { "after 1.5 s the ship can be hit again", 1.2f, { BulletSource::Enemy }, true, 0, 4, 2, 0 },
        { "an enemy bullet passes the enemies", 0, { BulletSource::Enemy }, false, 0, 4, 2, 1 },
        { "one player bullet on two enemies hits one", 0, { BulletSource::Player }, false, 0, 3, 3, 0 },
    };
    sounds.clear();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Frames(static_cast<int>(step.waitBefore / FrameDelta));
        // References rather than pointers, because a bullet that hits is destroyed during the
        // frames that follow.
        std::vector<engine::Ref<Bullet>> put;
        for (BulletSource source : step.bullets)
            put.emplace_back(Put(source, step.atShip ? ShipAt() : enemyAt));
        Frames(2);
        EXPECT_EQ(Game().CurrentLives(), step.lives);
        EXPECT_EQ(totalHealth(), step.health);
        EXPECT_EQ(CountSounds("game_arcade_invaders_hit"), step.hitSounds);
        EXPECT_EQ(std::count_if(put.begin(), put.end(), Alive), step.bulletsLeft);
        // A still bullet left behind would spoil later steps: the one that passed the covered ship
        // would hit it as soon as the cover ran out.
        ClearBullets();
    }
    // Two bullets in one step on the two enemies left with 1 and 2 health: the one that dies dies once.
    int explosions = CountSounds("game_arcade_invaders_explode");
    Put(BulletSource::Player, enemyAt);
    Put(BulletSource::Player, enemyAt);
    Frames(2);
    EXPECT_EQ(Game().Enemies().size(), 1u);
    // Each bullet takes one health, 3 - 2 = 1. Had the second been spent on an enemy already dying
    // from the first, 2 would remain.
    EXPECT_EQ(totalHealth(), 1);
    EXPECT_EQ(CountSounds("game_arcade_invaders_explode") - explosions, 1);
}

TEST_F(InvadersTest, TheShipStaysInItsBoundsAndFiresOnlyOnPresses)
{
    Open();
    // During the entry nothing answers.
    Press(Button::Center);
    Press(Button::Left);
    EXPECT_TRUE(Bullets(BulletSource::Player).empty());
    ASSERT_TRUE(RunUntilPlaying());
    // The enemy stands at the left edge and holds its fire, so nothing hits the ship while it
    // moves.
    PlayWave({ Standing(EnemyType::Large, { 10, 51 }) });
    EXPECT_EQ(ShipAt().x, 32);

    struct Case {
        Button button;
        int presses;
        float stopsAt;
        int moveSounds;
    };
    // The ship moves 2 pixels per press and the cases go on from each other. From 32 to 6 takes 13
    // moves, so the other 7 presses are stopped and make no sound; from 6 to 56 takes 25 of the
    // 30.
    const Case cases[] = { { Button::Left, 20, 6, 13 }, { Button::Right, 30, 56, 25 }, { Button::Left, 1, 54, 1 } };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.presses) + " presses");
        sounds.clear();
        for (int i = 0; i < test.presses; ++i)
            Press(test.button);
        EXPECT_EQ(ShipAt().x, test.stopsAt);
        EXPECT_EQ(CountSounds("game_arcade_invaders_move"), test.moveSounds);
    }

    // Held down, Center fires once.
    ClearBullets();
    PlayerInput::SetButton(Button::Center, true);
    // Far longer than the 0.3 s between shots, so only the need for a new press can hold back a
    // second one.
    Frames(30);
    PlayerInput::SetButton(Button::Center, false);
    Frame();
    EXPECT_EQ(Bullets(BulletSource::Player).size(), 1u);

    // Pressed every other frame, at most one shot every 0.3 s.
    ClearBullets();
    std::set<std::uint64_t> seen;
    std::vector<double> shots;
    for (int i = 0; i < 30; ++i) {
        Press(Button::Center);
        for (Bullet* bullet : Bullets(BulletSource::Player))
            if (seen.insert(KeyOf(*bullet)).second)
                shots.push_back(engine::Time::TimeSinceStart());
    }
    // Makes sure there are intervals to check; with one shot or none the loop below would pass
    // without testing anything.
    ASSERT_GE(shots.size(), 5u);
    // The small allowance covers rounding in the clock, not an early shot.
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_GE(shots[i] - shots[i - 1], Invaders::Player::SHOOT_INTERVAL - 1e-4) << "shot " << i;
}

TEST_F(InvadersTest, HitsCarryOverToTheNextWaveAndTheThirdLoses)
{
    GameWatcher& watcher = Watch(Open());
    ASSERT_TRUE(RunUntilPlaying());
    // Three hearts stand for 2 lives: the hearts show one more than the counter, so the last full
    // heart goes with 0 lives left.
    EXPECT_EQ(HeartsShown(), (std::vector<std::string> { "full", "full", "full" }));
    Put(BulletSource::Enemy, ShipAt());
    // The second hit just after the ship's 1.5 s of cover, before the enemies' first shots at 2 s.
    Frames(2 + 47);
    Put(BulletSource::Enemy, ShipAt());
    Frames(2);
    EXPECT_EQ(Game().CurrentLives(), 0);
    ASSERT_TRUE(KillAll());
    // The round is part of the condition because the state alone could still be that of the wave
    // just won. Rounds count from zero, so 1 is the second wave.
    ASSERT_TRUE(RunUntil([&] { return screen->CurrentRound() == 1 && Game().GetState() == InvadersGame::State::Playing; }));
    EXPECT_EQ(Game().CurrentLives(), 0) << "lives are not reset between waves";
    EXPECT_EQ(HeartsShown(), (std::vector<std::string> { "full", "empty", "empty" }));

    // Leaves out the hits and explosions of the first wave, so the counts at the end belong to the
    // final hit.
    sounds.clear();
    Put(BulletSource::Enemy, ShipAt());
    Frames(2);
    // A loss is a hit taken at 0 lives, which brings the counter to -1.
    EXPECT_EQ(Game().CurrentLives(), -1);
    EXPECT_EQ(Game().GetState(), InvadersGame::State::Waiting) << "everything freezes";
    EXPECT_TRUE(Ship().IsFlashing());
    ASSERT_TRUE(RunUntil([&] { return ShowsGameEnd(); }));
    EXPECT_TRUE(watcher.ended);
    EXPECT_EQ(watcher.wins, 1);
    EXPECT_EQ(CountSounds("game_arcade_invaders_lose"), 1);
    EXPECT_EQ(CountSounds("game_arcade_invaders_explode"), 1);
}

TEST_F(InvadersTest, AGameLostWhileUnfocusedIsReportedOnTheFirstFocusedFrame)
{
    // The second slot gives the focus somewhere to go, which makes the game's device inactive.
    UnlockSlots(2);
    GameWatcher& watcher = Watch(Open());
    ASSERT_TRUE(RunUntilPlaying());
    // Stands away from the ship at x 32 and holds its fire, so lives are lost to the bullets
    // placed here and nothing else.
    PlayWave({ Standing(EnemyType::Large, { 54, 51 }) });
    manager->SetCurrentIndex(1);
    Frame();
    ASSERT_FALSE(device->IsActive());
    Press(Button::Right);
    EXPECT_EQ(ShipAt().x, 32) << "an unfocused ship takes no input";
    // Each wait of 1.6 s outlasts the 1.5 s of cover, so all three hits count: 2 lives become 1,
    // 0, then -1. Physics and timers go on without focus; only input is ignored.
    for (int hit = 0; hit < 3; ++hit) {
        Put(BulletSource::Enemy, ShipAt());
        Frames(static_cast<int>(1.6f / FrameDelta));
    }
    ASSERT_TRUE(RunUntil([&] { return Game().DidFail(); }));
    // Gives the failed game time to end by mistake: the screen must stay until focus returns.
    Frames(90);
    EXPECT_EQ(ScreensOf(*device).CurrentScreenID(), Screens::Game_Arcade_Invaders) << "nothing ends the game while unfocused";
    EXPECT_FALSE(watcher.ended);
    manager->SetCurrentIndex(0);
    // The round-end panel counts the lost rounds out, then the game ends.
    ASSERT_TRUE(RunUntil([&] { return ShowsGameEnd(); }, 150));
    EXPECT_TRUE(watcher.ended);
    EXPECT_EQ(watcher.wins, 0);
}
