/*
 * Makes an egg's view from its template and drives its animator by state name. InstantiateTemplate
 * copies the template, and OnCreated links the view with its companion EggViewAnimator, which
 * holds the engine animator. Sounds run the other way: a clip's event reaches the companion, which
 * reads the device and the mute flag back from the view. A sound therefore needs both Setup and
 * SetMuted(false) first.
 */
#include "pet/creature/EggView.h"

#include "data/catalogues/EggProperties.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/color/MoreColors.h"
#include "foundation/extensions/AnimatorExtensions.h"
#include "foundation/utils/StringExtensions.h"
#include "pet/creature/EggViewAnimator.h"
#include "pet/device/Device.h"

EggView* EggView::InstantiateTemplate(const EggProperties& egg, engine::Transform& parent)
{
    const std::string path = egg.TemplatePath();
    const engine::GameObject* prototype = engine::Templates::Load(path);
    if (!prototype) {
        engine::Log::Error("[EggProperties] EggID." + StringExtensions::Colored(EnumName(egg.ID()), MoreColors::Yellow)
            + " has not been configured\r\nThere is no template at " + path + " to copy");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*prototype, &parent);
    auto* view = copy.GetComponent<EggView>();
    // Without a view the caller has no handle on the copy, so it is destroyed here instead of
    // staying under the parent; the null view then falls through to the return.
    if (!view) {
        engine::Log::Error("[EggProperties] The template " + path + " has no EggView at its root");
        engine::Destroy(copy);
    }
    return view;
}

std::string EggView::GetAnimationName(Animation animation)
{
    switch (animation) {
    case Animation::Idle: return "idle";
    case Animation::Crack_1: return "idle crack 1";
    case Animation::Crack_2: return "idle crack 2";
    case Animation::Crack_3: return "idle crack 3";
    case Animation::Break: return "idle break";
    case Animation::Dead: return "idle dead";
    }
    // Reached only by a value that is none of the six enumerators, such as a number cast to the
    // type, because each case above returns.
    engine::Log::Info("[EggView] EggView.Animation." + EnumName(animation) + " has not been configured");
    return "idle";
}

void EggView::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_animator", _animator);
}

void EggView::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A reference already filled in through Fields wins; the search through the children is only
    // the fallback.
    if (!_animator)
        _animator = engine::Ref<EggViewAnimator>(gameObject().GetComponentInChildren<EggViewAnimator>(true));
    if (EggViewAnimator* companion = _animator.Get())
        companion->Init(*this);
    // Overwrites any earlier SetMuted, so a screen has to unmute the view after this hook has run.
    _muted = true;
}

void EggView::Setup(::Device& device) { _device = engine::Ref<::Device>(device); }

::Device* EggView::Device() const { return _device.Get(); }

engine::Animator* EggView::StateMachine() const
{
    // Null in two cases: no companion was found, or the companion has no animator, which it looks
    // up in its own OnCreated.
    const EggViewAnimator* companion = _animator.Get();
    return companion ? companion->StateMachine() : nullptr;
}

engine::ui::RectTransform* EggView::ScreenRect() const
{
    // A lookup that finds nothing leaves the reference empty, so the next call searches again.
    if (!_screenRect)
        _screenRect = engine::Ref<engine::ui::RectTransform>(gameObject().GetComponent<engine::ui::RectTransform>());
    return _screenRect.Get();
}

void EggView::PlayAnimation(Animation animation)
{
    if (engine::Animator* animator = StateMachine())
        animator->Play(GetAnimationName(animation), 0);
}

engine::RoutineHandle EggView::WaitForAnimationEnd()
{
    engine::Animator* animator = StateMachine();
    return animator ? AnimatorExtensions::WaitForAnimationToEnd(*animator, *this) : engine::RoutineHandle {};
}

engine::RoutineHandle EggView::WaitForAnimationEnd(Animation animation)
{
    engine::Animator* animator = StateMachine();
    return animator ? AnimatorExtensions::WaitForAnimationToEnd(*animator, *this, GetAnimationName(animation)) : engine::RoutineHandle {};
}
