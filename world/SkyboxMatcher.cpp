/*
 * Keeps one Skybox component in step with the registered background: creation finds or adds the
 * component and joins the Loaded message, which then drives the updates until destruction leaves
 * it.
 */
#include "world/SkyboxMatcher.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Skybox.h"
#include "foundation/messaging/Messenger.h"
#include "world/BackgroundScene.h"

void SkyboxMatcher::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_skybox", _skybox);
}

void SkyboxMatcher::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A skybox set through the field wins, then one already on this object; a new one is added
    // only when both are lacking.
    if (!_skybox)
        _skybox = engine::Ref(gameObject().GetComponent<engine::Skybox>());
    if (!_skybox)
        _skybox = engine::Ref(&gameObject().AddComponent<engine::Skybox>());
    Messenger::BackgroundScene_Loaded.Join(engine::Handler<BackgroundScene&>(this, &SkyboxMatcher::OnBackgroundSceneLoaded));
}

void SkyboxMatcher::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    Messenger::BackgroundScene_Loaded.Leave(engine::Handler<BackgroundScene&>(this, &SkyboxMatcher::OnBackgroundSceneLoaded));
}

void SkyboxMatcher::OnBackgroundSceneLoaded(BackgroundScene&)
{
    engine::Skybox* target = _skybox.Get();
    if (!target)
        return;
    // The registered scene, not the one announcing itself: while an old background unloads and a new
    // one arrives, the newest decides.
    const BackgroundScene* current = BackgroundScene::Instance();
    // Without a registered background, or with one that has no sky, the material becomes null, and
    // the event is still raised.
    target->SetMaterial(current ? current->SkyboxMaterial() : nullptr);
    OnSkyboxChangedEvent.Raise(*target);
}
