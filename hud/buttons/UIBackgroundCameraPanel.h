#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/Forward.h"

#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/ui/Forward.h"

#include <glm/vec2.hpp>

#include <functional>

// While the camera rests in the background view its button rises from below; a click asks for the
// flight back to the devices.
class UIBackgroundCameraPanel : public AbstractBehaviour {
public:
    static constexpr float TIME_IN = 1.1f;
    static constexpr float TIME_OUT = 0.3f;
    static constexpr float OUT_Y = -220;

    // Whether the camera rests in the background view: the background manager, which sits above the
    // HUD, answers for the run; unanswered, it never does.
    static inline engine::RunLocal<std::function<bool()>> IsViewingBackground;

    float Influence() const { return _influence; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    static bool Viewing();
    void OnClick();

    engine::Ref<engine::ui::RectTransform> _buttonContainer;
    engine::Ref<engine::ui::CanvasGroup> _buttonCanvasGroup;
    engine::Ref<UIButton> _button;
    float _influence = 0;
    glm::vec2 inPosition { 0 };
    glm::vec2 outPosition { 0, OUT_Y };
};
