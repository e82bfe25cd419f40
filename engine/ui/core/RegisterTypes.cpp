/*
 * Enters the UI component types in the type registry, one call per type, each pairing a C++ type
 * with a text name.
 */
#include "engine/ui/core/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/effects/Outline.h"
#include "engine/ui/effects/Shadow.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextMesh.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine::ui {

// Nothing is discovered automatically: a new component type needs both its include above and a
// line here.
void RegisterTypes()
{
    // The names are plain strings, not derived from the types. Renaming a class leaves its
    // registered name as it was until the string is changed as well, and a mistyped string still
    // compiles.
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<CanvasScaler>("CanvasScaler");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    TypeRegistry::Register<PhysicsRaycaster>("PhysicsRaycaster");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<RawImage>("RawImage");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<TextMesh>("TextMesh");
    TypeRegistry::Register<Shadow>("Shadow");
    TypeRegistry::Register<Outline>("Outline");
    TypeRegistry::Register<RectMask2D>("RectMask2D");
    // LayoutGroup, the type UISystem polls for changes, has no entry of its own; the concrete
    // horizontal, vertical and grid groups are listed instead. UILayerRenderer has none either,
    // since UISystem adds that component directly by its C++ type.
    TypeRegistry::Register<LayoutElement>("LayoutElement");
    TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Toggle>("Toggle");
    TypeRegistry::Register<Slider>("Slider");
    TypeRegistry::Register<Dropdown>("Dropdown");
    TypeRegistry::Register<InputField>("InputField");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
}

} // namespace engine::ui
