/*
 * Drives one menu icon's alpha from two flags and passes its activation on as an event. The flags
 * are plain state set from outside; an endless routine reads them and writes the canvas group, so
 * a setter never touches the alpha itself. The component references are looked up once on
 * creation, before the routine starts on the first frame.
 */
#include "screens/home/HomeScreenIcon.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "screens/home/HomeScreen.h"

void HomeScreenIcon::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _rectTransform = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    _image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
}

void HomeScreenIcon::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    StartRoutine(BlinkRoutine());
}

engine::Routine HomeScreenIcon::BlinkRoutine()
{
    while (true) {
        // Dimming wins over flashing: an inactive icon stays at 0.25 even when told to flash. The
        // flags are read once per blink, so a change during one shows only after its two halves,
        // up to 1.4 seconds later.
        if (_active && _flashing) {
            SetAlpha(ALPHA_ACTIVE);
            co_await WaitForSeconds(FLASH_DELAY);
            SetAlpha(ALPHA_INACTIVE);
            co_await WaitForSeconds(FLASH_DELAY);
        } else {
            SetAlpha(_active ? ALPHA_ACTIVE : ALPHA_INACTIVE);
        }
        // Needed for the steady branch, which has no wait of its own: without it the loop would
        // never give control back to the engine.
        co_await engine::WaitFrame {};
    }
}

void HomeScreenIcon::Activate()
{
    // The visit is recorded before the event is raised, so a handler that opens the screen already
    // finds it recorded.
    if (_screen != Screens::None)
        PlayerData::Data().RegisterHomeScreenVisited(_screen);
    // Raised for dimmed icons too; refusing is left to the handler.
    OnActivateEvent.Raise();
}

void HomeScreenIcon::Setup(HomeScreen& homeScreen) { _homeScreen = engine::Ref<HomeScreen>(&homeScreen); }

HomeScreen* HomeScreenIcon::Owner() const { return _homeScreen.Get(); }

engine::Sprite* HomeScreenIcon::Sprite() const
{
    const engine::ui::Image* image = _image.Get();
    return image ? image->sprite() : nullptr;
}

void HomeScreenIcon::SetSprite(engine::Sprite* sprite)
{
    if (engine::ui::Image* image = _image.Get())
        image->SetSprite(sprite);
}

float HomeScreenIcon::Alpha() const
{
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    return group ? group->alpha() : 1.f;
}

void HomeScreenIcon::SetAlpha(float alpha)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(alpha);
}

void HomeScreenIcon::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_screen", _screen);
    visitor.Field("_active", _active);
}
