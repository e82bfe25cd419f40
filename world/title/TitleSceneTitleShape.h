#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/events/PointerHandlers.h"
#include "foundation/time/AbstractBehaviour.h"
#include "foundation/tween/Easing.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

// One letter shape of the title's logo: body sprites and splat sprites, each under a container of its
// own that the shape poses every frame from its animated fields (the intro timeline drives them), with
// a slow breathing of its own and a squash while pressed. A press raises OnClickEvent.
class TitleSceneTitleShape : public AbstractBehaviour,
                             public engine::ui::PointerDownHandler,
                             public engine::ui::PointerUpHandler,
                             public engine::ui::BeginDragHandler,
                             public engine::ui::EndDragHandler {
public:
    static constexpr float IDLE_SCALE_RANGE = 0.025f;
    static constexpr float IDLE_SCALE_TIME_MIN = 3.f;
    static constexpr float IDLE_SCALE_TIME_MAX = 6.f;
    static constexpr float TAP_SCALE_UP = 1.f;
    static constexpr Easing::Type TAP_EASE_DOWN = Easing::Type::CubicOut;
    static constexpr float TAP_TIME_DOWN = 0.1f;
    static constexpr Easing::Type TAP_EASE_UP = Easing::Type::ElasticOut;
    static constexpr float TAP_TIME_UP = 0.9f;

    struct Shape {
        engine::Ref<engine::SpriteRenderer> renderer;
        engine::Ref<engine::GameObject> container; // posed every frame
    };

    TitleSceneTitleShape();
    ~TitleSceneTitleShape() override;

    void Fields(engine::FieldVisitor& visitor) override;

    engine::Event<> OnClickEvent;

    glm::vec2 InnerPosition() const { return innerPosition; }
    glm::vec2 InnerScale() const { return innerScale * _innerIdleScale * _innerTapScale; }
    float InnerRotation() const { return innerRotation; }
    float SplatValue() const { return splatValue; }
    glm::vec2 SplatPosition() const { return splatPosition; }
    glm::vec2 SplatScale() const { return splatScale; }
    float SplatRotation() const { return splatRotation; }
    float InnerTapScale() const { return _innerTapScale; }

    // The splat material's "_Range".
    void SetSplatValue(float value);
    void PlayTapAnimation(float from, float to, Easing::Type ease, float time);

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    // Animated by the intro timeline.
    glm::vec2 innerPosition { 0 };
    glm::vec2 innerScale { 1 };
    float innerRotation = 0;
    float splatValue = 0;
    glm::vec2 splatPosition { 0 };
    glm::vec2 splatScale { 1 };
    float splatRotation = 0;

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    engine::Routine TapRoutine(float from, float to, Easing::Type ease, float time);
    Shape MakeContainer(engine::SpriteRenderer& renderer);

    engine::Ref<engine::Material> _splatMaterialReference;
    bool _allowInput = true;
    bool _canBePressed = true;
    bool _canBeDragged = false;
    float _pressedScale = 0.8f;
    std::vector<engine::Ref<engine::SpriteRenderer>> _innerSprites;
    std::vector<engine::Ref<engine::SpriteRenderer>> _splatSprites;

    float _innerIdleScale = 1;
    std::vector<Shape> _innerShapes;
    std::vector<Shape> _splatShapes;
    std::unique_ptr<engine::Material> _splatMaterial;
    float _idleScaleTime = 3;
    float _idleScaleStart = 0;
    std::optional<int> _dragEvent; // the pointer of the drag in progress
    std::optional<int> _tapEvent;  // the pointer of the press in progress
    float _innerTapScale = 1;
    engine::RoutineHandle _tap;
};
