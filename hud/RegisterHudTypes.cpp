#include "hud/RegisterHudTypes.h"

#include "engine/core/TypeRegistry.h"
#include "hud/messages/TextMessageManager.h"
#include "hud/messages/TextMessageReference.h"
#include "hud/text/DynamicText.h"
#include "hud/text/TextView.h"
#include "hud/text/TextViewLink.h"
#include "hud/text/UITextCharacterHider.h"

void RegisterHudTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<TextMessageManager>("TextMessageManager");
    TypeRegistry::Register<TextMessageReference>("TextMessageReference");
    TypeRegistry::Register<DynamicText>("DynamicText");
    TypeRegistry::Register<TextView>("TextView");
    TypeRegistry::Register<TextViewLink>("TextViewLink");
    TypeRegistry::Register<UITextCharacterHider>("UITextCharacterHider");
}
