#pragma once

#include "data/vocabulary/Screens.h"
#include "screens/framework/AbstractScreen.h"

namespace engine {
class Transform;
}

// Stands in for a screen whose template is not authored yet: a blank screen that shows the device's
// creature display and, while the slot's egg has not hatched, the egg. It reads no buttons.
class PlaceholderScreen : public AbstractScreen {
public:
    // A new placeholder for `screen` under `parent`, filling it; its creation hook has run.
    static PlaceholderScreen& Create(Screens screen, engine::Transform& parent);

    Screens Screen() const { return _screen; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnScreenEnter() override;
    void OnScreenExit() override;

private:
    Screens _screen = Screens::None;
};
