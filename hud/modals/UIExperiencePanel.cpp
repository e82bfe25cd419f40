/*
 * Turns each UI_ShowExperienceModal message into an experience window made from a template that
 * itself stays inactive. Creation joins the message and installs the visibility query used by the
 * device services; destruction undoes both. The message handler and direct callers share
 * ShowModal, which makes the window first and then hands it the gain.
 */
#include "hud/modals/UIExperiencePanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "foundation/messaging/Messenger.h"
#include "hud/modals/ModalTemplate.h"
#include "hud/modals/UIExperienceModal.h"
#include "pet/device/DeviceServices.h"

void UIExperiencePanel::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (_modalTemplate)
        _modalTemplate->gameObject().SetActive(false);
    Messenger::UI_ShowExperienceModal.Join({ this, &UIExperiencePanel::OnShowExperienceModal });
    *DeviceServices::IsExperienceModalVisible = [] { return UIExperienceModal::IsModalVisible(); };
}

void UIExperiencePanel::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    // Leave is given the same object and method pair as Join, so the two calls must change
    // together. The visibility query is a single slot rather than a list, which suits one panel at
    // a time.
    Messenger::UI_ShowExperienceModal.Leave({ this, &UIExperiencePanel::OnShowExperienceModal });
    *DeviceServices::IsExperienceModalVisible = nullptr;
}

void UIExperiencePanel::OnShowExperienceModal(int levelStart, int experienceStart, int experienceGained)
{
    // The returned window is dropped here; it is of use only to code that calls ShowModal
    // directly.
    ShowModal(levelStart, experienceStart, experienceGained);
}

UIExperienceModal* UIExperiencePanel::ShowModal(int levelStart, int experienceStart, int experienceGained)
{
    UIExperienceModal* modal = ModalTemplate::Show(_modalTemplate);
    // A null window is logged and passed on, so callers must check the result before using it.
    if (!modal) {
        engine::Log::Error("[UIExperiencePanel] The experience window has no template");
        return nullptr;
    }
    modal->Setup(levelStart, experienceStart, experienceGained);
    return modal;
}

void UIExperiencePanel::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_modalTemplate", _modalTemplate);
}
