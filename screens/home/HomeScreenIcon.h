#pragma once

#include "data/vocabulary/Screens.h"
#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

class HomeScreen;

// One icon of the home screen's menu. A dimmed icon (not Active) stays selectable; a flashing one
// blinks between full and dimmed alpha. Activating it records the screen it stands for as visited and
// raises OnActivateEvent, to which the home screen joins the icon's action.
class HomeScreenIcon : public AbstractBehaviour {
public:
    static constexpr float ALPHA_ACTIVE = 1.f;
    static constexpr float ALPHA_INACTIVE = 0.25f;
    // Seconds of each half of a blink.
    static constexpr float FLASH_DELAY = 0.7f;

    void Activate();
    void Setup(HomeScreen& homeScreen);

    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    bool Flashing() const { return _flashing; }
    void SetFlashing(bool flashing) { _flashing = flashing; }
    engine::Sprite* Sprite() const;
    void SetSprite(engine::Sprite* sprite);
    // The screen the icon stands for, as authored; None records no visit.
    Screens Screen() const { return _screen; }
    HomeScreen* Owner() const;
    // The fade group's alpha (1 without one).
    float Alpha() const;

    engine::Event<> OnActivateEvent;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    // Starts the blinking, which runs until the icon is destroyed.
    void OnFirstFrame() override;

private:
    engine::Routine BlinkRoutine();
    void SetAlpha(float alpha);

    Screens _screen = Screens::None;
    bool _active = true;
    bool _flashing = false;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<HomeScreen> _homeScreen;
};
