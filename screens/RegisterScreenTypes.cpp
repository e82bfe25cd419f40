/*
 * Gathers the registration of the screens' component types into one call: framework and widget
 * types directly, then the shaders, then one function per group of screens. Those functions are
 * declared in the shared header and defined beside their types, so the screens' own headers are
 * not needed here.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/framework/PlaceholderScreen.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/ScreenMotionBlur.h"
#include "screens/framework/ScreenReferences.h"
#include "screens/framework/ScreenRenderer.h"
#include "screens/framework/ScreenShaders.h"
#include "screens/framework/ScreenUI.h"
#include "screens/widgets/IconView.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenBarStatController.h"
#include "screens/widgets/ScreenButtonIcons.h"
#include "screens/widgets/ScreenCursor.h"
#include "screens/widgets/ScreenDropShadow.h"

void RegisterScreenTypes()
{
    using engine::TypeRegistry;
    // The string is the name the type is registered under; it is separate from the class name, so
    // renaming a class does not change it.
    TypeRegistry::Register<ScreenManager>("ScreenManager");
    TypeRegistry::Register<ScreenReferences>("ScreenReferences");
    TypeRegistry::Register<ScreenRenderer>("ScreenRenderer");
    TypeRegistry::Register<ScreenUI>("ScreenUI");
    TypeRegistry::Register<PlaceholderScreen>("PlaceholderScreen");
    TypeRegistry::Register<ScreenMotionBlur>("ScreenMotionBlur");
    TypeRegistry::Register<ScreenDropShadow>("ScreenDropShadow");
    TypeRegistry::Register<ScreenBar>("ScreenBar");
    TypeRegistry::Register<ScreenBarStatController>("ScreenBarStatController");
    TypeRegistry::Register<ScreenButtonIcons>("ScreenButtonIcons");
    TypeRegistry::Register<ScreenCursor>("ScreenCursor");
    TypeRegistry::Register<IconView>("IconView");
    ScreenShaders::Register();

    // A new group of screens needs its function declared in the header and called here, or its
    // types stay unregistered.
    RegisterHomeTypes();
    RegisterEggSelectTypes();
    RegisterSleepTypes();
    RegisterStatsTypes();
    RegisterIdleLoveTypes();
    RegisterMapTypes();
    RegisterNpcTypes();
    RegisterFoodTypes();
    RegisterCareTypes();
    RegisterHygieneTypes();
    RegisterHospitalTypes();
    RegisterGameSelectTypes();
    RegisterStarsTypes();
    RegisterMinigameTypes();
    RegisterSchoolTypes();
    RegisterGymTypes();
    RegisterArcadeTypes();
}
