#include "foundation/core/SceneObjectHelperHost.h"

// OnDestroyedEvent is left out on purpose of this list, so its listeners still hear of the
// destruction after a clear.
void SceneObjectHelperHost::clear()
{
    OnFrameEvent.Clear();
    OnFixedStepEvent.Clear();
    OnLateFrameEvent.Clear();
}

void SceneObjectHelperHost::Update() { OnFrameEvent.Raise(); }

void SceneObjectHelperHost::FixedUpdate() { OnFixedStepEvent.Raise(); }

void SceneObjectHelperHost::LateUpdate() { OnLateFrameEvent.Raise(); }

void SceneObjectHelperHost::OnDestroy()
{
    OnDestroyedEvent.Raise();
    clear();
}
