#include "screens/framework/PlaceholderScreen.h"

#include "data/catalogues/EggDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/extensions/Layers.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"

PlaceholderScreen& PlaceholderScreen::Create(Screens screen, engine::Transform& parent)
{
    engine::GameObject& object = engine::GameObject::Create("Placeholder Screen (" + EnumName(screen) + ")", parent);
    object.SetLayer(static_cast<int>(Layers::DeviceScreen));
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    rect.SetAnchoredPosition({ 0, 0 });
    auto& placeholder = object.AddComponent<PlaceholderScreen>();
    placeholder._screen = screen;
    return placeholder;
}

void PlaceholderScreen::OnScreenEnter()
{
    AbstractScreen::OnScreenEnter();
    ::Device* device = Device();
    if (!device)
        return;
    if (CreatureManager* creature = device->Creature())
        creature->SetVisible(true);
    const DeviceDataContainer* data = device->Data();
    if (!data || !data->Creature().IsInitialized() || data->Creature().HasHatched() || data->Creature().HasFailed())
        return;
    const EggDatabase* eggs = EggDatabase::Instance();
    const EggProperties* egg = eggs ? eggs->GetEgg(data->Creature().EggID()) : nullptr;
    if (const engine::GameObject* eggTemplate = egg ? engine::Templates::Load(egg->TemplatePath()) : nullptr)
        engine::Instantiate(*eggTemplate, &transform(), false);
}

void PlaceholderScreen::OnScreenExit()
{
    AbstractScreen::OnScreenExit();
    if (::Device* device = Device())
        if (CreatureManager* creature = device->Creature())
            creature->SetVisible(false);
}

void PlaceholderScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_screen", _screen);
}
