/*
 * Keeps one background scene registered and tells the rest of the game when it comes and goes.
 * Creation registers the component and reduces its two cameras to poses, the first frame raises
 * the Loaded message, and destruction withdraws the registration and raises Unloaded. Registration
 * comes before the message, so a listener that asks Instance() may get a newer scene than the
 * sender. None of these steps writes the render settings itself; that waits for a call to
 * SetSceneRenderSettings.
 */
#include "world/BackgroundScene.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/render/AssetField.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "foundation/extensions/Tags.h"
#include "foundation/messaging/Messenger.h"

namespace {

engine::Ref<BackgroundScene>& Registered()
{
    static engine::RunLocal<engine::Ref<BackgroundScene>> instance;
    return *instance;
}

// A scene camera only gives a pose: it must neither draw nor count as the main camera.
void MakePoseOnly(engine::Camera* camera)
{
    if (!camera)
        return;
    camera->SetEnabled(false);
    camera->gameObject().SetTag(EnumName(Tags::Untagged));
}

} // namespace

void BackgroundScene::FogSettings::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_useFog", _useFog);
    visitor.Field("_color", _color);
    visitor.Field("_mode", _mode);
    visitor.Field("_linearStartDistance", _linearStartDistance);
    visitor.Field("_linearEndDistance", _linearEndDistance);
    visitor.Field("_expDensity", _expDensity);
}

BackgroundScene* BackgroundScene::Instance() { return Registered().Get(); }

// Writes the whole fog set even when fog is off or the mode uses only part of it, so no value of
// the previous background stays behind.
void BackgroundScene::SetSceneRenderSettings() const
{
    engine::RenderSettings::SetSkybox(_skyboxMaterial.Get());
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
    engine::RenderSettings::SetAmbientLight(_ambientLight);
    engine::RenderSettings::SetFog(_fog.UseFog());
    engine::RenderSettings::SetFogColor(_fog.Color());
    engine::RenderSettings::SetFogMode(_fog.Mode());
    engine::RenderSettings::SetFogStartDistance(_fog.LinearStartDistance());
    engine::RenderSettings::SetFogEndDistance(_fog.LinearEndDistance());
    engine::RenderSettings::SetFogDensity(_fog.ExponentialDensity());
}

void BackgroundScene::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    engine::VisitAsset(visitor, "_skyboxMaterial", _skyboxMaterial);
    visitor.Field("_ambientLight", _ambientLight);
    visitor.Field("_fog", _fog);
    visitor.Field("_startCamera", _startCamera);
    visitor.Field("_backgroundCamera", _backgroundCamera);
}

void BackgroundScene::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The newest scene wins: while the old background unloads, the new one already answers.
    Registered() = engine::Ref(this);
    MakePoseOnly(_startCamera.Get());
    MakePoseOnly(_backgroundCamera.Get());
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
    // Clears the registration only if it is still this scene's. If B was created before A is
    // destroyed, Instance() is already B and must stay B.
    if (Registered().Get() == this)
        Registered().Reset();
    // Raised after the registration is settled, so a listener that asks Instance() gets another
    // scene or null, not the one going away.
    if (Messenger::BackgroundScene_Unloaded.HasListeners())
        Messenger::BackgroundScene_Unloaded.Raise(*this);
}
