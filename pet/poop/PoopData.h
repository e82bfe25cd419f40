#pragma once

#include "engine/render/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Each device's poop mask in the preferences store, under "zofzof_poopdata_" and the slot index: the
// compact JSON {"rBytes":[...]} of the mask's 1024 red values, 255 clean and 0 full poop, row after
// row from the bottom row up, left to right within a row.
class PoopData {
public:
    static constexpr const char* PREFS_KEY_PREFIX = "zofzof_poopdata_";
    // The stored format fixes the mask at 32 x 32.
    static constexpr int MASK_SIZE = 32;
    static constexpr int BYTE_COUNT = MASK_SIZE * MASK_SIZE;
    // Reset clears the keys of the slot indices below this.
    static constexpr int RESET_INDEX_COUNT = 100;

    // The stored record.
    std::vector<int> rBytes;

    template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("rBytes", rBytes); }

    static std::string GetPrefsKey(int index);
    // Writes the red channel of a 32 x 32 mask under the slot's key and flushes the store; a mask of
    // another size is refused with an error.
    static void SavePoopTexture(int index, const engine::Texture2D& mask);
    // The stored mask as a 32 x 32 texture of (red, 255, 255, 255), or null when the key is absent or
    // its value is not JSON or does not hold 1024 numbers. Values outside 0..255 are clamped.
    static std::unique_ptr<engine::Texture2D> LoadPoopTexture(int index);
    // Deletes the keys of every slot index that has one and flushes the store.
    static void Reset();
};
