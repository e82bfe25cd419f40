/*
 * Makes a creature's view from its species template and links the parts that animate it. On
 * creation the view finds its companion and hands itself over, so the companion can reach the
 * manager through it. Setup comes after instantiation, and until then Manager() returns null.
 */
#include "pet/creature/CreatureView.h"

#include "data/catalogues/CreatureProperties.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/CreatureViewAnimator.h"

CreatureView* CreatureView::InstantiateTemplate(const CreatureProperties& species, engine::Transform& parent)
{
    const std::string path = species.TemplatePath();
    const engine::GameObject* prototype = engine::Templates::Load(path);
    if (!prototype)
        return nullptr;
    engine::GameObject& copy = engine::Instantiate(*prototype, &parent);
    auto* view = copy.GetComponent<CreatureView>();
    // The template loaded but cannot serve as a view. The copy is removed so that it does not
    // linger under the parent, and the null view falls through to the return.
    if (!view) {
        engine::Log::Error("[CreatureProperties] The template " + path + " has no CreatureView at its root");
        engine::Destroy(copy);
    }
    return view;
}

void CreatureView::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_animator", _animator);
}

void CreatureView::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // A template without the reference still finds the companion on its animated child.
    if (!_animator)
        _animator = engine::Ref<CreatureViewAnimator>(gameObject().GetComponentInChildren<CreatureViewAnimator>(true));
    if (CreatureViewAnimator* companion = _animator.Get())
        companion->Init(*this);
}

void CreatureView::Setup(CreatureManager& manager) { _manager = engine::Ref<CreatureManager>(manager); }

engine::Animator* CreatureView::StateMachine() const
{
    const CreatureViewAnimator* companion = _animator.Get();
    return companion ? companion->StateMachine() : nullptr;
}

engine::ui::RectTransform* CreatureView::ScreenRect() const
{
    // Only a found rectangle is kept. While there is none, each call searches again, so one added
    // later is still picked up.
    if (!_screenRect)
        _screenRect = engine::Ref<engine::ui::RectTransform>(gameObject().GetComponent<engine::ui::RectTransform>());
    return _screenRect.Get();
}
