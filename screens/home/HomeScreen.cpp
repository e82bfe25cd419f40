/*
 * Runs the home menu from a sorted list of icons and one remembered index per device. The first
 * frame wires the icons' events to their destinations, builds the list and then places the cursor,
 * which is looked up in that list. Left and Right change the index and Center activates the icon
 * under it; the icon's event then comes back here, to NavigateToScreen or to the stars check.
 * Alongside the menu, updates compare the creature's mood with the last one seen and watch for its
 * failure.
 */
#include "screens/home/HomeScreen.h"

#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "pet/poop/DevicePooper.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/TextMessages.h"
#include "screens/home/HomeScreenIcon.h"
#include "screens/widgets/ScreenCursor.h"

#include <algorithm>

namespace {

// Lower-row icons sort after every upper-row icon.
constexpr float LOWER_ROW_OFFSET = 500.f;
constexpr int REMEMBERED_DEVICES = 20;

std::map<int, int> NewIconIndexes()
{
    std::map<int, int> indexes;
    for (int device = 0; device < REMEMBERED_DEVICES; ++device)
        indexes[device] = 0;
    return indexes;
}

} // namespace

// Shared by every HomeScreen, so the selection outlives a single screen object. A device index
// outside the prefilled range still works, because operator[] adds a missing entry with 0.
engine::RunLocal<std::map<int, int>> HomeScreen::_deviceIconIndexes { NewIconIndexes() };

// Without a device this reads entry 0, the same one as device 0. The index is returned as stored,
// not checked against the current menu, so callers test it against _icons before using it.
int HomeScreen::IconIndex()
{
    ::Device* device = Device();
    return (*_deviceIconIndexes)[device ? device->Index() : 0];
}

void HomeScreen::SetIconIndex(int index)
{
    ::Device* device = Device();
    (*_deviceIconIndexes)[device ? device->Index() : 0] = index;
}

void HomeScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    PlayerData& player = PlayerData::Data();
    // Tested before the same message is requested further down, so a viewing that starts with this
    // opening does not count here.
    if (player.HasTextMessageBeenViewed(TextMessageID::Tutorial_Device_Home_Start)) {
        player.SetProgressFlag(ProgressFlag::Ready_For_Phone);
        player.SetProgressFlag(ProgressFlag::Ready_For_Goal_List);
        player.SetProgressFlag(ProgressFlag::Ready_For_Device_Buttons);
    }

    CreatureDataContainer* creature = CreatureRecord();
    const bool tradable = creature && creature->CanTradeInForStars();
    // The HUD refuses a message while another runs, so at most the first that applies plays.
    TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Start);
    if (tradable)
        TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Device_Home_Ready_To_Trade);
    if (player.HasProgressFlag(ProgressFlag::Training_Checklist_Complete))
        TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Training_Checklist_Complete);

    if (HomeScreenIcon* stars = _starsIcon.Get()) {
        stars->SetFlashing(tradable);
        // Active here is the icon's dimming, not whether its object exists: an unready trade-in
        // stays in the menu at low alpha and can still be chosen, which is why
        // OnStarsIconActivated checks again.
        stars->SetActive(tradable);
    }
    JoinIconActions();

    ::Device* device = Device();
    if (CreatureManager* display = device ? device->CreatureDisplay() : nullptr) {
        display->Animation().Idle();
        display->ResetPositionOffset();
        display->SetVisible(true);
    }

    // Must come before UpdateCursor, which does nothing while _icons is empty.
    SetupIcons();
    UpdateCursor();
    // OnUpdate may get to InitPet sooner, as _previousMood starts at Neutral and any other mood
    // counts as a change. Running it twice is harmless: it only sets the flashing and stores the
    // mood.
    FrameDelayedCallback(1, [this] { InitPet(); });
    UpdateCreatureFromHome();
}

void HomeScreen::JoinIconActions()
{
    const std::pair<engine::Ref<HomeScreenIcon>*, Screens> screens[] = {
        { &_careIcon, Screens::Care },
        { &_cleanIcon, Screens::Hygiene },
        { &_toiletIcon, Screens::Poop },
        { &_sleepIcon, Screens::Sleep },
        { &_statsIcon, Screens::Stats },
        { &_mapIcon, Screens::Map },
    };
    // An icon that is not assigned is skipped. The lambda copies the screen id, since the table it
    // comes from is gone once this method returns.
    for (const auto& entry : screens)
        if (HomeScreenIcon* live = entry.first->Get())
            live->OnActivateEvent.Join(engine::Handler<>::Bound(*this, [this, screen = entry.second] { NavigateToScreen(screen); }));
    if (HomeScreenIcon* stars = _starsIcon.Get())
        stars->OnActivateEvent.Join({ this, &HomeScreen::OnStarsIconActivated });
}

void HomeScreen::SetupIcons()
{
    _icons.clear();
    engine::ui::RectTransform* panel = _iconsPanel.Get();
    if (!panel)
        return;
    std::vector<HomeScreenIcon*> found = panel->gameObject().GetComponentsInChildren<HomeScreenIcon>(false);
    // Turns two rows into one sortable number. An upper icon at x 40 keeps 40, while a lower one
    // at x -20 becomes 480 and lands after it. This holds as long as the rows' x values differ by
    // less than the offset.
    auto key = [](const HomeScreenIcon* icon) {
        const glm::vec3 position = icon->transform().localPosition();
        return position.y < 0 ? position.x + LOWER_ROW_OFFSET : position.x;
    };
    // Icons with equal keys keep the order in which they were found, so the menu order does not
    // vary between openings.
    std::stable_sort(found.begin(), found.end(), [&](const HomeScreenIcon* a, const HomeScreenIcon* b) { return key(a) < key(b); });
    for (HomeScreenIcon* icon : found) {
        icon->Setup(*this);
        _icons.emplace_back(icon);
    }
}

void HomeScreen::UpdateCursor()
{
    ScreenCursor* cursor = _cursor.Get();
    const int index = IconIndex();
    // A remembered index can lie beyond the end when fewer icons are active now than before; the
    // cursor then stays where it is.
    if (!cursor || index < 0 || index >= static_cast<int>(_icons.size()))
        return;
    // The local position is copied as it stands, so the cursor and the icons have to share the
    // same parent space.
    if (const HomeScreenIcon* icon = _icons[index].Get())
        cursor->SetPosition(glm::vec2(icon->transform().localPosition()));
}

void HomeScreen::MoveCursor(int direction)
{
    const int count = static_cast<int>(_icons.size());
    if (count == 0)
        return;
    // The inner remainder can be negative in C++, so count is added before the second one. With 7
    // icons, left from 0 gives -1, then 6; right from 6 gives 7, then 0. A remembered index past
    // the end is also brought back into range.
    SetIconIndex(((IconIndex() + direction) % count + count) % count);
    AudioManager::PlaySFX("ui_next");
    UpdateCursor();
}

void HomeScreen::ConfirmCursor()
{
    // Puts the cursor on the icon about to be activated, in case the menu was rebuilt since the
    // last move.
    UpdateCursor();
    const int index = IconIndex();
    if (index < 0 || index >= static_cast<int>(_icons.size()))
        return;
    if (HomeScreenIcon* icon = _icons[index].Get())
        icon->Activate();
}

void HomeScreen::NavigateToScreen(Screens screen)
{
    AudioManager::PlaySFX("ui_confirm");
    ScreenManager* screens = ScreenManager::Of(Device());
    if (!screens)
        return;
    if (screen == Screens::Map)
        screens->GoToMap(MapNodeID::Home);
    else
        screens->GoToScreen(screen);
}

// Going through NavigateToScreen gives the trade-in the same confirm sound as the other icons; a
// refusal plays its own sound and leaves the menu open.
void HomeScreen::OnStarsIconActivated()
{
    CreatureDataContainer* creature = CreatureRecord();
    if (creature && creature->CanTradeInForStars())
        NavigateToScreen(Screens::Stars);
    else
        AudioManager::PlaySFX("ui_unable");
}

void HomeScreen::InitPet()
{
    CreatureDataContainer* creature = CreatureRecord();
    if (!creature)
        return;
    const CreatureMood mood = creature->Happiness();
    if (HomeScreenIcon* stats = _statsIcon.Get())
        stats->SetFlashing(mood == CreatureMood::Sad);
    // Remembered so that OnUpdate calls this again only when the mood has changed.
    _previousMood = mood;
}

void HomeScreen::Poop()
{
    ::Device* device = Device();
    if (DevicePooper* pooper = device ? device->Pooper() : nullptr)
        pooper->PoopBig();
}

void HomeScreen::UpdateCreatureFromHome()
{
    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    // A creature record can exist before it is initialized; neither the record nor its display is
    // updated until then.
    if (!creature || !creature->IsInitialized())
        return;
    creature->UpdateFromHomeScreen();
    if (CreatureManager* display = device->CreatureDisplay())
        display->UpdateFromHomeScreen();
}

void HomeScreen::OnScreenFocused()
{
    AbstractScreen::OnScreenFocused();
    UpdateCreatureFromHome();
}

void HomeScreen::OnUpdate()
{
    AbstractScreen::OnUpdate();
    CreatureDataContainer* creature = CreatureRecord();
    if (!creature)
        return;
    if (creature->Happiness() != _previousMood)
        InitPet();
    if (creature->HasFailed())
        if (AbstractScreenManager* screens = Device()->Screen())
            screens->GoToScreen(Screens::Home_Fail);
}

void HomeScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    ::Device* device = Device();
    if (!device)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Left))
        MoveCursor(-1);
    else if (device->GetButtonDown(PlayerInput::Button::Right))
        MoveCursor(+1);
    else if (device->GetButtonDown(PlayerInput::Button::Center))
        ConfirmCursor();
}

void HomeScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_cursor", _cursor);
    visitor.Field("_iconsPanel", _iconsPanel);
    visitor.Field("_careIcon", _careIcon);
    visitor.Field("_cleanIcon", _cleanIcon);
    visitor.Field("_toiletIcon", _toiletIcon);
    visitor.Field("_sleepIcon", _sleepIcon);
    visitor.Field("_statsIcon", _statsIcon);
    visitor.Field("_starsIcon", _starsIcon);
    visitor.Field("_mapIcon", _mapIcon);
}
