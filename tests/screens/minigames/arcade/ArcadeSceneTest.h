#pragma once

#include "engine/core/Random.h"
#include "screens/minigames/arcade/TestGameScreen.h"
#include "screens/minigames/arcade/invaders/ArcadeInvadersGameScreen.h"
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreen.h"
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreenGame.h"
#include "tests/screens/minigames/GameSceneTest.h"

#include <deque>
#include <memory>

// Random numbers as a test queues them: integer ranges answer the queued integers (their low end once
// the queue is empty), values the queued fractions (0 once empty).
class QueuedRandom final : public engine::Random {
public:
    int Range(int minInclusive, int maxExclusive) override
    {
        if (integers.empty() || maxExclusive <= minInclusive)
            return minInclusive;
        int value = integers.front();
        integers.pop_front();
        return std::clamp(value, minInclusive, maxExclusive - 1);
    }
    float Range(float minInclusive, float maxInclusive) override { return minInclusive + Value() * (maxInclusive - minInclusive); }
    float Value() override
    {
        if (fractions.empty())
            return 0;
        float value = fractions.front();
        fractions.pop_front();
        return value;
    }

    std::deque<int> integers;
    std::deque<float> fractions;
};

// Reads a game screen's wins after every frame's routines, before the frame's destroys: the round
// that ends a game is still counted although the screen goes in that same frame.
class GameWatcher final : public engine::Component {
public:
    engine::Ref<AbstractGameScreen> game;
    int wins = 0;
    bool ended = false;

protected:
    void LateUpdate() override
    {
        if (const AbstractGameScreen* watched = game.Get()) {
            wins = watched->Wins();
            ended = watched->IsGameEnding();
        }
    }
};

// The arcade games' templates on slot 0 of a main scene, with a hatched creature at home.
class ArcadeSceneTest : public GameSceneTest {
protected:
    static constexpr const char* INVADERS_PATH = "Devices/Screens/Games/Arcade/Invaders/ArcadeInvadersGameScreen";
    static constexpr const char* MAZE_PATH = "Devices/Screens/Games/Arcade/Maze/ArcadeMazeGameScreen";
    static constexpr const char* TEST_GAME_PATH = "Devices/Screens/Games/Arcade/TestGameScreen";

    void SetUp() override
    {
        GameSceneTest::SetUp();
        PrepareCreature();
    }

    // A fresh engine for the next case of a table: the input object again, the creature at home, no
    // scene yet.
    void Restart()
    {
        RestartRuntime();
        engine::GameObject::Create("Input").AddComponent<PlayerInput>();
        PrepareCreature();
        device = nullptr;
    }

    // Replaces the scene's random source; the returned queue stays the run's until the next call.
    QueuedRandom& QueueRandom()
    {
        auto random = std::make_unique<QueuedRandom>();
        QueuedRandom& queued = *random;
        engine::RunContext::Current().UseRandom(std::move(random));
        return queued;
    }

    static nlohmann::json ArcadeReferences()
    {
        return { { "_gameArcadeInvaders", INVADERS_PATH }, { "_gameArcadeMaze", MAZE_PATH }, { "_testGameScreen", TEST_GAME_PATH } };
    }

    // Opens a game on slot 0 and runs its first frame; the shown screen as T (null when another shows).
    template<typename T> T* OpenGame(CreatureGame game)
    {
        if (!device)
            device = &StartGameScene(ArcadeReferences());
        ScreensOf(*device).GoToGame(game);
        Frame();
        return dynamic_cast<T*>(Shown(*device));
    }

    // A watcher of the shown game's wins.
    GameWatcher& Watch(AbstractGameScreen& game)
    {
        auto& watcher = engine::GameObject::Create("GameWatcher").AddComponent<GameWatcher>();
        watcher.game = engine::Ref(&game);
        return watcher;
    }

    bool ShowsGameEnd() const { return ScreensOf(*device).CurrentScreenID() == Screens::GameEndScreen; }

    Device* device = nullptr;
};
