/*
 * Runs the consent popup from the question to the stored answer. ShowIfRequired starts a routine
 * that waits for the consent service, then either shows the popup or hands back the current
 * answer; Show clones the template, fills in its texts and ties the caller's callback to OnClose.
 * A yes or no goes through Answer, which stores the choice, requests the window's destruction and
 * raises OnClose, in that order. The last window shown is remembered, so IsOpen needs no instance.
 */
#include "services/gdpr/ui/GdprConsentPopupWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Templates.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "services/gdpr/Gdpr.h"
#include "services/gdpr/RoutineRunner.h"
#include "services/gdpr/localization/LocalizationSettings.h"
#include "services/settings/ServiceSettings.h"

namespace Vantry::Gdpr::UI {

namespace {

// Holds the window shown last; a later Show overwrites it, so IsOpen speaks for the newest window
// alone.
engine::Ref<engine::GameObject>& LastWindow()
{
    static engine::RunLocal<engine::Ref<engine::GameObject>> window;
    return *window;
}

void Call(const GdprConsentPopupWindow::Callback& callback, bool value)
{
    // An empty callback is allowed and skipped. The owner is tested at the time of the answer,
    // which may come many frames after the request.
    if (callback && callback.IsOwnerAlive())
        callback(value);
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the first wait.
engine::Routine WaitAndShow(engine::Ref<engine::GameObject> host, GdprConsentPopupWindow::Callback onDone)
{
    while (!Gdpr::IsInitialized())
        co_await engine::WaitFrame {};
    try {
        if (Gdpr::IsConsentPromptRequired())
            GdprConsentPopupWindow::Show(onDone);
        else
            Call(onDone, Gdpr::IsTrackingAllowed());
    } catch (const std::exception& exception) {
        // Whatever a consent call or the callback throws as a std::exception ends here, so the
        // routine still goes on to remove its host.
        engine::Log::Error(std::string("[GDPR] ") + exception.what());
    }
    if (host)
        engine::Destroy(*host);
}

} // namespace

void GdprConsentPopupWindow::Fields(engine::FieldVisitor& visitor)
{
    Component::Fields(visitor);
    visitor.Field("Localization", Localization);
    visitor.Field("TitleLabel", TitleLabel);
    visitor.Field("MessageLabel", MessageLabel);
    visitor.Field("AgeLabel", AgeLabel);
    visitor.Field("PrivacyButtonLabel", PrivacyButtonLabel);
    visitor.Field("YesButtonLabel", YesButtonLabel);
    visitor.Field("NoButtonLabel", NoButtonLabel);
    visitor.Field("_privacyButton", _privacyButton);
    visitor.Field("_yesButton", _yesButton);
    visitor.Field("_noButton", _noButton);
}

void GdprConsentPopupWindow::Awake()
{
    if (_privacyButton)
        _privacyButton->onClick += engine::Handler<>(this, &GdprConsentPopupWindow::PrivacyButtonClicked);
    if (_yesButton)
        _yesButton->onClick += engine::Handler<>(this, &GdprConsentPopupWindow::YesButtonClicked);
    if (_noButton)
        _noButton->onClick += engine::Handler<>(this, &GdprConsentPopupWindow::NoButtonClicked);
}

void GdprConsentPopupWindow::ShowIfRequired(Callback onDone)
{
    // A static function has no component to run a routine on, so a temporary object carries it;
    // DontDestroyOnLoad keeps the wait alive across a scene change.
    engine::GameObject& host = engine::GameObject::Create("GdprConsentPrompt");
    engine::DontDestroyOnLoad(host);
    host.AddComponent<RoutineRunner>().StartRoutine(WaitAndShow(engine::Ref<engine::GameObject>(host), std::move(onDone)));
}

void GdprConsentPopupWindow::Show(Callback onClose) { Show(std::string(), std::move(onClose)); }

void GdprConsentPopupWindow::Show(const std::string& languageCode, Callback onClose)
{
    engine::GameObject* prototype = engine::Templates::Load(TEMPLATE_PATH);
    GdprConsentPopupWindow* prototypeWindow = prototype ? prototype->GetComponent<GdprConsentPopupWindow>() : nullptr;
    if (!prototypeWindow) {
        // The caller waits for an answer: it gets the refusal rather than none.
        engine::Log::Error(
            "[GDPR] The consent popup's template \"" + std::string(TEMPLATE_PATH) + "\" was not found; the popup will not show");
        Call(onClose, false);
        return;
    }
    GdprConsentPopupWindow& window = engine::Instantiate(*prototypeWindow);
    LastWindow() = engine::Ref<engine::GameObject>(window.gameObject());
    engine::DontDestroyOnLoad(window.gameObject());
    window.SetLanguage(languageCode);
    // The answer is read when the window closes, not now, so onClose receives what Answer has just
    // stored.
    window.OnClose += [onClose = std::move(onClose)] { Call(onClose, Gdpr::IsTrackingAllowed()); };
    engine::Log::Info("[GDPR] Showing the consent popup");
}

bool GdprConsentPopupWindow::IsOpen()
{
    const engine::Ref<engine::GameObject>& window = LastWindow();
    // The reference alone is not enough: a window counts as closed from the moment its destruction
    // is requested, even while the object still exists.
    return window && !window->IsDestroyRequested();
}

void GdprConsentPopupWindow::SetLanguage(const std::string& languageCode)
{
    if (!Localization)
        return;
    Localization->SetLanguage(languageCode);
    Localization->SetLabel(TitleLabel.Get(), "gdpr_title");
    Localization->SetLabel(MessageLabel.Get(), "gdpr_message");
    Localization->SetLabel(AgeLabel.Get(), "gdpr_age_consent_message");
    Localization->SetLabel(PrivacyButtonLabel.Get(), "gdpr_privacy_button");
    Localization->SetLabel(YesButtonLabel.Get(), "gdpr_allow_button");
    Localization->SetLabel(NoButtonLabel.Get(), "gdpr_dontallow_button");
}

void GdprConsentPopupWindow::PrivacyButtonClicked()
{
    engine::UrlOpener::Current().Open("https://" + ServiceSettings::Current().publisherWebHost + "/privacy-policy");
}

void GdprConsentPopupWindow::YesButtonClicked() { Answer(true); }

void GdprConsentPopupWindow::NoButtonClicked() { Answer(false); }

void GdprConsentPopupWindow::Answer(bool allowed)
{
    // A second tap in the same frame finds the window already going.
    if (gameObject().IsDestroyRequested())
        return;
    // The order matters: OnClose handlers read the stored answer, so it is set first, and with the
    // destruction requested before the raise, IsOpen is already false inside them.
    Gdpr::SetIsTrackingAllowed(allowed);
    engine::Destroy(gameObject());
    OnClose.Raise();
}

} // namespace Vantry::Gdpr::UI
