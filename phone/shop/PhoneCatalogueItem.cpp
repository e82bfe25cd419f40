/*
 * Holds the picture of one catalogue item and animates its container with the selection. A
 * subclass makes the view under Container(), passes it through FitView and then ShowView, and can
 * drop the loading picture with HideLoadingImage. From outside, SetSelected and SetViewShown only
 * set what is wanted: OnFrame turns the selection into scale and height, and the view's visibility
 * is remembered until there is a view.
 */
#include "phone/shop/PhoneCatalogueItem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/math/MathUtils.h"
#include "screens/eggselect/EggSelectScreenEgg.h"

namespace {

void SetLayerRecursively(engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (int i = 0; i < object.transform().childCount(); ++i)
        SetLayerRecursively(object.transform().GetChild(i).gameObject(), layer);
}

} // namespace

// Constructor and destructor are defined here, where Material is a complete type, because the
// header only forward-declares it and the unique_ptr must be able to delete it.
PhoneCatalogueItem::PhoneCatalogueItem() = default;

PhoneCatalogueItem::~PhoneCatalogueItem() = default;

engine::ui::RectTransform* PhoneCatalogueItem::RectTransform() const { return _rectTransform.Get(); }

engine::ui::RectTransform* PhoneCatalogueItem::Container() const { return _container.Get(); }

void PhoneCatalogueItem::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _rectTransform = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
}

void PhoneCatalogueItem::HideLoadingImage()
{
    if (engine::ui::Image* loading = _loadingImage.Get())
        loading->gameObject().SetActive(false);
}

void PhoneCatalogueItem::FitView(engine::GameObject& view, engine::ui::RectTransform* viewRect)
{
    engine::ui::RectTransform* container = _container.Get();
    engine::Transform& transform = view.transform();
    transform.SetLocalPosition({ 0, 0, 0 });
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale({ 1, 1, 1 });
    transform.SetAsFirstSibling();
    if (viewRect && container) {
        // The view's sprites keep their own size: the view is scaled from its rectangle to the container.
        const float own = viewRect->rect().width;
        const float target = container->rect().width;
        // The scale is uniform and comes from the widths alone: a view 300 wide in a container 150
        // wide gets 0.5. If either width is zero the scale stays 1, which also avoids a division
        // by zero.
        if (own > 0 && target > 0)
            transform.SetLocalScale(glm::vec3(target / own));
        // Must follow the measuring above: stretched to its parent with no offsets, the rectangle
        // loses the width it was made with.
        viewRect->SetAnchors({ 0, 0 }, { 1, 1 });
        viewRect->SetOffsetMin({ 0, 0 });
        viewRect->SetOffsetMax({ 0, 0 });
    }
    // Seen by the phone's camera, which draws only the phone's layer.
    if (container)
        SetLayerRecursively(view, container->gameObject().layer());
}

void PhoneCatalogueItem::ShowView(engine::GameObject& view, bool locked)
{
    // Uses the last SetViewShown request, so the list may ask before the view exists.
    view.SetActive(_viewShown);
    _viewObject = engine::Ref<engine::GameObject>(view);
    if (!locked)
        return;
    _silhouette = std::make_unique<engine::Material>(EggSelectScreenEgg::RECOLOR_SHADER);
    _silhouette->SetColor("_Color", SILHOUETTE_COLOR);
    for (engine::ui::Graphic* graphic : view.GetComponentsInChildren<engine::ui::Graphic>(true))
        graphic->SetMaterial(_silhouette.get());
    for (engine::SpriteRenderer* sprite : view.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetSharedMaterial(_silhouette.get());
}

void PhoneCatalogueItem::SetViewShown(bool shown)
{
    _viewShown = shown;
    if (engine::GameObject* view = _viewObject.Get())
        view->SetActive(shown);
}

void PhoneCatalogueItem::OnFrame()
{
    AbstractBehaviour::OnFrame();
    _selectedInfluence = MathUtils::FrameLerp(_selectedInfluence, 0.15f, _isSelected);
    engine::ui::RectTransform* container = _container.Get();
    if (!container)
        return;
    // Both directions start fast and settle softly, since CubicIn is run backwards as the
    // influence falls. Unselected rests at scale 1.2 and height -10, selected at 1.5 and 10;
    // halfway up, CubicOut gives 0.875, so 1.4625 and 7.5.
    const Easing::Type curve = _isSelected ? Easing::Type::CubicOut : Easing::Type::CubicIn;
    const float scale = Easing::Ease(curve, 1.2f, 1.5f, _selectedInfluence);
    container->transform().SetLocalScale({ scale, scale, scale });
    container->SetAnchoredPosition({ 0, Easing::Ease(curve, -10, 10, _selectedInfluence) });
}

void PhoneCatalogueItem::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_loadingImage", _loadingImage);
    visitor.Field("_container", _container);
}
