/*
 * Clones a star from the template for each UI_CreateStar and starts its flight. The panel keeps no
 * reference to the clone, which runs on its own from there.
 */
#include "hud/panels/UIStarsPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "foundation/messaging/Messenger.h"
#include "hud/panels/UIStarsPanelStar.h"

void UIStarsPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    Messenger::UI_CreateStar.Join({ this, &UIStarsPanel::OnCreateStar });
}

void UIStarsPanel::OnDestroyed()
{
    Messenger::UI_CreateStar.Leave({ this, &UIStarsPanel::OnCreateStar });
    AbstractBehaviour::OnDestroyed();
}

void UIStarsPanel::OnCreateStar()
{
    if (!_starTemplate)
        return;
    engine::GameObject& templateObject = _starTemplate->gameObject();
    // The template is active just while it is copied, so that the clone comes out active and can
    // run its routine.
    templateObject.SetActive(true);
    UIStarsPanelStar& star = engine::Instantiate(*_starTemplate, templateObject.transform().parent(), true);
    templateObject.SetActive(false);
    star.Animate();
}

void UIStarsPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_starTemplate", _starTemplate);
}
