#pragma once

#include "data/catalogues/DeviceDatabase.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Image.h"
#include "screens/minigames/AbstractGameScreen.h"
#include "screens/minigames/GameRoundEndScreenPanel.h"
#include "tests/screens/ScreenSceneTest.h"

#include <functional>
#include <string>
#include <vector>

// A main scene whose slot 0 holds a hatched creature at home, for the minigames and the screens
// around them: the game templates named in `references` open through the device's screen manager.
class GameSceneTest : public ScreenSceneTest {
protected:
    // Slot 0 gets a hatched creature of `species`, not due for idle love; saved before the scene.
    static void PrepareCreature(CreatureID species = CreatureID::Default)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(0);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        CreatureDataContainer creature(slot.creatureData);
        creature.Init(EggID::Plain);
        creature.Hatch(species);
        slot.creatureData.SetIdleLoveDate(DateTime::Now().AddDays(1));
        PlayerData::Save();
    }

    // A fresh engine for the next case of a table; the run, its save and its services stay. The input
    // component goes with the old engine, so a new one reads the buttons.
    void RestartScene()
    {
        RestartRuntime();
        engine::GameObject::Create("Input").AddComponent<PlayerInput>();
    }

    // The scene after its first frame, slot 0 focused and showing its home screen.
    Device& StartGameScene(const nlohmann::json& references)
    {
        nlohmann::json all = RecordedReferences();
        for (const auto& [field, path] : references.items())
            all[field] = path;
        manager = &MakeScreenScene(all);
        Frame();
        return *manager->GetDevice(0);
    }

    // Frames until `done` holds, at most `limit`; false when it never held.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    // One frame with the back key down, one with it up.
    void PressBack()
    {
        auto& keys = engine::input::ScriptedInputBackend::Install();
        keys.KeyDown(engine::input::KeyCode::Escape);
        Frame();
        keys.KeyUp(engine::input::KeyCode::Escape);
        Frame();
    }

    // The sprite names of a row of images, as "full empty lost" from the picture names' last word.
    static std::string SlotsOf(const std::vector<engine::ui::Image*>& images)
    {
        std::string shown;
        for (const engine::ui::Image* image : images) {
            const engine::Sprite* sprite = image ? image->sprite() : nullptr;
            std::string name = sprite ? sprite->resourcePath() : "none";
            name = name.substr(name.find_last_of('_') + 1);
            shown += (shown.empty() ? "" : " ") + name;
        }
        return shown;
    }

    // The images of the objects "<prefix>1", "<prefix>2"... below `root`, as far as they go.
    static std::vector<engine::ui::Image*> ImagesNamed(const engine::GameObject& root, const std::string& prefix)
    {
        std::vector<engine::ui::Image*> images;
        for (int i = 1;; ++i) {
            const engine::GameObject* slot = FindNamed(root, prefix + std::to_string(i));
            if (!slot)
                return images;
            images.push_back(slot->GetComponent<engine::ui::Image>());
        }
    }

    // The first object below `root` with this name, or null.
    static engine::GameObject* FindNamed(const engine::GameObject& root, const std::string& name)
    {
        for (const auto& child : root.transform().Children()) {
            if (child->Name() == name)
                return child.get();
            if (engine::GameObject* below = FindNamed(*child, name))
                return below;
        }
        return nullptr;
    }

    // The sounds played since the list was last cleared, without the buttons' own clicks.
    std::vector<std::string> ScreenSounds() const
    {
        std::vector<std::string> played;
        for (const std::string& sound : sounds)
            if (!sound.starts_with("hud_button_"))
                played.push_back(sound);
        return played;
    }

    int CountSounds(const std::string& key) const
    {
        int count = 0;
        for (const std::string& sound : sounds)
            if (sound == key)
                ++count;
        return count;
    }

    DeviceManager* manager = nullptr;
};
