#pragma once

#include "foundation/time/AbstractBehaviour.h"

// Marks the root of a screen's user interface.
class ScreenUI : public AbstractBehaviour {
public:
    void DisableAll() { }

protected:
    void OnCreated() override { AbstractBehaviour::OnCreated(); }
    void OnDestroyed() override { AbstractBehaviour::OnDestroyed(); }
};
