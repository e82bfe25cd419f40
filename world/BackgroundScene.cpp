#include "world/BackgroundScene.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "foundation/messaging/Messenger.h"

void BackgroundScene::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_skyboxMaterial", _skyboxMaterial);
}

void BackgroundScene::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (Messenger::BackgroundScene_Loaded.HasListeners())
        Messenger::BackgroundScene_Loaded.Raise(*this);
}

void BackgroundScene::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (Messenger::BackgroundScene_Unloaded.HasListeners())
        Messenger::BackgroundScene_Unloaded.Raise(*this);
}
