#pragma once

#include "phone/stack/PhoneScreen.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "phone/Forward.h"

#include <string>
#include <vector>

class Phone;

// The phone's screen stack: the open app and, during a slide, the one it leaves. Apps open either at
// once (when the phone opens) or with a horizontal slide; a screen no longer shown is destroyed.
class PhoneScreenManager : public AbstractBehaviour {
public:
    enum class State : int { Ready = 0, Animating = 1 };

    static constexpr float SLIDE_TIME = 0.3f;

    // The resource path of an app's template: "Phone/Screens/" + its name + "Screen".
    static std::string TemplatePath(PhoneScreen screen);

    void Setup(::Phone& phone);
    ::Phone* Phone() const;
    bool IsReady() const { return _state == State::Ready; }
    State CurrentState() const { return _state; }
    AbstractPhoneScreen* CurrentScreen() const;
    AbstractPhoneScreen* PreviousScreen() const;

    // A copy of the app's template under the screens' container, or null without a template.
    AbstractPhoneScreen* LoadScreen(PhoneScreen screen);
    // Opens an app with a slide; ignored during a slide; a missing template is logged and changes
    // nothing.
    void GoToScreen(PhoneScreen screen, bool forward);
    // Opens an app with no slide and no sound; null during a slide or without a template.
    AbstractPhoneScreen* GoToScreenInstantly(PhoneScreen screen);
    // The open app's OnExit, as the phone starts to hide.
    void OnPhoneHidden();
    // Destroys every screen.
    void Clear();
    void SetState(State state);
    // Reads every app template that exists and makes the spare copies.
    void PreloadTemplates();
    // One spare copy of each app that has a template, made while the phone is away and kept switched
    // off, so that opening an app switches a copy on instead of copying its whole template in the
    // frame of the tap; the glyphs of the copies' texts are rasterised with them (all of them again
    // after a change of language).
    void PrepareSpares();
    // What the display draws with while it shows `screen`: its own graphics and those of the screen's
    // spare copy, switched off or not, without the other spares'.
    std::vector<engine::ui::Graphic*> GraphicsShowing(PhoneScreen screen) const;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    struct Spare {
        PhoneScreen screen;
        engine::Ref<engine::GameObject> copy;
    };

    engine::Routine SlideRoutine(bool forward);
    engine::GameObject* TakeSpare(PhoneScreen screen);
    static void RasteriseGlyphs(engine::GameObject& spare);
    void PlaceX(AbstractPhoneScreen* screen, float x);

    engine::Ref<engine::ui::CanvasGroup> _mainCanvasGroup;
    engine::Ref<engine::ui::RectTransform> _mainRectTransform;
    engine::Ref<::Phone> _phone;
    State _state = State::Ready;
    engine::Ref<AbstractPhoneScreen> _previousScreen;
    engine::Ref<AbstractPhoneScreen> _currentScreen;
    engine::Ref<engine::GameObject> _spareHolder;
    std::vector<Spare> _spares;
    // The language the spares' glyphs were rasterised in.
    int _sparesLanguage = -1;
};
