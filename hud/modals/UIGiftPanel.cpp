/*
 * Connects two gift messages to two kinds of window, each made from its own inactive template. The
 * private handlers only forward to the public Show methods, which return the new window to direct
 * callers. A window is made first and then told to play. Both messages are joined on creation and
 * left on destruction.
 */
#include "hud/modals/UIGiftPanel.h"

#include "data/progression/GiftResult.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "foundation/messaging/Messenger.h"
#include "hud/modals/ModalTemplate.h"
#include "hud/modals/UIGiftPanelModalOpened.h"
#include "hud/modals/UIGiftPanelModalReceived.h"

void UIGiftPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // The templates are checked one by one, and the messages are joined even if one is missing;
    // such a message then ends in the logged error of its Show method.
    if (_receivedModalTemplate)
        _receivedModalTemplate->gameObject().SetActive(false);
    if (_openedModalTemplate)
        _openedModalTemplate->gameObject().SetActive(false);
    Messenger::UI_ShowGiftReceived.Join({ this, &UIGiftPanel::OnGiftReceived });
    Messenger::UI_ShowGiftOpened.Join({ this, &UIGiftPanel::OnGiftOpened });
}

void UIGiftPanel::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Each Leave mirrors a Join in OnCreated, with the same object and method; a message added
    // there needs its counterpart here.
    Messenger::UI_ShowGiftReceived.Leave({ this, &UIGiftPanel::OnGiftReceived });
    Messenger::UI_ShowGiftOpened.Leave({ this, &UIGiftPanel::OnGiftOpened });
}

void UIGiftPanel::OnGiftReceived() { ShowGiftReceived(); }

void UIGiftPanel::OnGiftOpened(const GiftResult& result) { ShowGiftOpened(result); }

UIGiftPanelModalReceived* UIGiftPanel::ShowGiftReceived()
{
    UIGiftPanelModalReceived* modal = ModalTemplate::Show(_receivedModalTemplate);
    if (!modal) {
        engine::Log::Error("[UIGiftPanel] The gift-received window has no template");
        return nullptr;
    }
    modal->PlayReceived();
    return modal;
}

// Null has two meanings here: the gift was not opened, which is silent, or the template is
// missing, which is logged.
UIGiftPanelModalOpened* UIGiftPanel::ShowGiftOpened(const GiftResult& result)
{
    // Tested before the template is touched, so a failed result neither makes a window nor logs an
    // error.
    if (!result.success)
        return nullptr;
    UIGiftPanelModalOpened* modal = ModalTemplate::Show(_openedModalTemplate);
    if (!modal) {
        engine::Log::Error("[UIGiftPanel] The gift-opened window has no template");
        return nullptr;
    }
    // The window keeps its own copy of the result, so the caller's object need not outlive this
    // call.
    modal->PlayOpened(result);
    return modal;
}

void UIGiftPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_receivedModalTemplate", _receivedModalTemplate);
    visitor.Field("_openedModalTemplate", _openedModalTemplate);
}
