#pragma once

#include "world/start/AbstractStartScenePanel.h"

// A card that fades in, holds and fades out: 3.6 s unskipped. A skip ends every wait that is left.
class StartScenePanelAlpha : public AbstractStartScenePanel {
public:
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float HOLD_TIME = 3.f;

    float ShowingValue() const { return _showingValue; }

protected:
    void OnFrame() override;
    engine::Routine Routine_Play() override;
    void OnSkip() override;

private:
    // Real time from its start, or until the skip.
    engine::Routine WaitOrSkip(float seconds);

    bool _skip = false;
    bool _isShowing = false;
    float _showingValue = 0;
};
