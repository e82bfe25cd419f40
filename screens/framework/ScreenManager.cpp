/*
 * Runs one device's screens: picks a template for a requested id, replaces what is under the main
 * panel with a copy of it, and keeps the material the device's picture is drawn with. Every way of
 * opening a screen ends in SwitchTo, which asks Find for the template, clears the old screen, then
 * makes and enters the new one. Home is first turned into a concrete id from the creature's
 * record. OnSetup must have run before colours or the pooper's properties can reach the material,
 * and OnDestroyed undoes the subscription that ApplyPooper made.
 */
#include "screens/framework/ScreenManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/input/Input.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioQueries.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/input/PlayerInput.h"
#include "pet/creature/CreatureHeartsPanel.h"
#include "pet/device/Device.h"
#include "pet/device/DeviceColorData.h"
#include "pet/poop/DevicePooper.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/framework/PlaceholderScreen.h"
#include "screens/framework/ScreenReferences.h"
#include "screens/framework/ScreenRenderer.h"
#include "screens/framework/ScreenShaders.h"
#include "screens/gameselect/GameEndScreen.h"
#include "screens/gameselect/GameSelectorScreen.h"
#include "screens/map/MapScreen.h"

#include <set>
#include <string>

namespace {

using TemplateGetter = AbstractScreen* (ScreenReferences::*)() const;

// Pairs an id with a member function of ScreenReferences rather than with a template, since the
// templates belong to one device; Find calls the getter on the ScreenReferences this manager
// holds.
struct TemplateField {
    Screens screen;
    TemplateGetter getter;
};

// The screen table: each id with a template field. Home is resolved by the home rule first; the ids
// missing here (the unbuilt games, Gift) have no screen.
constexpr TemplateField TEMPLATE_FIELDS[] = {
    { Screens::Start, &ScreenReferences::StartScreen },
    { Screens::Home_Egg, &ScreenReferences::HomeEggScreen },
    { Screens::Home_Default, &ScreenReferences::HomeScreen },
    { Screens::Home_Fail, &ScreenReferences::HomeFailScreen },
    { Screens::Sleep, &ScreenReferences::SleepScreen },
    { Screens::Stars, &ScreenReferences::StarScreen },
    { Screens::Egg_Select, &ScreenReferences::EggSelectScreen },
    { Screens::Stats, &ScreenReferences::StatsScreen },
    { Screens::Food, &ScreenReferences::FoodScreen },
    { Screens::Care, &ScreenReferences::CareScreen },
    { Screens::Hygiene, &ScreenReferences::HygieneScreen },
    { Screens::Poop, &ScreenReferences::PoopScreen },
    { Screens::Hospital, &ScreenReferences::HospitalScreen },
    { Screens::Graveyard, &ScreenReferences::GraveyardScreen },
    { Screens::GameEndScreen, &ScreenReferences::GameEndScreen },
    { Screens::GameSelect, &ScreenReferences::GameSelectScreen },
    { Screens::Game_Test, &ScreenReferences::TestGameScreen },
    { Screens::Game_Arcade_Invaders, &ScreenReferences::Game_Arcade_Invaders },
    { Screens::Game_Arcade_Maze, &ScreenReferences::Game_Arcade_Maze },
    { Screens::Game_Gym_Lifting, &ScreenReferences::Game_Gym_Lifting },
    { Screens::Game_Gym_Stretching, &ScreenReferences::Game_Gym_Stretching },
    { Screens::Game_School_Math, &ScreenReferences::Game_School_Math },
    { Screens::Game_School_Apples, &ScreenReferences::Game_School_Apples },
    { Screens::Map, &ScreenReferences::MapScreen },
    { Screens::IdleLove, &ScreenReferences::IdleLoveScreen },
};

// A row here only names the id. Opening it also needs a row in TEMPLATE_FIELDS: Arcade_Street maps
// to Game_Arcade_Street, which has none there, so GoToGame logs and the current screen stays.
struct GameScreen {
    CreatureGame game;
    Screens screen;
};

// The one table of the minigames' screens: GoToGame and IsGame both read it.
constexpr GameScreen GAME_SCREENS[] = {
    { CreatureGame::Test, Screens::Game_Test },
    { CreatureGame::Arcade_Invaders, Screens::Game_Arcade_Invaders },
    { CreatureGame::Arcade_Maze, Screens::Game_Arcade_Maze },
    { CreatureGame::Arcade_Street, Screens::Game_Arcade_Street },
    { CreatureGame::Arcade_Tower, Screens::Game_Arcade_4 },
    { CreatureGame::Gym_Lifting, Screens::Game_Gym_Lifting },
    { CreatureGame::Gym_Swimming, Screens::Game_Gym_Swimming },
    { CreatureGame::Gym_Stretching, Screens::Game_Gym_Stretching },
    { CreatureGame::Gym_Jumping, Screens::Game_Gym_JumpRope },
    { CreatureGame::School_Math, Screens::Game_School_Math },
    { CreatureGame::School_Apples, Screens::Game_School_Apples },
    { CreatureGame::School_Piano, Screens::Game_School_3 },
    { CreatureGame::School_TicTacToe, Screens::Game_School_4 },
};

// The ids whose placeholder was reported in this run: ten devices open the same screens.
engine::RunLocal<std::set<Screens>> placeholdersReported;

std::string NameOf(Screens screen) { return EnumName(screen); }

} // namespace

ScreenManager::ScreenManager() = default;

ScreenManager::~ScreenManager() = default;

engine::ui::RectTransform* ScreenManager::MainPanel() const { return _mainPanel.Get(); }

ScreenManager* ScreenManager::Of(const ::Device* device) { return device ? dynamic_cast<ScreenManager*>(device->Screen()) : nullptr; }

void ScreenManager::OnSetup()
{
    AbstractScreenManager::OnSetup();
    if (const engine::Material* authored = _defaultScreenMaterial.Get()) {
        // A copy, so what this device writes into its material does not reach the authored one.
        _material = std::make_unique<engine::Material>(*authored);
    } else {
        engine::Log::Error(
            "[ScreenManager] No default screen material on " + gameObject().Name() + "; the screen draws with the plain screen shader");
        _material = std::make_unique<engine::Material>(ScreenShaders::SCREEN);
    }
    if (ScreenRenderer* renderer = _screenRenderer.Get()) {
        // Setup creates the render texture, so it has to come before the texture is handed to the
        // material.
        renderer->Setup();
        _material->SetMainTexture(renderer->RenderTexture());
    }
    ApplyPooper();
    if (!_heartsPanel)
        _heartsPanel = engine::Ref<CreatureHeartsPanel>(gameObject().GetComponentInChildren<CreatureHeartsPanel>(true));
}

// Serves both as a setup step and as the listener for the pooper's changes. A missing pooper or
// material ends it before the subscription is made.
void ScreenManager::ApplyPooper()
{
    ::Device* device = Device();
    DevicePooper* pooper = device ? device->Pooper() : nullptr;
    if (!pooper || !_material)
        return;
    // The flag keeps a listener that runs on every change from joining again, and tells
    // OnDestroyed whether there is anything to leave.
    if (!_followsPooper) {
        pooper->OnValuesChangedEvent.Join({ this, &ScreenManager::ApplyPooper });
        _followsPooper = true;
    }
    pooper->SetMaterialProperties(*_material);
}

void ScreenManager::OnFirstFrame()
{
    AbstractScreenManager::OnFirstFrame();
    GoToFirstScreen();
}

void ScreenManager::OnDestroyed()
{
    ::Device* device = Device();
    // The listener is bound to this object, so it has to leave the event before the manager is
    // gone.
    if (DevicePooper* pooper = device ? device->Pooper() : nullptr; pooper && _followsPooper)
        pooper->OnValuesChangedEvent.Leave({ this, &ScreenManager::ApplyPooper });
    _followsPooper = false;
    AbstractScreenManager::OnDestroyed();
}

void ScreenManager::OnDeviceViewSetup(DeviceViewManager&)
{
    if (!_material)
        return;
    _material->SetColor("_BackgroundColor", BackgroundColor());
    _material->SetColor("_PixelColor", PixelColor());
}

glm::vec4 ScreenManager::PixelColor() const
{
    const ::Device* device = Device();
    if (const DeviceColorData* colors = device ? device->Colors() : nullptr)
        return colors->ScreenPixelColor();
    return DeviceColorData(nullptr).ScreenPixelColor();
}

glm::vec4 ScreenManager::BackgroundColor() const
{
    const ::Device* device = Device();
    if (const DeviceColorData* colors = device ? device->Colors() : nullptr)
        return colors->ScreenBackgroundColor();
    return DeviceColorData(nullptr).ScreenBackgroundColor();
}

Screens ScreenManager::GetGameScreenID(CreatureGame gameID)
{
    for (const GameScreen& entry : GAME_SCREENS)
        if (entry.game == gameID)
            return entry.screen;
    engine::Log::Error("[ScreenManager] CreatureGame." + EnumName(gameID) + " has not been configured");
    // A game absent from the table gets a usable id rather than None, so the caller still has a
    // screen to open.
    return Screens::Game_Arcade_Invaders;
}

// Not a plain query: for an initialized creature each call updates it, also when reached through
// GetScreen(Home). The checks run in priority order and the first match wins, so a creature that
// is both ready for idle love and sleeping gets IdleLove, and a failed one gets Home_Fail whatever
// else holds.
Screens ScreenManager::GetHomeScreen()
{
    ::Device* device = Device();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    if (!data || !data->CreatureRecord().IsInitialized()) {
        engine::Log::Warning(
            "[ScreenManager] Trying to load Home screen, but creature has not yet been initialized. Loading Egg Select screen");
        return Screens::Egg_Select;
    }
    CreatureDataContainer& creature = data->CreatureRecord();
    // Comes before the checks so that they read the creature after its update.
    creature.UpdateFromScreenManagerBeforeHome();
    if (creature.HasFailed())
        return Screens::Home_Fail;
    if (!creature.HasHatched())
        return Screens::Home_Egg;
    if (creature.IsReadyForIdleLove())
        return Screens::IdleLove;
    if (creature.IsSleeping())
        return Screens::Sleep;
    return Screens::Home_Default;
}

// Tells two failures apart: hasField false means the id is unknown, hasField true with a null
// template means it is known but no template was obtained. SwitchTo refuses the first and shows a
// placeholder for the second.
ScreenManager::Lookup ScreenManager::Find(Screens screen)
{
    Lookup lookup;
    lookup.screen = screen == Screens::Home ? GetHomeScreen() : screen;
    if (lookup.screen == Screens::None) {
        engine::Log::Error("[ScreenManager] Screens.None is not valid\r\n");
        return lookup;
    }
    for (const TemplateField& field : TEMPLATE_FIELDS) {
        if (field.screen != lookup.screen)
            continue;
        lookup.hasField = true;
        if (const ScreenReferences* references = _screenReferences.Get())
            lookup.screenTemplate = (references->*field.getter)();
        return lookup;
    }
    engine::Log::Warning("[ScreenManager] Screen.'" + NameOf(lookup.screen) + "' has not been setup yet.\r\n");
    return lookup;
}

AbstractScreen* ScreenManager::GetScreen(Screens screen) { return Find(screen).screenTemplate; }

void ScreenManager::GoToScreen(Screens screen)
{
    switch (screen) {
    case Screens::GameEndScreen:
        engine::Log::Error("[ScreenManager] Screens.Game_EndScreen can not be loaded with ShowScreen. Use GoToGameEndScreen instead.");
        return;
    case Screens::GameSelect:
        engine::Log::Error("[ScreenManager] Screens.GameSelect can not be loaded with ShowScreen. Use GoToGameSelect instead");
        return;
    case Screens::Map: engine::Log::Error("[ScreenManager] Screens.Map can not be loaded with ShowScreen. Use GoToMap instead"); return;
    // Home passes through here unresolved; none of the ids it can resolve to is one of the three
    // above.
    default: SwitchTo(screen);
    }
}

// NOTE: the map, game selection and game end screens take their argument through their own Setup
// right after opening; the screen classes that read it come with those screens.
void ScreenManager::GoToMap(MapNodeID startNode)
{
    // SwitchTo has already called Enter when Setup runs, so the screen cannot know the start node
    // during Enter. The cast is null both when the switch was refused and when a placeholder
    // opened; the argument is then dropped.
    if (auto* map = dynamic_cast<MapScreen*>(SwitchTo(Screens::Map)))
        map->Setup(startNode);
}

void ScreenManager::GoToGameSelect(CreatureGameType gameType)
{
    if (auto* selector = dynamic_cast<GameSelectorScreen*>(SwitchTo(Screens::GameSelect)))
        selector->Setup(gameType);
}

void ScreenManager::GoToGameEndScreen(const GameResults& gameResult)
{
    if (auto* gameEnd = dynamic_cast<GameEndScreen*>(SwitchTo(Screens::GameEndScreen)))
        gameEnd->Setup(gameResult);
}

void ScreenManager::GoToGame(CreatureGame gameID) { SwitchTo(GetGameScreenID(gameID)); }

// An uninitialized record with a lineage of 1 goes to egg selection, with a lineage of 0 to the
// start screen; a missing data container also ends at the start screen. The home variant is
// resolved here, so the current id becomes, say, Home_Egg rather than Home.
void ScreenManager::GoToFirstScreen()
{
    ::Device* device = Device();
    DeviceDataContainer* data = device ? device->Data() : nullptr;
    if (data && !data->CreatureRecord().IsInitialized() && data->CreatureRecord().FamilyLineage() > 0)
        GoToScreen(Screens::Egg_Select);
    else if (data && data->CreatureRecord().IsInitialized())
        GoToScreen(GetHomeScreen());
    else
        GoToScreen(Screens::Start);
}

// Looks up the template and the panel before Clear, because after it the old screen cannot be
// brought back. The caller gets the new screen, already entered, or null.
AbstractScreen* ScreenManager::SwitchTo(Screens screen)
{
    const Lookup lookup = Find(screen);
    if (!lookup.screenTemplate && !lookup.hasField) {
        engine::Log::Error("[ScreenManager] Screens." + NameOf(screen) + " was null\r\n");
        return nullptr;
    }
    engine::ui::RectTransform* panel = _mainPanel.Get();
    if (!panel) {
        engine::Log::Error("[ScreenManager] No main panel on " + gameObject().Name() + "; Screens." + NameOf(screen) + " not opened");
        return nullptr;
    }

    // Must precede the copy: Clear destroys every child of the panel and would take the new screen
    // with it.
    Clear();
    engine::Log::Info("[ScreenManager] GoToScreen( " + NameOf(screen) + " )");
    PlayerInput::NoteScreenChange();

    AbstractScreen* copy = nullptr;
    if (lookup.screenTemplate) {
        engine::GameObject& object = engine::Instantiate(lookup.screenTemplate->gameObject(), &panel->transform(), false);
        copy = object.GetComponent<AbstractScreen>();
    } else {
        copy = &CreatePlaceholder(lookup.screen);
    }

    ::Device* device = Device();
    // On an inactive device the screen is left unfocused; SetActive(true) focuses it later.
    if (device && device->IsActive())
        copy->FocusScreen();
    _currentScreen = engine::Ref<AbstractScreen>(copy);
    // The requested id is kept, not the resolved one: after GoToScreen(Home) has opened Home_Egg,
    // CurrentScreenID still answers Home.
    _currentScreenID = screen;
    // Comes last so that Enter already finds this screen as the current one.
    copy->Enter();
    return copy;
}

AbstractScreen& ScreenManager::CreatePlaceholder(Screens screen)
{
    // insert reports true in `second` just for a new id, so opening the same placeholder again
    // adds no warning.
    if (placeholdersReported->insert(screen).second)
        engine::Log::Warning("[ScreenManager] Screens." + NameOf(screen) + " has no template yet; showing a placeholder screen");
    return PlaceholderScreen::Create(screen, _mainPanel->transform());
}

void ScreenManager::Clear()
{
    // Exit runs while the screen and its objects still exist; the children are destroyed
    // afterwards. From then until SwitchTo stores the new id, the current id is None.
    if (AbstractScreen* current = _currentScreen.Get())
        current->Exit();
    _currentScreen.Reset();
    _currentScreenID = Screens::None;
    if (engine::ui::RectTransform* panel = _mainPanel.Get())
        TransformExtensions::DestroyChildren(panel->transform(), true);
}

void ScreenManager::SetActive(bool active)
{
    if (ScreenRenderer* renderer = _screenRenderer.Get())
        renderer->SetActive(active);
    if (active)
        FocusCurrentScreen();
}

void ScreenManager::FocusCurrentScreen()
{
    if (AbstractScreen* current = _currentScreen.Get())
        current->FocusScreen();
}

// GameEndScreen is tested by itself because it belongs to no CreatureGame and so has no row.
// GameSelect is in neither place and answers false.
bool ScreenManager::IsGameScreen(Screens screen)
{
    if (screen == Screens::GameEndScreen)
        return true;
    for (const GameScreen& entry : GAME_SCREENS)
        if (entry.screen == screen)
            return true;
    return false;
}

void ScreenManager::SpawnHeart()
{
    if (CreatureHeartsPanel* hearts = _heartsPanel.Get())
        hearts->Spawn();
}

engine::GameObject* ScreenManager::CreateGameRoundEndPanel(engine::Transform& parent) const
{
    const ScreenReferences* references = _screenReferences.Get();
    const engine::GameObject* panelTemplate = references ? references->GameRoundEndSubscreen() : nullptr;
    if (!panelTemplate)
        return nullptr;
    return &engine::Instantiate(*panelTemplate, &parent, false);
}

// Needs the phone hidden where the phone variant needs it showing, so at one moment at most one of
// the two is true; while a text message runs, both are false. Being static, it does not tell one
// device from another.
bool ScreenManager::IsAndroidBackButtonDownForDevice()
{
    if (AudioQueries::Ask(AudioQueries::IsPhoneShowing) || AudioQueries::Ask(AudioQueries::IsTextMessageRunning))
        return false;
    return engine::input::Input::GetKeyDown(engine::input::KeyCode::Escape);
}

bool ScreenManager::IsAndroidBackButtonDownForPhone()
{
    if (!AudioQueries::Ask(AudioQueries::IsPhoneShowing) || AudioQueries::Ask(AudioQueries::IsTextMessageRunning))
        return false;
    return engine::input::Input::GetKeyDown(engine::input::KeyCode::Escape);
}

// The hearts panel may be left empty, since OnSetup then searches the children. The current
// screen, its id and the material are runtime state and are not visited.
void ScreenManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreenManager::Fields(visitor);
    visitor.Field("_mainPanel", _mainPanel);
    visitor.Field("_screenReferences", _screenReferences);
    visitor.Field("_screenRenderer", _screenRenderer);
    engine::VisitAsset(visitor, "_defaultScreenMaterial", _defaultScreenMaterial);
    visitor.Field("_heartsPanel", _heartsPanel);
}
