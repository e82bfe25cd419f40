#pragma once

#include "data/vocabulary/CreatureMood.h"
#include "data/vocabulary/Screens.h"
#include "pet/Forward.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/ui/Forward.h"

#include <map>
#include <vector>

class HomeScreenIcon;

// The creature at home: a menu of icons (the care screens, the stats, the map and, once the creature
// is grown, the trade-in) walked with Left and Right and chosen with Center. Each device reopens its
// home screen on the icon last chosen there for the rest of the run. A death while it shows opens the
// failure screen.
class HomeScreen : public AbstractScreen {
public:
    // The icons in menu order: the upper row from left to right, then the lower row (y below 0).
    const std::vector<engine::Ref<HomeScreenIcon>>& Icons() const { return _icons; }
    // The selected icon of this device, remembered for the run (0 for a device not seen yet).
    int IconIndex();
    void SetIconIndex(int index);

    // Collects the active icons under the icons panel in menu order and gives each its owner.
    void SetupIcons();
    // Puts the cursor on the selected icon.
    void UpdateCursor();
    // Selects the next icon to the right (+1) or left (-1), wrapping round the menu.
    void MoveCursor(int direction);
    // Activates the selected icon.
    void ConfirmCursor();
    // Map opens the map at home; any other id opens that screen.
    void NavigateToScreen(Screens screen);
    // The trade-in once the creature is grown, else the "unable" sound.
    void OnStarsIconActivated();
    // The stats icon blinks exactly while the creature is sad.
    void InitPet();
    // A big poop on the device body; no menu entry calls it.
    void Poop();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenFocused() override;
    void OnUpdate() override;
    void OnScreenUpdate() override;

private:
    void UpdateCreatureFromHome();
    void JoinIconActions();

    engine::Ref<ScreenCursor> _cursor;
    engine::Ref<engine::ui::RectTransform> _iconsPanel;
    engine::Ref<HomeScreenIcon> _careIcon;
    engine::Ref<HomeScreenIcon> _cleanIcon;
    engine::Ref<HomeScreenIcon> _toiletIcon;
    engine::Ref<HomeScreenIcon> _sleepIcon;
    engine::Ref<HomeScreenIcon> _statsIcon;
    engine::Ref<HomeScreenIcon> _starsIcon;
    engine::Ref<HomeScreenIcon> _mapIcon;
    // Device index to its selected icon, for the devices 0 to 19 at first; for the run, never saved.
    static engine::RunLocal<std::map<int, int>> _deviceIconIndexes;

    CreatureMood _previousMood = CreatureMood::Neutral;
    std::vector<engine::Ref<HomeScreenIcon>> _icons;
};
