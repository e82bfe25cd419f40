#pragma once

#include "foundation/time/AbstractBehaviour.h"

// A component that the pause manager disables while paused and re-enables (to its earlier state) after.
class AbstractPausableComponent : public AbstractBehaviour {
public:
    // Whether the component was enabled when the last pause began.
    bool preEnabled = true;

    // A routine (not started) that waits while the pause manager is paused.
    engine::Routine WaitForPause_CR();

    virtual void OnPause() { }
    virtual void OnUnpause() { }
    // Stops all of the component's routines and disables it.
    virtual void OnLevelEnd();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};
