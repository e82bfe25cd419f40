/*
 * Registers the HUD manager and its canvas components with the type registry, each under a fixed
 * string. The string is separate from the class name, so renaming a class must leave it alone for
 * existing scene data to match.
 */
#include "hud/overlay/RegisterHudOverlayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "hud/overlay/SafeFullScreenRect.h"
#include "hud/overlay/UIColorGraphic.h"
#include "hud/overlay/UIDebugFinger.h"
#include "hud/overlay/UIFader.h"
#include "hud/overlay/UIManager.h"
#include "hud/overlay/UIRaycastRect.h"

void RegisterHudOverlayTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<UIManager>("UIManager");
    TypeRegistry::Register<UIFader>("UIFader");
    TypeRegistry::Register<UIColorGraphic>("UIColorGraphic");
    TypeRegistry::Register<SafeFullScreenRect>("SafeFullScreenRect");
    TypeRegistry::Register<UIRaycastRect>("UIRaycastRect");
    TypeRegistry::Register<UIDebugFinger>("UIDebugFinger");
}
