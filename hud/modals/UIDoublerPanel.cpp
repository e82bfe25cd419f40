/*
 * Connects the global doubler request to a window in the scene. On creation the panel stores
 * itself in a per-run slot and installs a handler in Doubler::Panel; a request passes through that
 * handler to ShowModal, which either fails at once or hands both callbacks to a new window.
 */
#include "hud/modals/UIDoublerPanel.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "hud/modals/DoublerServices.h"
#include "hud/modals/ModalTemplate.h"
#include "hud/modals/UIDoublerModal.h"

#include "engine/core/RunLocal.h"

namespace {

// The static wrapper is shared, while the reference inside belongs to the current run.
engine::Ref<UIDoublerPanel>& Installed()
{
    static engine::RunLocal<engine::Ref<UIDoublerPanel>> panel;
    return *panel;
}

} // namespace

void UIDoublerPanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (_modalTemplate)
        _modalTemplate->gameObject().SetActive(false);
    Installed() = engine::Ref(this);
    *Doubler::Panel = [](Doubler::Context context, std::function<void(Doubler::Action)> success, std::function<void()> fail) {
        // The slot is read at the time of the request, not captured, so the handler follows
        // whichever panel is installed and answers with a fail when there is none.
        if (UIDoublerPanel* panel = Installed().Get())
            panel->ShowModal(context, std::move(success), std::move(fail));
        else if (fail)
            fail();
    };
}

void UIDoublerPanel::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Only while this panel is the one installed: a later scene's panel may have taken the slot.
    if (Installed().Get() == this) {
        Installed() = {};
        *Doubler::Panel = nullptr;
    }
}

UIDoublerModal* UIDoublerPanel::ShowModal(
    Doubler::Context context, std::function<void(Doubler::Action)> successCallback, std::function<void()> failCallback)
{
    // Checked before the template is copied, so a hopeless request opens nothing.
    if (PlayerData::Data().GetConsumableItemCount(ConsumableItemID::Double) <= 0 && !DoublerServices::AdReady()) {
        engine::Log::Info("[UIDoublerPanel] No Double item and no ad: nothing to double with");
        if (failCallback)
            failCallback();
        return nullptr;
    }
    UIDoublerModal* modal = ModalTemplate::Show(_modalTemplate);
    if (!modal) {
        engine::Log::Error("[UIDoublerPanel] The doubler has no window template; the reward is not doubled");
        if (failCallback)
            failCallback();
        return nullptr;
    }
    // Both callbacks are moved away here; after this only the window can answer.
    modal->Setup(context, std::move(successCallback), std::move(failCallback));
    return modal;
}

void UIDoublerPanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_modalTemplate", _modalTemplate);
}
