#pragma once

#include "data/vocabulary/MapNodeID.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

#include <glm/glm.hpp>

#include <vector>

class AbstractMapScreenNode;

// The town map on a device's screen: the creature walks from place to place with Left and Right (the
// back key walks towards the first place) and enters the place it stands at with Center. Opened only
// through ScreenManager::GoToMap, which calls Setup with the place to stand at before the first frame.
class MapScreen : public AbstractScreen {
public:
    enum class State : int { Initializing = 0, Idle = 1, Animating = 2 };

    // The view scrolls this many screen units a second during a walk, in steps of WALK_STEP seconds.
    static constexpr float WALK_SPEED = 128;
    static constexpr float WALK_STEP = 0.1f;

    // Collects the places left to right, hides the creature and stands at the first place with the id
    // (the leftmost when none has it).
    void Setup(MapNodeID startNode);

    AbstractMapScreenNode* CurrentNode() const;
    int CurrentNodeIndex() const { return _currentNodeIndex; }
    State CurrentState() const { return _state; }
    // The places, left to right.
    std::vector<AbstractMapScreenNode*> Nodes() const;
    // Where the town picture stands while the creature is at `node`: the node's local x negated.
    static glm::vec2 ContainerPositionOf(const AbstractMapScreenNode& node);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnScreenUpdate() override;

private:
    void Step(int direction);
    engine::Routine WalkRoutine(int from, int to);
    void SetArrows();
    void ShowLockPanels();
    void HideLockPanels();
    void SetContainerPosition(glm::vec2 position);

    engine::Ref<engine::GameObject> _uiArrowRight;
    engine::Ref<engine::GameObject> _uiArrowLeft;
    engine::Ref<engine::GameObject> _nodeContainer;
    engine::Ref<engine::ui::CanvasGroup> _panelLocked;
    engine::Ref<engine::ui::CanvasGroup> _panelUnlocked;
    State _state = State::Initializing;
    int _currentNodeIndex = 0;
    std::vector<engine::Ref<AbstractMapScreenNode>> _nodes;
    engine::RoutineHandle _nodeRoutine;
};
