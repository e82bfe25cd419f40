/*
 * Shows a row of dots for the player's visible device slots, with a cursor that glides to the
 * focused one. Each frame reads the slot count and the focused device, updates the two influences
 * behind the group's alpha, adds missing dots and only then moves the cursor, so a newly needed
 * dot can be its target at once.
 */
#include "hud/panels/UIDeviceCarousel.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/math/MathUtils.h"
#include "hud/panels/HudFocus.h"
#include "hud/panels/UIDeviceCarouselDot.h"
#include "pet/device/Device.h"

#include <algorithm>

void UIDeviceCarousel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // Starts fully hidden but not dimmed, and applies that at once so the carousel does not flash
    // up before its first frame.
    _visibleInfluence = 0;
    _ableInfluence = 1;
    ApplyAlpha();
    AddDot();
    AddDot();
}

// Being able to change device lifts the factor from DIMMED_ALPHA to 1, and visibility scales the
// result. Were DIMMED_ALPHA 0.5, an able influence of 0.5 would give 0.75 when fully visible.
float UIDeviceCarousel::Alpha() const { return _visibleInfluence * (DIMMED_ALPHA + (1 - DIMMED_ALPHA) * _ableInfluence); }

void UIDeviceCarousel::ApplyAlpha()
{
    if (_canvasGroup && _canvasGroup->alpha() != Alpha())
        _canvasGroup->SetAlpha(Alpha());
}

void UIDeviceCarousel::AddDot()
{
    if (!_dotTemplate)
        return;
    engine::GameObject& templateObject = _dotTemplate->gameObject();
    // The template is on only while it is copied, so the copy starts active and the template
    // itself stays out of sight.
    templateObject.SetActive(true);
    UIDeviceCarouselDot* dot = _dotTemplate->InstantiateCopy<UIDeviceCarouselDot>(templateObject.transform().parent());
    templateObject.SetActive(false);
    if (!dot)
        return;
    // The index is the size before the dot is added, so the first dot gets 0 and matches its place
    // in the list.
    dot->Setup(*this, static_cast<int>(_dots.size()));
    _dots.emplace_back(dot);
}

void UIDeviceCarousel::OnFrame()
{
    AbstractBehaviour::OnFrame();
    const PlayerData& data = PlayerData::Data();
    const int visibleCount = data.GetDeviceSlotsVisibleCount();
    const Device* device = HudFocus::FocusedDevice();
    // A single slot leaves nothing to choose between, so the carousel shows only from two slots
    // up.
    _visibleInfluence = MathUtils::FrameLerp(_visibleInfluence, VISIBLE_TIME, visibleCount > 1);
    // Without a focused device nothing forbids a change, so the carousel is not dimmed.
    _ableInfluence = MathUtils::FrameLerp(_ableInfluence, ABLE_TIME, !device || device->CanChangeDevice());
    ApplyAlpha();

    // Dots are only ever added: a falling slot count leaves the existing ones. The template test
    // matters because AddDot adds nothing without one and the loop would not end.
    while (static_cast<int>(_dots.size()) < visibleCount && _dotTemplate)
        AddDot();

    const int focused = data.GetFocusedDeviceIndex();
    // With no valid dot to aim at, the cursor keeps its place and size. The negative test must
    // come before the cast, which would turn -1 into a huge index.
    if (!_cursor || focused < 0 || focused >= static_cast<int>(_dots.size()) || !_dots[static_cast<std::size_t>(focused)])
        return;
    // Capped at 1 so a long frame lands on the dot instead of shooting past it: at a speed of 10,
    // a frame of 0.2 s would give 2.
    const float step = std::min(1.0f, LocalDeltaTime() * CURSOR_SPEED);
    engine::Transform& cursor = _cursor->transform();
    const glm::vec3 target = _dots[static_cast<std::size_t>(focused)]->transform().position();
    const glm::vec3 position = cursor.position();
    if (position != target)
        cursor.SetPosition(position + (target - position) * step);
    const float scale = cursor.localScale().x;
    // Outside Move mode the cursor shrinks towards nothing, by the same step that moves it.
    const float targetScale = _currentMode == Mode::Move ? 1.0f : 0.0f;
    if (scale != targetScale)
        cursor.SetLocalScale(glm::vec3(scale + (targetScale - scale) * step));
}

void UIDeviceCarousel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_currentMode", _currentMode);
    visitor.Field("_cursor", _cursor);
    visitor.Field("_dotTemplate", _dotTemplate);
    visitor.Field("_canvasGroup", _canvasGroup);
}
