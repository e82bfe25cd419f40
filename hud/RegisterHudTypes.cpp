/*
 * Binds the HUD's component classes to string names, so that a component can be looked up by name
 * instead of by its C++ type. Component types go to TypeRegistry, while the one state behaviour
 * goes to the animation side's StateBehaviourRegistry.
 */
#include "hud/RegisterHudTypes.h"

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "hud/dialogue/DialogueSceneGUI.h"
#include "hud/dialogue/DialogueSceneTalkBehaviour.h"
#include "hud/dialogue/DialogueThumbnail.h"
#include "hud/dialogue/DialogueThumbnailReference.h"
#include "hud/dialogue/TextMessageGUI.h"
#include "hud/messages/TextMessageManager.h"
#include "hud/messages/TextMessageReference.h"
#include "hud/text/DynamicText.h"
#include "hud/text/TextView.h"
#include "hud/text/TextViewLink.h"
#include "hud/text/UITextCharacterHider.h"

void RegisterHudTypes()
{
    using engine::TypeRegistry;
    // Each string is the key of its type, independent of the class name: renaming a class must
    // leave the string alone, or data that uses the old name no longer finds it.
    TypeRegistry::Register<TextMessageGUI>("TextMessageGUI");
    TypeRegistry::Register<DialogueSceneGUI>("DialogueSceneGUI");
    engine::StateBehaviourRegistry::Register<DialogueSceneTalkBehaviour>("DialogueSceneTalkBehaviour");
    TypeRegistry::Register<DialogueThumbnail>("DialogueThumbnail");
    TypeRegistry::Register<DialogueThumbnailReference>("DialogueThumbnailReference");
    TypeRegistry::Register<TextMessageManager>("TextMessageManager");
    TypeRegistry::Register<TextMessageReference>("TextMessageReference");
    TypeRegistry::Register<DynamicText>("DynamicText");
    TypeRegistry::Register<TextView>("TextView");
    TypeRegistry::Register<TextViewLink>("TextViewLink");
    TypeRegistry::Register<UITextCharacterHider>("UITextCharacterHider");
}
