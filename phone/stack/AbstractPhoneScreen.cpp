/*
 * Gives the phone's apps their common plumbing. The screen manager calls Setup and then the enter
 * hook; on the first frame the screen copies the header bar template beneath itself and hands it
 * the title and the button callbacks. Back presses return through ScreenManager to the home app,
 * and help presses play the screen's message through TextMessageManager. SetInteractive switches
 * taps through the canvas group found in OnCreated.
 */
#include "phone/stack/AbstractPhoneScreen.h"

#include "phone/stack/PhoneScreenHeaderBar.h"
#include "phone/stack/PhoneScreenManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "hud/messages/TextMessageManager.h"
#include "localisation/GlyphWarmup.h"

void AbstractPhoneScreen::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _rectTransform = engine::Ref<engine::ui::RectTransform>(gameObject().GetComponent<engine::ui::RectTransform>());
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(gameObject().GetComponent<engine::ui::CanvasGroup>());
}

engine::ui::RectTransform* AbstractPhoneScreen::rectTransform() const { return _rectTransform.Get(); }

engine::ui::CanvasGroup* AbstractPhoneScreen::ScreenCanvasGroup() const { return _canvasGroup.Get(); }

// Null until the first frame has added the bar, and it stays null for a screen that uses no header
// bar or whose bar template fails to load.
PhoneScreenHeaderBar* AbstractPhoneScreen::HeaderBar() const { return _headerBar.Get(); }

void AbstractPhoneScreen::Setup(PhoneScreenManager& screenManager) { ScreenManager = engine::Ref<PhoneScreenManager>(&screenManager); }

void AbstractPhoneScreen::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (!_usesHeaderBar)
        return;
    const engine::GameObject* prototype = engine::Templates::Load(PhoneScreenHeaderBar::RESOURCE_PATH);
    if (!prototype)
        return;
    engine::GameObject& copy = engine::Instantiate(*prototype, &gameObject().transform(), false);
    _headerBar = engine::Ref<PhoneScreenHeaderBar>(copy.GetComponent<PhoneScreenHeaderBar>());
    if (PhoneScreenHeaderBar* bar = _headerBar.Get()) {
        // A screen without a help message passes an empty handler, which tells the bar to hide its
        // help button.
        auto help = _helpMessage != TextMessageID::None ? engine::Event<>::HandlerType::Bound(*this, [this] { OnHelpButtonPressed(); })
                                                        : engine::Event<>::HandlerType {};
        // The lambdas call the virtual methods, so a screen that overrides the back or help press
        // needs no wiring of its own.
        bar->Setup(_titleLocKey, engine::Event<>::HandlerType::Bound(*this, [this] { OnBackButtonPressed(); }), help);
    }
}

void AbstractPhoneScreen::OnBackButtonPressed()
{
    // False makes it slide backwards: home comes in from the left.
    if (PhoneScreenManager* manager = ScreenManager.Get())
        manager->GoToScreen(PhoneScreen::Home, false);
}

void AbstractPhoneScreen::OnHelpButtonPressed() { PlayHelpMessage(); }

void AbstractPhoneScreen::RasteriseGlyphs() { Brackle::Localisation::GlyphWarmup::Texts(gameObject()); }

void AbstractPhoneScreen::PlayHelpMessage()
{
    // Checked here too, since a screen or other caller can ask for the message without going
    // through the help button.
    if (_helpMessage == TextMessageID::None)
        return;
    if (TextMessageManager* messages = TextMessageManager::Instance())
        messages->PlayMessage(_helpMessage);
}

void AbstractPhoneScreen::SetInteractive(bool interactive)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(interactive);
        group->SetBlocksRaycasts(interactive);
    }
}

void AbstractPhoneScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_usesHeaderBar", _usesHeaderBar);
    visitor.Field("_titleLocKey", _titleLocKey);
    visitor.Field("_helpMessage", _helpMessage);
}
