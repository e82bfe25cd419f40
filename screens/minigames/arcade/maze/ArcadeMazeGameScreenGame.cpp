/*
 * Plays one maze: SetupGame turns a random picture into a layout, builds an object for each of its
 * cells and starts GameRoutine, which walks up to the maze and then opens play. Walking forward
 * lowers the world, while a sideways step moves the figure itself. Contacts decide the rest by
 * object name: the first path cell starts the clock, a wall fails and the end succeeds. OnFrame
 * reads the buttons and, inside the maze, watches the time limit. Fail and Success pass through
 * Ending, so the result shows only after their routines.
 */
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreenGame.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extensions/Layers.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/utils/IListExtensions.h"
#include "pet/device/Device.h"
#include "screens/minigames/arcade/maze/ArcadeMazeGameScreenGamePlayer.h"
#include "screens/widgets/ScreenBar.h"

#include <algorithm>

namespace {

float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

} // namespace

// Constructor and destructor are defined here, where engine::Material is complete, because
// deleting the material copies held by unique_ptr needs the full type.
ArcadeMazeGameScreenGame::ArcadeMazeGameScreenGame() = default;

ArcadeMazeGameScreenGame::~ArcadeMazeGameScreenGame() = default;

ArcadeMazeGameScreenGamePlayer* ArcadeMazeGameScreenGame::Figure() const { return _player.Get(); }

void ArcadeMazeGameScreenGame::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // Joined once at creation, since the same figure serves each SetupGame; joining there would
    // add another handler every round.
    if (ArcadeMazeGameScreenGamePlayer* figure = _player.Get())
        figure->OnContactEnterEvent.Join(
            engine::Handler<const std::string&>::Bound(*this, [this](const std::string& name) { OnPlayerCollision(name); }));
}

engine::Transform* ArcadeMazeGameScreenGame::World() const { return _world ? &_world->transform() : nullptr; }

engine::Transform* ArcadeMazeGameScreenGame::CellContainer() const { return _cellContainer ? &_cellContainer->transform() : nullptr; }

// Returns the share of the limit already used, not what is left: 6 s into a limit of 15 s give
// 0.4, and 1 means time is up. A limit of zero or less counts as used up and avoids the division.
float ArcadeMazeGameScreenGame::TimeRemaining() const
{
    if (_timeLimit <= 0)
        return 1;
    return std::clamp((Now() - _startTime) / _timeLimit, 0.0f, 1.0f);
}

void ArcadeMazeGameScreenGame::SetupGame(::Device& device, const std::vector<engine::Ref<engine::Texture2D>>& layouts, float timeLimit)
{
    // A FailRoutine or SuccessRoutine left from the round before would otherwise write its result
    // over the Starting state set below.
    StopAllRoutines();
    _device = engine::Ref(&device);
    if (engine::ui::CanvasGroup* panel = _uiPanel.Get())
        panel->SetAlpha(0);
    _state = State::Starting;
    _timeLimit = timeLimit;
    _startTime = Now();
    _step = 0;

    if (engine::Transform* cells = CellContainer()) {
        TransformExtensions::DestroyChildren(*cells, true);
        TransformExtensions::ResetLocalTransforms(*cells);
    }
    // The figure is kept between rounds, so its position and the blinking from the last ending are
    // undone here.
    if (ArcadeMazeGameScreenGamePlayer* figure = _player.Get()) {
        TransformExtensions::ResetLocalTransforms(figure->transform());
        figure->SetIsFlashing(false);
    }

    const engine::Ref<engine::Texture2D> picked = IListExtensions::PickRandom(layouts);
    // A picture can come up plain or mirrored, so each one serves for two mazes.
    const bool mirrored = engine::Services::Rng().Value() >= 0.5f;
    if (const engine::Texture2D* picture = picked.Get())
        _layout = MazeLayout(picture->width(), picture->height(), picture->GetPixels32(), mirrored);
    else {
        // Setup carries on with a default layout, whose size then drives the offsets and loops
        // below.
        engine::Log::Error("[ArcadeMazeGameScreenGame] No maze layout to play");
        _layout = MazeLayout();
    }
    _height = _layout.Height();
    _width = _layout.Width();

    if (engine::GameObject* container = _gameContainer.Get()) {
        // Moves the maze left by half its width to centre it. The offset is in the parent's units,
        // so the scale is multiplied in: 16 columns shift by 8 * LAYOUT_SCALE.
        container->transform().SetLocalPosition(glm::vec3(-static_cast<float>(_width) * 0.5f * LAYOUT_SCALE, 0, 0));
        container->transform().SetLocalScale(glm::vec3(LAYOUT_SCALE, LAYOUT_SCALE, LAYOUT_SCALE));
    }
    // The rows cover y = 0 to _height, so the end lies at the far edge of the last row, in the
    // entry column.
    if (engine::GameObject* end = _end.Get())
        end->transform().SetLocalPosition(glm::vec3(static_cast<float>(_layout.EntryColumn()), static_cast<float>(_height), 0));
    if (engine::GameObject* left = _backgroundLeft.Get()) {
        left->transform().SetLocalPosition(glm::vec3(0));
        TransformExtensions::SetScale(left->transform(), {}, static_cast<float>(_height));
    }
    if (engine::GameObject* right = _backgroundRight.Get()) {
        right->transform().SetLocalPosition(glm::vec3(static_cast<float>(_width), 0, 0));
        TransformExtensions::SetScale(right->transform(), {}, static_cast<float>(_height));
    }

    // The renderers get raw pointers to these copies, so they have to exist before BuildCells and
    // last as long as the cells. The old cells were taken down above, before the copies they used
    // are replaced here.
    _wallMaterial = _wallMaterialRef ? std::make_unique<engine::Material>(*_wallMaterialRef) : nullptr;
    _pathMaterial = _pathMaterialRef ? std::make_unique<engine::Material>(*_pathMaterialRef) : nullptr;
    BuildCells();
    StartRoutine(GameRoutine());
}

void ArcadeMazeGameScreenGame::BuildCells()
{
    engine::Transform* cells = CellContainer();
    if (!cells)
        return;
    engine::Mesh* quad = engine::Mesh::Load("Builtin/Quad");
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const bool wall = _layout.IsWall(x, y);
            // The name is more than a label: OnPlayerCollision compares it to tell walls from
            // path.
            engine::GameObject& cell = engine::GameObject::Create(wall ? WALL_NAME : PATH_NAME, *cells);
            TransformExtensions::ResetLocalTransforms(cell.transform());
            // The half puts the cell's centre in the middle of its square: cell (3, 0) sits at
            // (3.5, 0.5). GameRoutine adds the same half to place the figure in its column.
            cell.transform().SetLocalPosition(glm::vec3(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0));
            cell.SetLayer(static_cast<int>(Layers::DeviceScreen));
            cell.AddComponent<engine::MeshFilter>().SetSharedMesh(quad);
            cell.AddComponent<engine::MeshRenderer>().SetSharedMaterial(wall ? _wallMaterial.get() : _pathMaterial.get());
            // Path cells need a collider as well as walls, because touching the first one starts
            // the game.
            cell.AddComponent<engine::BoxCollider2D>();
        }
}

engine::Routine ArcadeMazeGameScreenGame::GameRoutine()
{
    if (engine::Transform* world = World())
        world->SetLocalPosition(glm::vec3(0, WORLD_START_Y, 0));
    if (ArcadeMazeGameScreenGamePlayer* figure = _player.Get())
        figure->transform().SetLocalPosition(glm::vec3(static_cast<float>(_layout.EntryColumn()) + 0.5f, PLAYER_Y, 0));
    for (int step = 0; step < ENTRY_STEPS; ++step) {
        WalkForward();
        // No wait follows the last step, so play opens at once: n steps take n - 1 waits.
        if (step < ENTRY_STEPS - 1)
            co_await WaitForSeconds(ENTRY_STEP_TIME);
    }
    _state = State::PlayingOutside;
}

void ArcadeMazeGameScreenGame::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const ::Device* device = _device.Get();
    if (!device || !IsPlaying())
        return;
    if (device->GetButtonDown(PlayerInput::Button::Center))
        WalkForward();
    if (device->GetButtonDown(PlayerInput::Button::Left))
        WalkSideways(-1);
    if (device->GetButtonDown(PlayerInput::Button::Right))
        WalkSideways(+1);
    // The clock counts only inside the maze; in front of it the player may stand as long as they
    // like.
    if (_state != State::PlayingInside)
        return;
    // The bar shows what is left: with 0.4 of the time used it stands at 0.6.
    if (ScreenBar* bar = _barTime.Get())
        bar->SetValue(1 - TimeRemaining());
    if (TimeRemaining() >= 1) {
        AudioManager::PlaySFX("game_arcade_maze_times_up");
        Fail();
    }
}

void ArcadeMazeGameScreenGame::WalkForward()
{
    PlayStepSound();
    if (engine::Transform* world = World())
        TransformExtensions::AddLocalPosition(*world, 0, -WALK_DISTANCE, 0);
}

void ArcadeMazeGameScreenGame::WalkSideways(int direction)
{
    ArcadeMazeGameScreenGamePlayer* figure = _player.Get();
    if (!figure)
        return;
    const float x = figure->transform().localPosition().x + static_cast<float>(direction);
    // With 16 columns, a figure at 15.5 would reach 16.5 and is refused, as is -0.5 from 0.5. A
    // refused step makes no sound.
    if (x < 0 || x >= static_cast<float>(_width))
        return;
    PlayStepSound();
    TransformExtensions::AddLocalPosition(figure->transform(), static_cast<float>(direction) * WALK_DISTANCE, 0, 0);
}

void ArcadeMazeGameScreenGame::PlayStepSound()
{
    // Steps 0, 1, 2 play the first, second and first sound, so the two alternate.
    AudioManager::PlaySFX(_step % 2 == 0 ? "game_arcade_maze_walk_1" : "game_arcade_maze_walk_2");
    _step += 1;
}

void ArcadeMazeGameScreenGame::OnPlayerCollision(const std::string& collisionName)
{
    if (!IsPlaying())
        return;
    if (collisionName == PATH_NAME) {
        // Each path cell has its own collider, so contacts go on during the walk; only the first
        // may start the game, or the clock would restart with every cell.
        if (_state != State::PlayingInside) {
            AudioManager::PlaySFX("game_arcade_maze_entered");
            StartGame();
        }
    } else if (collisionName == WALL_NAME) {
        AudioManager::PlaySFX("game_arcade_maze_wall");
        Fail();
    } else if (collisionName == END_NAME)
        Success();
}

void ArcadeMazeGameScreenGame::StartGame()
{
    // Replaces the time taken in SetupGame, so the walk up to the maze and any waiting outside
    // cost nothing.
    _startTime = Now();
    _step = 0;
    if (engine::ui::CanvasGroup* panel = _uiPanel.Get())
        panel->SetAlpha(1);
    if (ScreenBar* bar = _barTime.Get())
        bar->SetValue(1);
    _state = State::PlayingInside;
}

void ArcadeMazeGameScreenGame::Fail()
{
    StopAllRoutines();
    // Set at once, so that OnFrame does not find the time up again on the next frame and restart
    // the ending. Failed itself follows 0.5 + 1.5 = 2 s later.
    _state = State::Ending;
    StartRoutine(FailRoutine());
}

void ArcadeMazeGameScreenGame::Success()
{
    // Stops what is still running before the win sequence, so that no other routine writes
    // `_state` after it.
    StopAllRoutines();
    _state = State::Ending;
    StartRoutine(SuccessRoutine());
}

engine::Routine ArcadeMazeGameScreenGame::FailRoutine()
{
    if (ArcadeMazeGameScreenGamePlayer* figure = _player.Get())
        figure->SetIsFlashing(true);
    co_await WaitForSeconds(0.5f);
    AudioManager::PlaySFX("game_arcade_maze_lose");
    co_await WaitForSeconds(1.5f);
    _state = State::Failed;
}

engine::Routine ArcadeMazeGameScreenGame::SuccessRoutine()
{
    if (ArcadeMazeGameScreenGamePlayer* figure = _player.Get())
        figure->SetIsFlashing(true);
    AudioManager::PlaySFX("game_arcade_maze_win");
    co_await WaitForSeconds(2);
    // Set last, so the blinking and the win sound get their 2 s before the round counts as won.
    _state = State::Succeeded;
}

void ArcadeMazeGameScreenGame::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_uiPanel", _uiPanel);
    visitor.Field("_barTime", _barTime);
    visitor.Field("_gameContainer", _gameContainer);
    visitor.Field("_cellContainer", _cellContainer);
    visitor.Field("_player", _player);
    visitor.Field("_world", _world);
    visitor.Field("_end", _end);
    visitor.Field("_backgroundLeft", _backgroundLeft);
    visitor.Field("_backgroundRight", _backgroundRight);
    // Only the authored materials are fields; the copies made from them in SetupGame are not.
    engine::VisitAsset(visitor, "_wallMaterialRef", _wallMaterialRef);
    engine::VisitAsset(visitor, "_pathMaterialRef", _pathMaterialRef);
}
