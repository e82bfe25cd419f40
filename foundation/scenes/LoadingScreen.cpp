/*
 * Holds what the loading screens share: placement under the loader, the two scenes, and hooks that
 * do nothing until a subclass overrides them. CurrentState is not advanced here, so a subclass has
 * to do it or the loader keeps waiting.
 */
#include "foundation/scenes/LoadingScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/Canvas.h"

void LoadingScreen::Setup(engine::Transform& parent, Scenes previousScene, Scenes nextScene)
{
    transform().SetParent(&parent, false);
    PreviousScene = previousScene;
    NextScene = nextScene;
    // Called last, so that an override can already read the parent and both scenes.
    OnSetup();
}

void LoadingScreen::UpdateProgress(float) { }

void LoadingScreen::OnSetup() { }

void LoadingScreen::OnLoadingComplete() { }

void LoadingScreen::OnActivationComplete() { }

void LoadingScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_canvas", _canvas);
}

void LoadingScreen::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A canvas already assigned is kept; otherwise one is looked up among the children.
    if (!_canvas)
        _canvas = engine::Ref(gameObject().GetComponentInChildren<engine::ui::Canvas>(true));
    _ignoreGlobalTime = true;
    _timeLayer = TimeManager::Layer::UI;
}
