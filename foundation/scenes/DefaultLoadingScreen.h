#pragma once

#include "foundation/scenes/LoadingScreen.h"

#include "engine/ui/Forward.h"

#include <glm/vec4.hpp>

// The plain loading screen: fades a black full-screen panel in, waits, and fades it out once the new
// scene is active.
class DefaultLoadingScreen : public LoadingScreen {
public:
    static constexpr float IN_TIME = 0.3f;
    static constexpr float WAIT_TIME = 0.5f;
    static constexpr float OUT_TIME = 0.3f;
    static constexpr glm::vec4 FadeColor { 0.f, 0.f, 0.f, 1.f };

    void OnLoadingComplete() override;
    void OnActivationComplete() override;
    // The whole screen's opacity.
    virtual void SetAlpha(float a);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;

    engine::Ref<engine::ui::Graphic> _background;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

private:
    engine::Routine FadeIn();
    engine::Routine Wait();
    engine::Routine FadeOut();
};
