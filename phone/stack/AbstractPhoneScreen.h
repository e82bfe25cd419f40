#pragma once

#include "data/vocabulary/TextMessageID.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include <string>

class PhoneScreenHeaderBar;

// The base of every phone app: one UI panel copied from the app's template. On its first frame it
// adds the shared header bar (title, back button, help button); the stack calls its enter and exit
// hooks.
class AbstractPhoneScreen : public AbstractBehaviour {
public:
    // Set by the stack before OnEnter.
    engine::Ref<PhoneScreenManager> ScreenManager;

    void Setup(PhoneScreenManager& screenManager);
    void EnterFromScreenManager() { OnEnter(); }
    void ExitFromScreenManager() { OnExit(); }

    // Default: back to the home app, sliding backwards.
    virtual void OnBackButtonPressed();
    // Default: the screen's help message.
    virtual void OnHelpButtonPressed();

    // The help message, every time it is asked for (not only once).
    void PlayHelpMessage();
    // Called while the screen waits switched off among the spares: rasterises the glyphs of its texts
    // as they will show (GlyphWarmup::Texts); a screen that fills a text in itself adds what it will
    // put there.
    virtual void RasteriseGlyphs();
    void SetInteractive(bool interactive);

    engine::ui::RectTransform* rectTransform() const;
    engine::ui::CanvasGroup* ScreenCanvasGroup() const;
    PhoneScreenHeaderBar* HeaderBar() const;
    TextMessageID HelpMessage() const { return _helpMessage; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

    virtual void OnEnter() { }
    virtual void OnExit() { }

    bool _usesHeaderBar = true;
    std::string _titleLocKey;
    TextMessageID _helpMessage = TextMessageID::None;

private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<PhoneScreenHeaderBar> _headerBar;
};
