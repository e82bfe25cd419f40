/*
 * Gives a list item its egg in two steps: Setup names the object and starts a timer, and LoadView
 * later makes the view, fits it into the container and starts its idle animation.
 */
#include "phone/apps/eggs/PhoneEggsScreenEgg.h"

#include "data/catalogues/EggProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/creature/EggView.h"

namespace PhoneUI::Eggs {

EggView* PhoneEggsScreenEgg::View() const { return _view.Get(); }

void PhoneEggsScreenEgg::Setup(int, const EggProperties& egg, float loadDelay)
{
    _egg = &egg;
    gameObject().SetName("[Egg: EggID." + EnumName(egg.ID()) + "]");
    TimeDelayedCallback(loadDelay, [this] { LoadView(); });
}

void PhoneEggsScreenEgg::LoadView()
{
    engine::ui::RectTransform* container = Container();
    if (!_egg || !container)
        return;
    HideLoadingImage();
    EggView* view = EggView::InstantiateTemplate(*_egg, container->transform());
    if (!view)
        return;
    FitView(view->gameObject(), view->ScreenRect());
    view->PlayAnimation(EggView::Animation::Idle);
    _view = engine::Ref<EggView>(view);
    // The lock is read when the view is made, not at setup; true is passed for a locked egg.
    ShowView(view->gameObject(), !PlayerData::Data().IsEggUnlocked(_egg->ID()));
}

} // namespace PhoneUI::Eggs
