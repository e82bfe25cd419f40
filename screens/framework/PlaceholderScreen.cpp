/*
 * Shows the creature display on an otherwise blank screen and runs an unhatched egg until its
 * creature appears. Entering loads the egg's view and starts its hatcher, which OnUpdate then
 * advances each frame. The hatcher's event reaches OnHatch, which writes the species to the
 * creature record and sets a flag; OnUpdate sees the flag, drops the hatcher and goes home. The
 * microphone is engaged only for hatchers that use it.
 */
#include "screens/framework/PlaceholderScreen.h"

#include "data/catalogues/EggDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/extensions/Layers.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/EggView.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "pet/hatching/EggHatchers.h"

PlaceholderScreen& PlaceholderScreen::Create(Screens screen, engine::Transform& parent)
{
    engine::GameObject& object = engine::GameObject::Create("Placeholder Screen (" + EnumName(screen) + ")", parent);
    object.SetLayer(static_cast<int>(Layers::DeviceScreen));
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners of the parent with no size difference make the rectangle follow
    // the parent's size.
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    rect.SetAnchoredPosition({ 0, 0 });
    auto& placeholder = object.AddComponent<PlaceholderScreen>();
    // Set only after AddComponent returns, so code that runs while the component is being added
    // still sees None.
    placeholder._screen = screen;
    return placeholder;
}

void PlaceholderScreen::OnScreenEnter()
{
    AbstractScreen::OnScreenEnter();
    ::Device* device = Device();
    if (!device)
        return;
    if (CreatureManager* creature = device->CreatureDisplay())
        creature->SetVisible(true);
    const DeviceDataContainer* data = device->Data();
    // Only a slot with an initialized record whose egg has neither hatched nor failed goes on to
    // show an egg.
    if (!data || !data->CreatureRecord().IsInitialized() || data->CreatureRecord().HasHatched() || data->CreatureRecord().HasFailed())
        return;
    const EggDatabase* eggs = EggDatabase::Instance();
    const EggProperties* egg = eggs ? eggs->GetEgg(data->CreatureRecord().EggID()) : nullptr;
    if (const engine::GameObject* eggTemplate = egg ? engine::Templates::Load(egg->TemplatePath()) : nullptr) {
        engine::GameObject& eggObject = engine::Instantiate(*eggTemplate, &transform(), false);
        if (EggView* view = eggObject.GetComponent<EggView>()) {
            view->Setup(*device);
            _eggView = engine::Ref(view);
        }
    }
    // Runs even if no egg view could be made, so the egg can hatch unseen.
    StartHatcher(data->CreatureRecord().EggID());
}

::Device* PlaceholderScreen::HatcherDevice() const
{
    // Device() caches its lookup; the hatcher only reads through it.
    return const_cast<PlaceholderScreen*>(this)->Device();
}

void PlaceholderScreen::SetHatchStateAnimation(EggHatchState state)
{
    // The cast requires each hatch state to have the same number as its animation in
    // EggViewAnimation.
    if (EggView* view = _eggView.Get())
        view->PlayAnimation(static_cast<EggViewAnimation>(state));
}

void PlaceholderScreen::StartHatcher(EggID egg)
{
    _hatcher = EggHatchers::GetHatcher(egg);
    if (!_hatcher)
        return;
    _hatcher->Init(this);
    // Joined before the first Update, so no hatch is missed during the updates; binding to this
    // screen keeps the event from reaching a destroyed one.
    _hatcher->OnHatchEvent.Join(engine::Handler<CreatureID>::Bound(*this, [this](CreatureID species) { OnHatch(species); }));
    if (_hatcher->IsUsingMicrophone())
        if (::Device* device = Device()) {
            device->EngageMicrophone();
            // Remembered so that StopHatcher disengages the microphone only if this screen engaged
            // it, and only once.
            _engagedMicrophone = true;
        }
}

void PlaceholderScreen::OnHatch(CreatureID species)
{
    ::Device* device = Device();
    if (DeviceDataContainer* data = device ? device->Data() : nullptr)
        data->CreatureRecord().Hatch(species);
    // Destroy only: the hatcher is still inside its Update and is let go after it returns.
    _hatcher->Destroy();
    // Tells OnUpdate, which is still waiting for the hatcher's Update to return, to finish the
    // hatching.
    _hatched = true;
}

void PlaceholderScreen::OnUpdate()
{
    AbstractScreen::OnUpdate();
    if (!_hatcher || _hatched)
        return;
    _hatcher->Update();
    // Update can raise the hatch event and run OnHatch before it returns, so the flag is tested
    // again after the call.
    if (!_hatched)
        return;
    // Comes before the change of screen, so the hatcher and the microphone are let go while this
    // screen is still the one shown.
    StopHatcher();
    // Home again now resolves to the creature's screen.
    if (::Device* device = Device())
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Home);
}

void PlaceholderScreen::StopHatcher()
{
    // After a hatch this calls Destroy a second time, following the one in OnHatch, so a hatcher's
    // Destroy must tolerate being repeated. Calling StopHatcher again does nothing, as the pointer
    // and the microphone flag are both cleared.
    if (_hatcher) {
        _hatcher->Destroy();
        _hatcher.reset();
    }
    if (_engagedMicrophone) {
        _engagedMicrophone = false;
        if (::Device* device = Device())
            device->DisengageMicrophone();
    }
}

void PlaceholderScreen::OnDestroyed()
{
    // A copy destroyed without being left comes through here too, though it gets no OnScreenExit.
    // After a hatch OnUpdate has already stopped the hatcher.
    StopHatcher();
    AbstractScreen::OnDestroyed();
}

void PlaceholderScreen::OnScreenExit()
{
    AbstractScreen::OnScreenExit();
    // The display belongs to the device and outlasts this copy, so what OnScreenEnter showed is
    // hidden again.
    if (::Device* device = Device())
        if (CreatureManager* creature = device->CreatureDisplay())
            creature->SetVisible(false);
}

void PlaceholderScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_screen", _screen);
}
