/*
 * Copies one creature stat into the ScreenBar on the same object each frame, going from the screen
 * to its device and on to the device's data. If a link in that chain is null, the bar keeps its
 * last value.
 */
#include "screens/widgets/ScreenBarStatController.h"

#include "engine/core/FieldVisitor.h"
#include "pet/device/Device.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/widgets/ScreenBar.h"

void ScreenBarStatController::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _bar = engine::Ref<ScreenBar>(GetComponent<ScreenBar>());
}

void ScreenBarStatController::OnFrame()
{
    AbstractBehaviour::OnFrame();
    ScreenBar* bar = _bar.Get();
    AbstractScreen* screen = _screen.Get();
    if (!bar || !screen)
        return;
    const ::Device* device = screen->Device();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    // Written every frame, so a value set on this bar by other code is soon replaced.
    if (data)
        bar->SetValue(data->CreatureRecord().GetCreatureStat(_stat));
}

void ScreenBarStatController::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_screen", _screen);
    visitor.Field("_stat", _stat);
}
