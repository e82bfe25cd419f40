#pragma once

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "tests/screens/ScreenSceneTest.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

// A main scene whose slot 0 holds a hatched creature, for the diner, care, bath and toilet screens:
// their authored templates open through the device's screen manager.
class CareSceneTest : public ScreenSceneTest {
protected:
    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        keys = &engine::input::ScriptedInputBackend::Install();
    }

    // Slot 0 gets a hatched creature of `species` with `pixels`, not due for idle love; saved.
    static void PrepareCreature(CreatureID species = CreatureID::Default, int pixels = 0)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(0);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        CreatureDataContainer creature(slot.creatureData);
        creature.Init(EggID::Plain);
        creature.Hatch(species);
        // Before the first trade-in every egg hatches into the default species.
        slot.creatureData.creatureID = species;
        slot.creatureData.currency = pixels;
        slot.creatureData.SetIdleLoveDate(DateTime::Now().AddDays(1));
        PlayerData::Save();
    }

    // Sets one care value of slot 0's creature now (before the scene starts); saved.
    static void SetStat(CreatureStat stat, double value)
    {
        Slot(0).creatureData.GetTimedValue(stat)->SetValue(value);
        PlayerData::Save();
    }

    // The scene after its first frame with the care screens' authored templates; slot 0 is focused.
    Device& StartScene()
    {
        nlohmann::json references = RecordedReferences();
        references["_foodScreen"] = "Devices/Screens/Food/FoodScreen";
        references["_careScreen"] = "Devices/Screens/Care/CareScreen";
        references["_hygieneScreen"] = "Devices/Screens/Hygiene/HygieneScreen";
        references["_poopScreen"] = "Devices/Screens/Toilet/PoopScreen";
        references["_mapScreen"] = "Devices/Screens/Map/MapScreen";
        manager = &MakeScreenScene(references);
        Frame();
        return *manager->GetDevice(0);
    }

    // Opens `screen` on slot 0 and runs its first frame; the shown copy as T, or null.
    template<typename T> T* Open(Screens screen)
    {
        Device& device = *manager->GetDevice(0);
        ScreensOf(device).GoToScreen(screen);
        Frame();
        Frame();
        return dynamic_cast<T*>(Shown(device));
    }

    Device& Device0() { return *manager->GetDevice(0); }
    CreatureDataContainer& Creature() { return Device0().Data()->CreatureRecord(); }
    CreatureManager& View() { return *Device0().CreatureDisplay(); }
    Screens ShownID() { return ScreensOf(Device0()).CurrentScreenID(); }

    // Frames until `done` holds, at most `seconds` of frames; false when it never held.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30)
    {
        for (float t = 0; t < seconds; t += FrameDelta) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    // The platform's back key, pressed and let go.
    void Back()
    {
        keys->KeyDown(engine::input::KeyCode::Escape);
        Frame();
        keys->KeyUp(engine::input::KeyCode::Escape);
        Frame();
    }

    int CountSounds(const std::string& key) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), key)); }

    // A species whose attitude to something is `preference` by `attitudeOf`, or none in the catalogue.
    static std::optional<CreatureID> SpeciesWith(
        const std::function<CreaturePreference(const CreatureProperties&)>& attitudeOf, CreaturePreference preference)
    {
        for (const CreatureProperties& species : CreatureDatabase::Instance()->Creatures())
            if (species.ID() != CreatureID::None && species.ID() != CreatureID::Unknown && attitudeOf(species) == preference)
                return species.ID();
        return std::nullopt;
    }

    static const CreatureProperties& SpeciesOf(CreatureID id) { return *CreatureDatabase::Instance()->GetCreature(id); }

    // The last word of the picture's resource path ("like" for ".../face_like"), "none" without one.
    static std::string SpriteWord(const engine::ui::Image* image)
    {
        const engine::Sprite* sprite = image ? image->sprite() : nullptr;
        if (!sprite)
            return "none";
        const std::string& path = sprite->resourcePath();
        return path.substr(path.find_last_of('_') + 1);
    }

    // The object named `path` ('/'-separated) under the shown screen, or null.
    engine::GameObject* Find(const std::string& path)
    {
        AbstractScreen* screen = Shown(Device0());
        if (!screen)
            return nullptr;
        engine::Transform* at = &screen->transform();
        size_t start = 0;
        while (at && start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            engine::Transform* next = nullptr;
            for (const auto& child : at->Children())
                if (child->Name() == name) {
                    next = &child->transform();
                    break;
                }
            at = next;
            start = end + 1;
        }
        return at ? &at->gameObject() : nullptr;
    }

    float AlphaOf(const std::string& path)
    {
        engine::GameObject* object = Find(path);
        engine::ui::CanvasGroup* group = object ? object->GetComponent<engine::ui::CanvasGroup>() : nullptr;
        return group ? group->alpha() : -1.f;
    }

    std::string TextOf(const std::string& path)
    {
        engine::GameObject* object = Find(path);
        engine::ui::Text* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? std::string(text->text()) : "<no text>";
    }

    DeviceManager* manager = nullptr;
    engine::input::ScriptedInputBackend* keys = nullptr;
};
