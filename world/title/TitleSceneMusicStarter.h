#pragma once

#include "foundation/time/AbstractBehaviour.h"

// Starts the background music when its object is enabled (the title's intro timeline decides when).
class TitleSceneMusicStarter : public AbstractBehaviour {
protected:
    void OnEnabled() override;
};
