#include "phone/apps/creatures/PhoneCreaturesScreenCreature.h"

#include "data/catalogues/CreatureProperties.h"
#include "data/save/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/math/MathUtils.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/CreatureView.h"
#include "screens/eggselect/EggSelectScreenEgg.h"

namespace {

void SetLayerRecursively(engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (int i = 0; i < object.transform().childCount(); ++i)
        SetLayerRecursively(object.transform().GetChild(i).gameObject(), layer);
}

} // namespace

namespace PhoneUI::Creatures {

PhoneCreaturesScreenCreature::PhoneCreaturesScreenCreature() = default;

PhoneCreaturesScreenCreature::~PhoneCreaturesScreenCreature() = default;

engine::ui::RectTransform* PhoneCreaturesScreenCreature::RectTransform() const { return _rectTransform.Get(); }

CreatureView* PhoneCreaturesScreenCreature::View() const { return _view.Get(); }

void PhoneCreaturesScreenCreature::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _rectTransform = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
}

void PhoneCreaturesScreenCreature::Setup(int, const CreatureProperties& creature, float loadDelay)
{
    _creature = &creature;
    gameObject().SetName("[Creature: " + EnumName(creature.ID()) + "]");
    TimeDelayedCallback(loadDelay, [this] { LoadView(); });
}

void PhoneCreaturesScreenCreature::LoadView()
{
    engine::ui::RectTransform* container = _container.Get();
    if (!_creature || !container)
        return;
    if (engine::ui::Image* loading = _loadingImage.Get())
        loading->gameObject().SetActive(false);
    CreatureView* view = CreatureView::InstantiateTemplate(*_creature, container->transform());
    if (!view)
        return;
    engine::Transform& transform = view->transform();
    transform.SetLocalPosition({ 0, 0, 0 });
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale({ 1, 1, 1 });
    transform.SetAsFirstSibling();
    if (engine::ui::RectTransform* rect = view->ScreenRect()) {
        // The view's sprites keep their own size: the view is scaled from its rectangle to the container.
        const float own = rect->rect().width;
        const float target = container->rect().width;
        if (own > 0 && target > 0)
            transform.SetLocalScale(glm::vec3(target / own));
        rect->SetAnchors({ 0, 0 }, { 1, 1 });
        rect->SetOffsetMin({ 0, 0 });
        rect->SetOffsetMax({ 0, 0 });
    }
    // Seen by the phone's camera, which draws only the phone's layer.
    SetLayerRecursively(view->gameObject(), container->gameObject().layer());
    if (engine::Animator* animator = view->StateMachine()) {
        animator->SetInteger("IdleState", 1);
        animator->Play("idle", 0);
    }
    view->gameObject().SetActive(_viewShown);
    _view = engine::Ref<CreatureView>(view);
    if (PlayerData::Data().HasCreatureBeenHatched(_creature->ID()))
        return;
    _silhouette = std::make_unique<engine::Material>(EggSelectScreenEgg::RECOLOR_SHADER);
    _silhouette->SetColor("_Color", SILHOUETTE_COLOR);
    for (engine::ui::Graphic* graphic : view->gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
        graphic->SetMaterial(_silhouette.get());
    for (engine::SpriteRenderer* sprite : view->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetSharedMaterial(_silhouette.get());
}

void PhoneCreaturesScreenCreature::SetViewShown(bool shown)
{
    _viewShown = shown;
    if (View())
        _view->gameObject().SetActive(shown);
}

void PhoneCreaturesScreenCreature::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _selectedInfluence = MathUtils::FrameLerp(_selectedInfluence, 0.15f, _isSelected);
    engine::ui::RectTransform* container = _container.Get();
    if (!container)
        return;
    const Easing::Type curve = _isSelected ? Easing::Type::CubicOut : Easing::Type::CubicIn;
    const float scale = Easing::Ease(curve, 1.2f, 1.5f, _selectedInfluence);
    container->transform().SetLocalScale({ scale, scale, scale });
    container->SetAnchoredPosition({ 0, Easing::Ease(curve, -10, 10, _selectedInfluence) });
}

void PhoneCreaturesScreenCreature::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_loadingImage", _loadingImage);
    visitor.Field("_container", _container);
}

} // namespace PhoneUI::Creatures
