#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <glm/glm.hpp>

// The selection cursor of a device screen: an image moved between the choices.
class ScreenCursor : public AbstractBehaviour {
public:
    // The image is drawn.
    bool Visible() const;
    void SetVisible(bool visible);
    // The image's local position; setting it puts z at 0.
    glm::vec2 Position() const;
    void SetPosition(const glm::vec2& position);
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(const glm::vec3& position);

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Image> _cursorImage;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Animator> _animator;
};
