#pragma once

#include "foundation/time/AbstractBehaviour.h"

// The controller of the data-reset scene: one second after it is created it replaces the player's
// record with a new one and loads the start scene.
class DataResetScene : public AbstractBehaviour {
protected:
    void OnCreated() override;

private:
    engine::Routine ResetRoutine();
};
