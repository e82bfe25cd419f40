#pragma once

#include "engine/scene/Templates.h"
#include "hud/panels/RegisterHudPanelTypes.h"
#include "localisation/RegisterTypes.h"
#include "tests/hud/overlay/HudTest.h"

#include <algorithm>

// The HUD fixture with the read-outs' types and the authored HUD at hand.
class PanelsTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        RegisterHudPanelTypes();
        RegisterLocalisationTypes();
    }

    // The first component of type T in the authored HUD, made under the test's canvas.
    template<typename T> T* FromHud()
    {
        if (!_hud) {
            engine::GameObject* prototype = engine::Templates::Load("UI/HUD/HUD");
            EXPECT_NE(prototype, nullptr);
            if (!prototype)
                return nullptr;
            _hud = &engine::Instantiate(*prototype);
        }
        return _hud->GetComponentInChildren<T>(true);
    }

    // Destroys the HUD made by FromHud; the next FromHud makes a new one (a restarted main scene).
    void ResetHud()
    {
        if (_hud)
            engine::Destroy(*_hud);
        _hud = nullptr;
        Frame();
    }

    static int Seconds(double seconds) { return static_cast<int>(seconds * 30 + 0.5); }

private:
    engine::GameObject* _hud = nullptr;
};
