#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/time/AbstractBehaviour.h"

// One panel of the splash, drawn through the canvas group on its own object. It plays once per launch;
// from MIN_TIME of real time after it started, a key, button or touch going down skips it, but only
// once the splash has been seen to the end on an earlier launch.
class AbstractStartScenePanel : public AbstractBehaviour {
public:
    static constexpr float MIN_TIME = 0.3f;

    bool IsPlaying() const { return _isPlaying; }
    // Starts the panel's routine; does nothing while it plays.
    void Play();
    virtual void Hide();

    engine::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

    // Any key, button or touch went down this frame.
    static bool AnyInputDown();

protected:
    void OnCreated() override;
    void OnFrame() override;

    virtual engine::Routine Routine_Play() = 0;
    virtual void OnSkip() = 0;

    void SetAlpha(float alpha);

    double _playTime = 0;

private:
    engine::Routine PlayAndEnd();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _isPlaying = false;
};
