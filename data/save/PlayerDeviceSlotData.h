#pragma once

#include "data/save/PlayerCreatureData.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One device slot of the save (PlayerCurrentDevicesData::DeviceData): its creature or egg, the soap
// bubbles on the device body and its device skin ("" or "none" in any case: no device).
class PlayerDeviceSlotData {
public:
    class BubblesData {
    public:
        class Bubble {
        public:
            Bubble() = default;
            Bubble(glm::vec2 position, float size)
                : _position(position)
                , _size(size)
            {
            }
            glm::vec2 Position() const { return _position; }
            float Size() const { return _size; }

            template<typename Visitor> void Fields(Visitor& visitor)
            {
                visitor.Field("_position", _position);
                visitor.Field("_size", _size);
            }

        private:
            glm::vec2 _position { 0, 0 };
            float _size = 0;
        };

        // Replaces the saved bubbles (the caller writes the save).
        void SetData(std::span<const Bubble> bubbles);
        std::vector<Bubble> GetData() const { return _bubbles; }

        template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_bubbles", _bubbles); }

    private:
        std::vector<Bubble> _bubbles;
    };

    int DeviceIndex() const { return _deviceIndex; }
    void SetDeviceIndex(int index) { _deviceIndex = index; }
    void Setup(int index) { _deviceIndex = index; }

    // Until an egg is chosen this is a record with isInitialized false, whose other values are unused.
    PlayerCreatureData creatureData;
    BubblesData bubbleData;
    std::string deviceSkinID;

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("creatureData", creatureData);
        visitor.Field("bubbleData", bubbleData);
        visitor.Field("deviceSkinID", deviceSkinID);
    }

private:
    // Not saved: the slot's position in the slot list, set after reading.
    int _deviceIndex = 0;
};
