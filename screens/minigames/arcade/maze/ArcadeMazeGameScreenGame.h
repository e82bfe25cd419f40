#pragma once

#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/minigames/arcade/maze/MazeLayout.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ArcadeMazeGameScreenGamePlayer;

// One round of the maze: the maze, built cell by cell from a picture, scrolls towards the figure.
// Center walks a cell forward, Left and Right a cell sideways; the clock starts on the first path
// cell; a wall or the end of the time loses, the end marker above the maze wins.
class ArcadeMazeGameScreenGame : public AbstractBehaviour {
public:
    enum class State : std::int32_t { Starting = 0, PlayingOutside = 1, PlayingInside = 2, Ending = 3, Succeeded = 4, Failed = 5 };

    static constexpr int LAYOUT_SCALE = 4;
    static constexpr int CELL_SIZE = 4;
    static constexpr int SCREEN_SIZE = 16;
    static constexpr float WALK_DISTANCE = 1.0f;
    static constexpr const char* WALL_NAME = "wall";
    static constexpr const char* PATH_NAME = "path";
    static constexpr const char* END_NAME = "end";
    static constexpr float WORLD_START_Y = 11;
    static constexpr float PLAYER_Y = 4.5f;
    static constexpr int ENTRY_STEPS = 5;
    static constexpr float ENTRY_STEP_TIME = 0.2f;

    ArcadeMazeGameScreenGame();
    ~ArcadeMazeGameScreenGame() override;

    // Builds a round from one of `layouts` (picked at random, mirrored half the time) and starts it.
    void SetupGame(::Device& device, const std::vector<engine::Ref<engine::Texture2D>>& layouts, float timeLimit);

    State GetState() const { return _state; }
    bool DidSucceed() const { return _state == State::Succeeded; }
    bool DidFail() const { return _state == State::Failed; }
    // The elapsed share of the time limit, 0..1.
    float TimeRemaining() const;
    const MazeLayout& Layout() const { return _layout; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    engine::Transform* World() const;
    engine::Transform* CellContainer() const;
    ArcadeMazeGameScreenGamePlayer* Figure() const;
    engine::GameObject* End() const { return _end.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Routine GameRoutine();
    engine::Routine FailRoutine();
    engine::Routine SuccessRoutine();
    void BuildCells();
    void StartGame();
    void WalkSideways(int direction);
    void WalkForward();
    void PlayStepSound();
    void OnPlayerCollision(const std::string& collisionName);
    void Success();
    void Fail();
    bool IsPlaying() const { return _state == State::PlayingOutside || _state == State::PlayingInside; }

    engine::Ref<engine::ui::CanvasGroup> _uiPanel;
    engine::Ref<ScreenBar> _barTime;
    engine::Ref<engine::GameObject> _gameContainer;
    engine::Ref<engine::GameObject> _cellContainer;
    engine::Ref<ArcadeMazeGameScreenGamePlayer> _player;
    engine::Ref<engine::GameObject> _world;
    engine::Ref<engine::GameObject> _end;
    engine::Ref<engine::GameObject> _backgroundLeft;
    engine::Ref<engine::GameObject> _backgroundRight;
    engine::Ref<engine::Material> _wallMaterialRef;
    engine::Ref<engine::Material> _pathMaterialRef;

    State _state = State::Starting;
    engine::Ref<::Device> _device;
    int _width = 0;
    int _height = 0;
    float _timeLimit = 0;
    float _startTime = 0;
    int _step = 0;
    MazeLayout _layout;
    std::unique_ptr<engine::Material> _wallMaterial;
    std::unique_ptr<engine::Material> _pathMaterial;
};

constexpr auto EnumEntries(ArcadeMazeGameScreenGame::State)
{
    using enum ArcadeMazeGameScreenGame::State;
    return std::to_array<EnumEntry<ArcadeMazeGameScreenGame::State>>({ { Starting, "Starting" }, { PlayingOutside, "PlayingOutside" },
        { PlayingInside, "PlayingInside" }, { Ending, "Ending" }, { Succeeded, "Succeeded" }, { Failed, "Failed" } });
}
