#pragma once

#include "tests/phone/PhoneTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "screens/eggselect/EggSelectScreenEgg.h"

#include <string>

// The phone with an app of its catalogues (the eggs, the creatures) opened as the player opens it:
// the home app first, then a slide to the app.
class CatalogueAppTest : public PhoneTest {
protected:
    void SetUp() override
    {
        PhoneTest::SetUp();
        RegisterFoundationTypes(); // the jitter of the stars and the pips
        EggSelectScreenEgg::RegisterShader();
    }

    template<typename Screen> Screen& OpenApp(PhoneScreen app)
    {
        phone = &MakePhoneOnHome();
        phone->ScreenManager()->GoToScreen(app, true);
        Frames(40);
        auto* screen = dynamic_cast<Screen*>(phone->ScreenManager()->CurrentScreen());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // The first object named `name` in the hierarchy from `root` down (`root` itself included).
    static engine::GameObject* Child(engine::GameObject& root, const std::string& name)
    {
        if (root.Name() == name)
            return &root;
        for (int i = 0; i < root.transform().childCount(); ++i)
            if (engine::GameObject* found = Child(root.transform().GetChild(i).gameObject(), name))
                return found;
        return nullptr;
    }

    Phone* phone = nullptr;
};
