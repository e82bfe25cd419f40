// The invaders game's own work in a frame of its largest wave, with every bullet and effect the game
// holds at its busiest: the full frame against the same objects with the game's components stopped,
// side by side in one run. The difference is the game's share of a 30 fps frame.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Templates.h"
#include "pet/RegisterPetTypes.h"
#include "pet/device/Device.h"
#include "screens/RegisterScreenTypes.h"
#include "screens/minigames/arcade/invaders/ArcadeInvadersGameScreen.h"
#include "screens/minigames/arcade/invaders/InvadersBullet.h"
#include "screens/minigames/arcade/invaders/InvadersEffect.h"
#include "screens/minigames/arcade/invaders/InvadersEnemy.h"
#include "screens/minigames/arcade/invaders/InvadersPlayer.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Invaders::InvadersGame;

constexpr float FRAME_DELTA = 1.0f / 30;
constexpr double FRAME_BUDGET_MS = 1000.0 / 30;
// The most a wave holds at once: its enemies' bullets in flight, the ship's, and effects.
constexpr int ENEMY_BULLETS = 40;
constexpr int PLAYER_BULLETS = 10;
constexpr int EFFECTS = 6;

// One invaders game in play on its largest wave, off any device's screen.
struct InvadersScene {
    TestRun run;
    engine::Runtime& runtime = run.context().StartRuntime();
    InvadersGame* game = nullptr;

    InvadersScene()
    {
        engine::RegisterRenderTypes();
        RegisterPetTypes();
        RegisterScreenTypes();
        ::Device& device = engine::GameObject::Create("Device").AddComponent<::Device>();
        const engine::GameObject* prototype = engine::Templates::Load("Devices/Screens/Games/Arcade/Invaders/ArcadeInvadersGameScreen");
        engine::GameObject& screen = engine::Instantiate(*prototype);
        game = screen.GetComponentInChildren<InvadersGame>(true);
        InvadersGame::Wave largest;
        for (int wave = 0; wave < ArcadeInvadersGameScreen::ROUNDS; ++wave)
            for (const auto& layout : ArcadeInvadersGameScreen::WaveLayouts(wave))
                if (layout.enemies.size() > largest.enemies.size())
                    largest = layout;
        game->SetupGame(device, largest);
        while (game->GetState() != InvadersGame::State::Playing)
            runtime.Step(FRAME_DELTA);
        // The ship stays in play for the whole run: nothing may hit it.
        game->CurrentPlayer()->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
        // Bullets that stand in rows below the enemies and above the ship, each touching its row.
        for (int i = 0; i < ENEMY_BULLETS; ++i)
            game->SpawnBullet(
                Invaders::BulletType::Small, Invaders::BulletSource::Enemy, { 2 + (i % 20) * 3, 28 + (i / 20) * 3, 0 }, { 0, -1, 0 }, 0);
        for (int i = 0; i < PLAYER_BULLETS; ++i)
            game->SpawnBullet(Invaders::BulletType::Big, Invaders::BulletSource::Player, { 4 + i * 6, 34, 0 }, { 0, 1, 0 }, 0);
        Step();
    }

    int Effects() const { return static_cast<int>(game->GameContainer()->GetComponentsInChildren<Invaders::Effect>().size()); }

    // Effects that played out are replaced, so that as many are always playing.
    void RefillEffects()
    {
        for (int i = Effects(); i < EFFECTS; ++i)
            game->SpawnEffect(i % 2 ? Invaders::EffectType::Explosion_Small : Invaders::EffectType::Explosion_Large, { 8 + i * 8, 40, 0 });
    }

    void Step()
    {
        RefillEffects();
        runtime.Step(FRAME_DELTA);
    }

    // The same objects without the game: every component of the game stopped and switched off, so
    // that the frame holds only the engine's own work on them (transforms, contacts, animators).
    void StopGame()
    {
        engine::GameObject& container = *game->GameContainer();
        auto stop = [](AbstractBehaviour* behaviour) {
            behaviour->StopAllRoutines();
            behaviour->SetEnabled(false);
        };
        stop(game);
        for (auto* enemy : container.GetComponentsInChildren<Invaders::Enemy>())
            stop(enemy);
        for (auto* bullet : container.GetComponentsInChildren<Invaders::Bullet>())
            stop(bullet);
        for (auto* effect : container.GetComponentsInChildren<Invaders::Effect>())
            stop(effect);
        stop(game->CurrentPlayer());
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The bare frame's median, measured first, for the game's frame to be set against.
double bareFrameMs = 0;

// The same objects as the game's frame below, with the game's components stopped.
void BareFrame(benchmark::State& state)
{
    InvadersScene scene;
    scene.StopGame();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.runtime.Step(FRAME_DELTA);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    bareFrameMs = Median(ms);
    state.counters["median_ms"] = bareFrameMs;
    state.counters["objects"] = static_cast<double>(scene.game->GameContainer()->transform().Children().size());
}
BENCHMARK(BareFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The game in play; its own work is its frame less the bare frame, as a share of the 33 ms budget.
void InvadersFrame(benchmark::State& state)
{
    InvadersScene scene;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        scene.RefillEffects();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene.runtime.Step(FRAME_DELTA);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double frame = Median(ms);
    const double own = std::max(0.0, frame - bareFrameMs);
    state.counters["median_ms"] = frame;
    state.counters["bare_median_ms"] = bareFrameMs;
    state.counters["frame_over_bare"] = bareFrameMs > 0 ? frame / bareFrameMs : 0;
    state.counters["own_share_of_budget_pct"] = 100.0 * own / FRAME_BUDGET_MS;
    state.counters["objects"] = static_cast<double>(scene.game->GameContainer()->transform().Children().size());
}
BENCHMARK(InvadersFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
