/*
 * Runs the town map: Setup gathers the places under the screen, orders them by horizontal position
 * and picks the one to stand at; screen updates then turn button presses into walks or an
 * activation. The shared state is an index into that ordered list, which a walk changes only on
 * arrival, and a state value that lets input through only while idle. A walk takes focus from the
 * place left, hides arrows and lock panels, scrolls the container in fixed steps, then focuses the
 * place reached and brings arrows and panels back.
 */
#include "screens/map/MapScreen.h"

#include "data/progression/GoalManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/map/AbstractMapScreenNode.h"

#include <algorithm>
#include <string>

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (engine::GameObject* arrow = object.Get())
        arrow->SetActive(shown);
}

} // namespace

void MapScreen::OnCreated()
{
    AbstractScreen::OnCreated();
    GoalManager::IncrementGoal(GoalType::Tutorial_Map_Screen_Visited);
}

void MapScreen::Setup(MapNodeID startNode)
{
    std::vector<AbstractMapScreenNode*> found = gameObject().GetComponentsInChildren<AbstractMapScreenNode>(true);
    // World x decides the order, so moving a place in the layout changes what Left and Right
    // reach. Places with equal x keep the order they were found in.
    std::stable_sort(found.begin(), found.end(), [](const AbstractMapScreenNode* a, const AbstractMapScreenNode* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    // Set up again: the place stood at before is left.
    for (const auto& node : _nodes)
        if (node && node->IsFocused())
            node->Unfocus();
    _nodes.clear();
    for (AbstractMapScreenNode* node : found) {
        node->Setup(*this);
        _nodes.emplace_back(node);
    }

    if (::Device* device = Device())
        if (CreatureManager* creature = device->CreatureDisplay())
            creature->SetVisible(false);

    // With no places at all the index stays 0, CurrentNode() gives null, and both the scroll and
    // the focus below are skipped.
    _currentNodeIndex = 0;
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i]->ID() == startNode) {
            _currentNodeIndex = static_cast<int>(i);
            break;
        }
    if (AbstractMapScreenNode* current = CurrentNode())
        SetContainerPosition(ContainerPositionOf(*current));

    // On a first Setup this is what opens input: until then OnScreenUpdate returns early, so no
    // step can start on an unfilled list.
    _state = State::Idle;
    SetArrows();
    if (AbstractMapScreenNode* current = CurrentNode())
        current->Focus();
}

void MapScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    // Setup places the view and the arrows but leaves the lock panels alone; they first follow the
    // chosen place here.
    ShowLockPanels();
}

AbstractMapScreenNode* MapScreen::CurrentNode() const
{
    if (_currentNodeIndex < 0 || _currentNodeIndex >= static_cast<int>(_nodes.size()))
        return nullptr;
    return _nodes[static_cast<std::size_t>(_currentNodeIndex)].Get();
}

std::vector<AbstractMapScreenNode*> MapScreen::Nodes() const
{
    std::vector<AbstractMapScreenNode*> nodes;
    // Null entries are kept, so positions in the result match CurrentNodeIndex().
    for (const auto& node : _nodes)
        nodes.push_back(node.Get());
    return nodes;
}

glm::vec2 MapScreen::ContainerPositionOf(const AbstractMapScreenNode& node)
{
    // The picture moves against the walk: a place at local x 64 puts the container at x -64, which
    // brings that place to the middle of the container's parent.
    const glm::vec3& local = node.transform().localPosition();
    return { -local.x, local.y };
}

void MapScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    if (_state != State::Idle)
        return;
    const ::Device* device = Device();
    if (!device)
        return;
    // One press is handled per update, in this order. The back key is ignored at the first place,
    // while Left there still reaches Step and plays the refusal sound.
    if (device->GetButtonDown(PlayerInput::Button::Left))
        Step(-1);
    else if (device->GetButtonDown(PlayerInput::Button::Right))
        Step(+1);
    else if (device->GetButtonDown(PlayerInput::Button::Center)) {
        if (AbstractMapScreenNode* current = CurrentNode())
            current->Activate();
    } else if (ScreenManager::IsAndroidBackButtonDownForDevice() && _currentNodeIndex > 0)
        Step(-1);
}

void MapScreen::Step(int direction)
{
    // A refused step (past either end, a null entry or a blocking place) changes nothing but the
    // sound: index, focus and panels stay as they are.
    const int target = _currentNodeIndex + (direction < 0 ? -1 : 1);
    if (target < 0 || target >= static_cast<int>(_nodes.size()) || !_nodes[static_cast<std::size_t>(target)]
        || _nodes[static_cast<std::size_t>(target)]->IsBlocking()) {
        AudioManager::PlaySFX("ui_unable");
        return;
    }
    _nodeRoutine.Stop();
    _nodeRoutine = StartRoutine(WalkRoutine(_currentNodeIndex, target));
}

engine::Routine MapScreen::WalkRoutine(int from, int to)
{
    _state = State::Animating;
    // Held as references, not raw pointers, because the routine is suspended between steps; the
    // target is tested again before it gets focus.
    engine::Ref<AbstractMapScreenNode> left = _nodes[static_cast<std::size_t>(from)];
    engine::Ref<AbstractMapScreenNode> target = _nodes[static_cast<std::size_t>(to)];
    if (left)
        left->Unfocus();
    HideLockPanels();
    SetShown(_uiArrowLeft, false);
    SetShown(_uiArrowRight, false);

    const glm::vec2 start = left ? ContainerPositionOf(*left) : glm::vec2(0);
    const glm::vec2 end = target ? ContainerPositionOf(*target) : start;
    // A 64 unit walk lasts 64 / 128 = 0.5 seconds. The loop sets t to 0.2, 0.4, 0.6 and 0.8, and
    // the code after it takes the fifth step to the exact end, so the sounds run b, a, b, a, b.
    // With equal start and end the duration is 0: the loop body and its division are never
    // reached, and one step still sounds.
    const float duration = glm::distance(start, end) / WALK_SPEED;
    char letter = 'b';
    auto playStep = [&letter] {
        AudioManager::PlaySFX(std::string("map_walk_") + letter);
        letter = letter == 'b' ? 'a' : 'b';
    };
    // Counted in whole steps so that float sums never add or lose a step at the end.
    for (int step = 1; static_cast<float>(step) * WALK_STEP < duration - 1e-4f; ++step) {
        const float t = std::clamp(static_cast<float>(step) * WALK_STEP / duration, 0.f, 1.f);
        SetContainerPosition(start + (end - start) * t);
        playStep();
        co_await WaitForSeconds(WALK_STEP);
    }
    playStep();
    SetContainerPosition(end);
    // Must come before SetArrows and ShowLockPanels, which both read the index. Until this point
    // CurrentNode() is still the place being left.
    _currentNodeIndex = to;
    co_await WaitForSeconds(WALK_STEP);

    if (target)
        target->Focus();
    SetArrows();
    ShowLockPanels();
    _state = State::Idle;
}

void MapScreen::SetContainerPosition(glm::vec2 position)
{
    if (engine::GameObject* container = _nodeContainer.Get()) {
        // Only x and y scroll; the depth is read back so that the container keeps its layer.
        const float z = container->transform().localPosition().z;
        container->transform().SetLocalPosition({ position, z });
    }
}

void MapScreen::SetArrows()
{
    SetShown(_uiArrowLeft, _currentNodeIndex > 0);
    // The cast keeps the subtraction signed: with no places it compares 0 < -1 and hides the
    // arrow, where an unsigned size would wrap to a huge number.
    SetShown(_uiArrowRight, _currentNodeIndex < static_cast<int>(_nodes.size()) - 1);
}

void MapScreen::ShowLockPanels()
{
    const AbstractMapScreenNode* current = CurrentNode();
    // No current place counts as unlocked, so exactly one of the two panels is asked to show.
    const bool locked = current && current->IsLocked();
    SetAlpha(_panelLocked, locked ? 1.f : 0.f);
    SetAlpha(_panelUnlocked, locked ? 0.f : 1.f);
}

void MapScreen::HideLockPanels()
{
    SetAlpha(_panelLocked, 0);
    SetAlpha(_panelUnlocked, 0);
}

void MapScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_uiArrowRight", _uiArrowRight);
    visitor.Field("_uiArrowLeft", _uiArrowLeft);
    visitor.Field("_nodeContainer", _nodeContainer);
    visitor.Field("_panelLocked", _panelLocked);
    visitor.Field("_panelUnlocked", _panelUnlocked);
}
