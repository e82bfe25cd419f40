#pragma once

#include "foundation/time/AbstractBehaviour.h"

// The game's own component on the core object: applies the start-up settings (logo loading screen,
// 30 frames per second, haptics setting; the program keeps the screen awake) and pushes a pending cloud save when the
// application is paused or resumed, except on the first such event after start-up, and when it quits.
// Focus changes are not pause events: they neither push nor count as the first pause.
class ZofZofGameCore : public AbstractBehaviour {
public:
    static constexpr int TARGET_FRAME_RATE = 30;

    bool isFirstPause = true;

protected:
    void OnCreated() override;
    void OnAppPause(bool pauseStatus) override;
    void OnAppQuit() override;
};
