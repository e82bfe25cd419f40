#pragma once

#include "data/catalogues/DeviceDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/RunContext.h"
#include "foundation/input/PlayerInput.h"
#include "pet/CreatureDataContainer.h"
#include "screens/gameselect/GameEndScreen.h"
#include "screens/minigames/AbstractGameScreen.h"
#include "tests/screens/ScreenSceneTest.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A random source that answers whole-number ranges from a script while it lasts (each scripted
// value is an offset from the range's minimum) and from a seeded source after that.
class QueuedRandom final : public engine::Random {
public:
    QueuedRandom()
        : engine::Random(1234)
    {
    }

    int Range(int minInclusive, int maxExclusive) override
    {
        if (queue.empty())
            return engine::Random::Range(minInclusive, maxExclusive);
        const int offset = queue.front();
        queue.pop_front();
        EXPECT_LT(minInclusive + offset, std::max(maxExclusive, minInclusive + 1)) << "a scripted value outside its range";
        return std::clamp(minInclusive + offset, minInclusive, std::max(minInclusive, maxExclusive - 1));
    }

    std::deque<int> queue;
};

// Slot 0 holds a hatched creature and its device plays one minigame from the authored templates;
// the random source is a QueuedRandom. Slot 1 exists for the focus tests.
class MinigameSceneTest : public ScreenSceneTest {
protected:
    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        auto random = std::make_unique<QueuedRandom>();
        queued = random.get();
        engine::RunContext::Current().UseRandom(std::move(random));
        UnlockSlots(2);
        for (int index : { 0, 1 }) {
            HatchDefault(index);
            Slot(index).creatureData.SetIdleLoveDate(DateTime::Now().AddDays(1));
        }
        PlayerData::Save();
    }

    static nlohmann::json GameReferences()
    {
        return { { "_gameRoundEndSubscreen", "Devices/Screens/Games/GameRoundEnd" },
            { "_gameSchoolMath", "Devices/Screens/Games/School/SchoolMath" },
            { "_gameSchoolApples", "Devices/Screens/Games/School/SchoolApples" },
            { "_gameGymLifting", "Devices/Screens/Games/Gym/GymLifting" },
            { "_gameGymStretching", "Devices/Screens/Games/Gym/GymStretching" },
            { "_gameEndScreen", "Devices/Screens/GameEnd/GameEndScreen" } };
    }

    // Opens the game on device 0 after the scene's first frame and runs the game screen's first frame.
    template<typename Game> Game& StartGame(CreatureGame id)
    {
        manager = &MakeScreenScene(GameReferences());
        Frame();
        device = manager->GetDevice(0);
        startedGame = id;
        ScreensOf(*device).GoToGame(id);
        auto* game = dynamic_cast<Game*>(Shown(*device));
        EXPECT_NE(game, nullptr) << "the game's template does not open its screen";
        screen = engine::Ref<AbstractGameScreen>(game);
        sounds.clear();
        Frame();
        return *game;
    }

    // Several buttons go down in the same frame.
    void PressTogether(std::initializer_list<PlayerInput::Button> buttons)
    {
        for (PlayerInput::Button button : buttons)
            PlayerInput::SetButton(button, true);
        Frame();
        for (PlayerInput::Button button : buttons)
            PlayerInput::SetButton(button, false);
        Frame();
    }

    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }

    // Frames until `done` holds, at most `seconds` of them; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, float seconds = 60)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / FrameDelta); ++frame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    // The game screen is still the shown one and no round or game end runs.
    bool InPlay() const { return screen && !screen->IsGameEnding() && !screen->IsRoundEnding(); }

    // Frames until the game has ended (at most `seconds`) and the game end screen has taken its
    // results; those results, or none when the game did not end.
    std::optional<GameResults> RunToResults(float seconds = 120)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / FrameDelta); ++frame) {
            if (ScreensOf(*device).CurrentScreenID() == Screens::GameEndScreen) {
                auto* end = dynamic_cast<GameEndScreen*>(Shown(*device));
                EXPECT_NE(end, nullptr) << "the game end screen opens from its template";
                return end ? end->GameResult() : std::nullopt;
            }
            Frame();
        }
        return std::nullopt;
    }

    // The rounds won by the game that ended, or -1 when it did not end.
    int RunToGameEnd(float seconds = 120)
    {
        const std::optional<GameResults> results = RunToResults(seconds);
        if (!results)
            return -1;
        EXPECT_EQ(results->success, results->wins == 3);
        EXPECT_EQ(results->gameID, startedGame);
        return results->wins;
    }

    int CountSound(std::string_view key) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), key)); }
    // The sounds heard so far whose key starts with `prefix`, in order.
    std::vector<std::string> SoundsStartingWith(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& key : sounds)
            if (key.starts_with(prefix))
                found.push_back(key);
        return found;
    }

    void FocusDevice(int index) { manager->SetCurrentIndex(index); }

    QueuedRandom* queued = nullptr;
    DeviceManager* manager = nullptr;
    Device* device = nullptr;
    engine::Ref<AbstractGameScreen> screen;
    CreatureGame startedGame = CreatureGame::None;
};
