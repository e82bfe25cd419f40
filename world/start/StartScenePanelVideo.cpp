/*
 * Prepares a clip, shows its texture once it is ready, and waits until the player stops. Errors
 * arrive through a handler joined only while the panel is enabled, and they set a flag that the
 * routine checks. Each way out sets the alpha to 0.
 */
#include "world/start/StartScenePanelVideo.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/widgets/RawImage.h"

void StartScenePanelVideo::Fields(engine::FieldVisitor& visitor)
{
    AbstractStartScenePanel::Fields(visitor);
    visitor.Field("_videoPlayer", _videoPlayer);
    visitor.Field("_image", _image);
}

void StartScenePanelVideo::OnEnabled()
{
    AbstractStartScenePanel::OnEnabled();
    if (engine::VideoPlayer* player = _videoPlayer.Get())
        player->errorReceived.Join(engine::Handler<engine::VideoPlayer&, const std::string&>(this, &StartScenePanelVideo::OnVideoError));
}

void StartScenePanelVideo::OnDisabled()
{
    AbstractStartScenePanel::OnDisabled();
    // Leaves with the same object and method that OnEnabled joined, so enabling again does not
    // leave two handlers.
    if (engine::VideoPlayer* player = _videoPlayer.Get())
        player->errorReceived.Leave(engine::Handler<engine::VideoPlayer&, const std::string&>(this, &StartScenePanelVideo::OnVideoError));
}

void StartScenePanelVideo::OnVideoError(engine::VideoPlayer&, const std::string& message)
{
    videoPlayerErrorFlag = true;
    engine::Log::Info("[Startup] VideoPlayer error: " + message);
}

engine::Routine StartScenePanelVideo::Routine_Play()
{
    engine::VideoPlayer* player = _videoPlayer.Get();
    if (!player) {
        engine::Log::Warning("[StartScenePanelVideo] The panel has no video player");
        SetAlpha(0.f);
        co_return;
    }
    player->Prepare();
    // An error or a vanished player also ends this wait; otherwise a clip that never becomes
    // prepared would hold up the splash.
    co_await engine::WaitUntil { [this] {
        engine::VideoPlayer* current = _videoPlayer.Get();
        return !current || current->isPrepared() || videoPlayerErrorFlag;
    } };
    co_await engine::WaitFrame {};
    // Fetched again because the player may have been destroyed while the routine was suspended.
    player = _videoPlayer.Get();
    if (videoPlayerErrorFlag || !player) {
        SetAlpha(0.f);
        co_return;
    }
    if (engine::ui::RawImage* image = _image.Get())
        image->SetTexture(player->texture());
    SetAlpha(1.f);
    player->Play();
    // A player that did not start leaves nothing to wait for, so the panel is hidden straight
    // away.
    if (!player->isPlaying()) {
        SetAlpha(0.f);
        co_return;
    }
    // A skip stops the player, which ends this wait and lets the routine finish normally.
    co_await engine::WaitWhile { [this] {
        engine::VideoPlayer* current = _videoPlayer.Get();
        return current && current->isPlaying();
    } };
    SetAlpha(0.f);
}

void StartScenePanelVideo::OnSkip()
{
    // A skip while the clip is still being prepared has no effect.
    if (engine::VideoPlayer* player = _videoPlayer.Get(); player && player->isPlaying())
        player->Stop();
}
