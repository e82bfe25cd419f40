#pragma once

#include "engine/core/Ref.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/widgets/RawImage.h"
#include "world/start/AbstractStartScenePanel.h"

#include <string>

// A panel that plays one clip through its video player, shown on a raw image. A clip that fails to
// prepare is passed over without a picture; a skip stops the player.
class StartScenePanelVideo : public AbstractStartScenePanel {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    bool videoPlayerErrorFlag = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    engine::Routine Routine_Play() override;
    void OnSkip() override;

private:
    void OnVideoError(engine::VideoPlayer& player, const std::string& message);

    engine::Ref<engine::VideoPlayer> _videoPlayer;
    engine::Ref<engine::ui::RawImage> _image;
};
