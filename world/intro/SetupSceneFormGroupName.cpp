/*
 * Animates one label through Move, a single tween that drives both position and alpha. Setup uses
 * it to bring the label to the middle, Kill to send it away and destroy its object once the tween
 * completes.
 */
#include "world/intro/SetupSceneFormGroupName.h"

#include "data/catalogues/AvatarItemProperties.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

void SetupSceneFormGroupName::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _rectTransform = engine::Ref<engine::ui::RectTransform>(gameObject().GetComponent<engine::ui::RectTransform>());
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
    _nameLocalizer = engine::Ref<Localizer>(gameObject().GetComponentInChildren<Localizer>(true));
}

void SetupSceneFormGroupName::Setup(int startDirection, const AvatarItemProperties& item)
{
    // For direction 0 no tween runs, and the label keeps the position and alpha it was created
    // with.
    if (startDirection != 0)
        Move(startDirection, 0, 0, 1, {});
    if (Localizer* localizer = _nameLocalizer.Get())
        localizer->Text().SetKey(item.LocalisationNamePath());
}

void SetupSceneFormGroupName::Kill(int direction)
{
    Move(0, direction, 1, 0, [this] { engine::Destroy(gameObject()); });
}

void SetupSceneFormGroupName::Move(int startDirection, int endDirection, float startAlpha, float endAlpha, std::function<void()> onComplete)
{
    // Kill can come while Setup's move is still running, and two tweens would both write the
    // position and alpha.
    StopRoutine(_move);
    const float from = static_cast<float>(startDirection) * SLIDE;
    const float to = static_cast<float>(endDirection) * SLIDE;
    // The tween itself is linear, so that position and alpha can each put their own curve on the
    // same progress.
    _move = TweenValue(
        0, 1, MOVE_TIME, Easing::Type::Linear,
        [this, from, to, startAlpha, endAlpha](float v) {
            if (engine::ui::RectTransform* rect = _rectTransform.Get())
                rect->SetAnchoredPosition({ Easing::Ease(Easing::Type::SineOut, from, to, v), 0 });
            if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
                group->SetAlpha(Easing::Ease(Easing::Type::QuintOut, startAlpha, endAlpha, v));
        },
        std::move(onComplete));
}
