/*
 * Makes rate-the-game windows from an inactive template and lets other code find the panel through
 * a static accessor. The panel registers itself on creation and withdraws on destruction, so
 * callers must expect null outside that span. ShowModal makes the window and moves the two
 * callbacks into it.
 */
#include "hud/modals/UIRateGamePanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "hud/modals/ModalTemplate.h"
#include "hud/modals/UIRateGameModal.h"

namespace {

// Returns a reference to the stored Ref, so the same function serves for reading, registering and
// clearing.
engine::Ref<UIRateGamePanel>& Registered()
{
    static engine::RunLocal<engine::Ref<UIRateGamePanel>> panel;
    return *panel;
}

} // namespace

UIRateGamePanel* UIRateGamePanel::Instance() { return Registered().Get(); }

void UIRateGamePanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (_modalTemplate)
        _modalTemplate->gameObject().SetActive(false);
    Registered() = engine::Ref(this);
}

void UIRateGamePanel::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Clears the entry only if it is still this panel's. If a second panel registers before the
    // first is destroyed, the second one stays registered.
    if (Registered().Get() == this)
        Registered() = {};
}

UIRateGameModal* UIRateGamePanel::ShowModal(std::function<void()> rateNowCallback, std::function<void()> declineCallback)
{
    UIRateGameModal* modal = ModalTemplate::Show(_modalTemplate);
    // On this path neither callback is called, so a caller waiting for an answer must check for
    // null.
    if (!modal) {
        engine::Log::Error("[UIRateGamePanel] The rate window has no template");
        return nullptr;
    }
    modal->Setup(std::move(rateNowCallback), std::move(declineCallback));
    return modal;
}

void UIRateGamePanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_modalTemplate", _modalTemplate);
}
