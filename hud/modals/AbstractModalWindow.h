#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/modals/ModalCallbacks.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// A modal window with the standard animations and one answer for its caller: it opens with its alpha
// rising over 0.1 s and its body springing to full size over 1.1 s, then takes taps; it closes by
// shrinking its body over 0.3 s while the backdrop fades over 0.31 s, waits 0.2 s more, calls back
// exactly once and destroys itself. One animation slot: starting a close replaces a running open.
class AbstractModalWindow : public AbstractBehaviour {
public:
    static constexpr float OPEN_ALPHA_TIME = 0.1f;
    static constexpr float OPEN_SCALE_TIME = 1.1f;
    static constexpr float CLOSE_SCALE_TIME = 0.3f;
    static constexpr float CLOSE_FADE_TIME = 0.31f;
    static constexpr float CLOSE_WAIT_TIME = 0.2f;

    // Whether the window takes taps (its open animation has ended and no close has started).
    bool IsInteractive() const;
    bool IsClosing() const { return _isClosing; }
    bool IsAnswerPending() const { return _callbacks.IsPending(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // `owner` names the window in the log; `answerWhenDestroyed`: a window destroyed before it has
    // answered gives the fail answer as it goes (else it goes without answering).
    AbstractModalWindow(std::string owner, bool answerWhenDestroyed);

    // The own group blocks touches and takes none until the window has opened.
    void OnCreated() override;
    void OnDestroyed() override;

    virtual void SetButtonEvents() = 0;
    virtual void ClearButtonEvents() = 0;
    // End of the open animation: the handlers attached, the window interactive.
    virtual void OnOpened();
    // Played after the body has started to shrink when the close is a success; none by default.
    virtual bool HasSuccessSequence() const { return false; }
    virtual engine::Routine SuccessSequence();

    void SetAnimationRoutine(engine::Routine routine);
    void StartOpen();
    // The standard close with the result; a second request while closing is ignored.
    void StartClose(bool success);
    void SetBackgroundCatchesTouches(bool catches);
    void SetInteractive(bool interactive);

    engine::Ref<engine::ui::RectTransform> _mainPanel;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::CanvasGroup> _backgroundCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    ModalCallbacks _callbacks;

private:
    engine::Routine OpenRoutine();
    engine::Routine CloseRoutine(bool success);
    void SetBodyScale(float scale);
    void SetWindowAlpha(float alpha);
    void StopOpenTweens();

    engine::RoutineHandle _animationRoutine;
    engine::RoutineHandle _openAlphaTween;
    engine::RoutineHandle _openScaleTween;
    bool _answerWhenDestroyed = false;
    bool _isClosing = false;
    bool _isOpen = false;
};
