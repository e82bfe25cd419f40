#pragma once

#include "data/vocabulary/CreatureGame.h"
#include "data/vocabulary/CreatureGameType.h"
#include "data/vocabulary/MapNodeID.h"
#include "pet/Forward.h"
#include "pet/device/AbstractScreenManager.h"
#include "screens/Forward.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <glm/glm.hpp>

#include <memory>

// The per-device screen switcher, one of the device's elements: it shows exactly one screen at a time
// (a fresh copy of the screen's template under the main panel; leaving a screen destroys its copy at
// the end of that frame), opens the first screen on its first frame, resolves the home screen from
// the creature's state, refuses the ids that need a typed entry, and owns the device's screen
// material. Screens change screen only through here.
class ScreenManager : public AbstractScreenManager {
public:
    ScreenManager();
    ~ScreenManager() override;

    // The screen manager of a device, or null.
    static ScreenManager* Of(const ::Device* device);

    // Opens a screen by id. GameEndScreen, GameSelect and Map need their typed entries below: they are
    // refused with an error and nothing changes. Ids the screen table does not know, and None, are
    // refused likewise; an id whose template is not authored yet opens the placeholder screen.
    void GoToScreen(Screens screen) override;
    void GoToMap(MapNodeID startNode);
    void GoToGameSelect(CreatureGameType gameType);
    void GoToGameEndScreen(const GameResults& gameResult);
    // Opens the minigame's screen; a game without a screen opens the invaders game after an error.
    void GoToGame(CreatureGame gameID);
    // Runs on the manager's first frame: egg selection for a traded-in family waiting for its next
    // egg, the home screen for a creature, else the start screen.
    void GoToFirstScreen();

    static Screens GetGameScreenID(CreatureGame gameID);
    // A minigame's screen (one the game table names) or the game end screen.
    static bool IsGameScreen(Screens screen);
    // The home variant for the creature's state (after updating its care values); egg selection, with
    // a warning, while the slot has no creature.
    Screens GetHomeScreen();
    // The template of a screen id (Home resolved by the home rule), or null: None and ids without a
    // template field are logged.
    AbstractScreen* GetScreen(Screens screen);

    // Leaves the current screen (OnScreenExit) and destroys every child of the main panel.
    void Clear() override;
    // Switches the screen camera on or off; switching on focuses the current screen.
    void SetActive(bool active) override;
    void FocusCurrentScreen();
    Screens CurrentScreenID() const override { return _currentScreenID; }
    // A minigame or the game end screen is showing.
    bool IsGame() const override { return IsGameScreen(_currentScreenID); }
    engine::ui::RectTransform* MainPanel() const;

    // Copies the skin's two screen colours into the material.
    void OnDeviceViewSetup(DeviceViewManager& viewManager) override;
    engine::Material* Material() const override { return _material.get(); }
    // The device's current screen colours (the defaults without a device or a model).
    glm::vec4 PixelColor() const;
    glm::vec4 BackgroundColor() const;

    // One heart rises on the device's screen.
    void SpawnHeart();
    // A copy of the minigames' round-end panel under `parent`, keeping its local layout; null without
    // a template.
    engine::GameObject* CreateGameRoundEndPanel(engine::Transform& parent) const;
    // The Escape key went down this frame, and neither the phone shows nor a dialogue runs.
    static bool IsAndroidBackButtonDownForDevice();
    // The Escape key went down this frame while the phone shows and no dialogue runs.
    static bool IsAndroidBackButtonDownForPhone();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    // The material from the authored one, the render path, the pooper's mask, and the hearts panel
    // among the screen's children when none is authored.
    void OnSetup() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    struct Lookup {
        // What the template was looked up for (Home resolved).
        Screens screen = Screens::None;
        AbstractScreen* screenTemplate = nullptr;
        // The screen table has a template field for the id (filled or not).
        bool hasField = false;
    };

    // The switch: leaves the current screen and opens `screen`; null, and nothing changes, when the
    // table has no template for it.
    AbstractScreen* SwitchTo(Screens screen);
    Lookup Find(Screens screen);
    // A plain screen for an id whose template is not authored yet, logged once per id in a run.
    AbstractScreen& CreatePlaceholder(Screens screen);
    void ApplyPooper();

    engine::Ref<engine::ui::RectTransform> _mainPanel;
    engine::Ref<ScreenReferences> _screenReferences;
    engine::Ref<ScreenRenderer> _screenRenderer;
    engine::Ref<engine::Material> _defaultScreenMaterial;
    engine::Ref<CreatureHeartsPanel> _heartsPanel;
    Screens _currentScreenID = Screens::None;
    engine::Ref<AbstractScreen> _currentScreen;
    std::unique_ptr<engine::Material> _material;
    bool _followsPooper = false;
};
