#pragma once

#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/input/ScriptedInputBackend.h"
#include "screens/map/AbstractMapScreenNode.h"
#include "screens/map/MapScreen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// The main scene's devices with the authored screens, a hatched creature in slots 0 and 1, and the
// buttons and back key driven by scripted keys.
class PlaceSceneTest : public ScreenSceneTest {
protected:
    using Key = engine::input::KeyCode;

    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        UnlockSlots(2);
        for (int i = 0; i < 2; ++i) {
            HatchDefault(i);
            Slot(i).creatureData.SetIdleLoveDate(DateTime::Now().AddDays(1));
        }
        PlayerData::Save();
        *DeviceServices::PlayMessage = [this](TextMessageID id) {
            messages.push_back(id);
            return true;
        };
        manager = &MakeScreenScene();
        Frame();
        keys = &engine::input::ScriptedInputBackend::Install();
    }

    void TearDown() override
    {
        *DeviceServices::PlayMessage = nullptr;
        ScreenSceneTest::TearDown();
    }

    Device& DeviceAt(int index) { return *manager->GetDevice(index); }
    CreatureDataContainer& CreatureOf(int index) { return DeviceAt(index).Data()->CreatureRecord(); }
    // The slot's creature as the store holds it now.
    PlayerCreatureData SavedCreature(int index = 0) { return Saved().CurrentDevicesData().GetSlot(index).creatureData; }

    void Press(Key key)
    {
        keys->KeyDown(key);
        Frame();
        keys->KeyUp(key);
        Frame();
    }

    // Frames until `done` holds, at most `seconds` of them; calls `each` after every frame.
    bool RunUntil(const std::function<bool()>& done, float seconds = 30, const std::function<void()>& each = {})
    {
        for (int i = 0; i < static_cast<int>(seconds / FrameDelta); ++i) {
            if (done())
                return true;
            Frame();
            if (each)
                each();
        }
        return done();
    }

    // The map the device shows now, or null.
    MapScreen* MapOf(int index) { return dynamic_cast<MapScreen*>(Shown(DeviceAt(index))); }
    // The node the device's map stands at; None without a map.
    MapNodeID MapNodeOf(int index)
    {
        MapScreen* map = MapOf(index);
        AbstractMapScreenNode* node = map ? map->CurrentNode() : nullptr;
        return node ? node->ID() : MapNodeID::None;
    }

    int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    DeviceManager* manager = nullptr;
    engine::input::ScriptedInputBackend* keys = nullptr;
    std::vector<TextMessageID> messages;
};
