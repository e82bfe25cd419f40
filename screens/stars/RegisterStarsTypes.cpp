/*
 * Registers the stars screen and its row panel by name, together with the dissolve shader used in
 * the trade-in.
 */
#include "screens/RegisterScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/stars/StarsDissolveShader.h"
#include "screens/stars/StarsScreen.h"
#include "screens/stars/StarsScreenStarsPanel.h"

void RegisterStarsTypes()
{
    engine::TypeRegistry::Register<StarsScreen>("StarsScreen");
    engine::TypeRegistry::Register<StarsScreenStarsPanel>("StarsScreenStarsPanel");
    StarsDissolveShader::Register();
}
