#include "hud/overlay/UIDebugFinger.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/math/MathUtils.h"
#include "foundation/ui/RectExtensions.h"

void UIDebugFinger::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    _rectTransform = engine::Ref(gameObject().GetComponent<engine::ui::RectTransform>());
    if (engine::Transform* parent = transform().parent())
        _parentRectTransform = engine::Ref(parent->gameObject().GetComponent<engine::ui::RectTransform>());
    TakeOutPosition();
    _positionTouching = _positionOut;
}

void UIDebugFinger::TakeOutPosition()
{
    if (_parentRectTransform)
        _positionOut = RectExtensions::GetTopRight(_parentRectTransform->rect()) + glm::vec2(200, -200);
}

void UIDebugFinger::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _isVisible = engine::input::Input::GetKey(engine::input::KeyCode::LeftShift);
    _visibleInfluence = MathUtils::FrameLerp(_visibleInfluence, INFLUENCE_TIME, _isVisible);
    // The parent may not be laid out yet on the first frame (a canvas is sized when the UI updates):
    // until the marker has first been shown, its out position follows the parent's corner, so that it
    // never rests on screen.
    if (!_isVisible && _visibleInfluence <= 0 && !_hasBeenShown) {
        TakeOutPosition();
        _positionTouching = _positionOut;
    }
    _hasBeenShown = _hasBeenShown || _isVisible;
    if (_isVisible && _parentRectTransform && engine::input::Input::TouchCount() > 0) {
        engine::ui::Canvas* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
        glm::vec2 local;
        if (canvas && canvas->ScreenPointToLocal(*_parentRectTransform, engine::input::Input::GetTouch(0).position, local)) {
            _positionTouching = local;
            _positionOut.x = local.x;
        }
    }
    if (_rectTransform)
        _rectTransform->SetAnchoredPosition(
            Easing::Vector2Ease(Easing::Type::CubicInOut, _positionOut, _positionTouching, _visibleInfluence));
}

void UIDebugFinger::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_camera", _camera);
}
