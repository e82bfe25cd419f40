#pragma once

#include "foundation/scenes/DefaultLoadingScreen.h"

// The default screen at half strength, so that it never covers more than half of the view.
class DebugLoadingScreen : public DefaultLoadingScreen {
public:
    void SetAlpha(float a) override;
};
