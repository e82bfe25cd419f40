#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

#include <string>

namespace Vantry::Gdpr::Localization {
class LocalizationSettings;
}

namespace Vantry::Gdpr::UI {

// The consent popup: asks whether tracking is allowed; its only ways out are the two answers.
class GdprConsentPopupWindow final : public engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Vantry/GdprConsentPopupWindow";

    using Callback = engine::Handler<bool>;

    engine::Ref<Localization::LocalizationSettings> Localization;
    engine::Ref<engine::ui::Text> TitleLabel;
    engine::Ref<engine::ui::Text> MessageLabel;
    engine::Ref<engine::ui::Text> AgeLabel;
    engine::Ref<engine::ui::Text> PrivacyButtonLabel;
    engine::Ref<engine::ui::Text> YesButtonLabel;
    engine::Ref<engine::ui::Text> NoButtonLabel;
    engine::Event<> OnClose;

    void Fields(engine::FieldVisitor& visitor) override;

    // Asks where required (once the applicability is known), else calls back at once with the
    // stored answer. A callback bound to an object (Handler::Bound) is dropped with it.
    static void ShowIfRequired(Callback onDone);
    // Shows the popup whatever was answered; an empty language is the system's. Without its
    // template the popup cannot show and onClose receives false.
    static void Show(Callback onClose);
    static void Show(const std::string& languageCode, Callback onClose);
    static bool IsOpen();

    void SetLanguage(const std::string& languageCode);
    void PrivacyButtonClicked();
    void YesButtonClicked();
    void NoButtonClicked();

protected:
    void Awake() override;

private:
    void Answer(bool allowed);

    engine::Ref<engine::ui::Button> _privacyButton;
    engine::Ref<engine::ui::Button> _yesButton;
    engine::Ref<engine::ui::Button> _noButton;
};

} // namespace Vantry::Gdpr::UI
