#pragma once

#include "data/vocabulary/EggID.h"

#include <array>
#include <cstdint>
#include <vector>

// The eggs the player has found, how often each hatched and how many of its hints are unlocked.
class PlayerEggData {
public:
    struct Egg {
        EggID id = EggID::Plain;
        bool isUnlocked = false;
        std::int32_t hatchCount = 0;
        std::int32_t hintIndex = 0;

        Egg() = default;
        explicit Egg(EggID eggID, bool unlocked = false)
            : id(eggID)
            , isUnlocked(unlocked)
        {
        }
        void Unlock() { isUnlocked = true; }
        void IncreaseHatchCount();
        void UnlockNextHint();

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("id", id);
            visitor.Field("isUnlocked", isUnlocked);
            visitor.Field("hatchCount", hatchCount);
            visitor.Field("hintIndex", hintIndex);
        }
    };

    // The eggs a new player has found.
    static constexpr std::array<EggID, 1> DEFAULT_EGGS { EggID::Plain };

    // One entry per egg id but None, in the enumeration's listing order, the default eggs unlocked.
    PlayerEggData();

    EggID PreviouslyHatchedEgg() const { return previouslyHatchedEgg; }
    void SetPreviouslyHatchedEgg(EggID id) { previouslyHatchedEgg = id; }

    // The entry of an egg, created when missing; null for None.
    Egg* GetEgg(EggID id);
    bool IsEggUnlocked(EggID id);
    std::int32_t GetEggHatchCount(EggID id);
    // Whether hint hintIndex is unlocked (hints unlock in order, 0 first).
    bool IsEggHintUnlocked(EggID id, std::int32_t hintIndex);
    // The first unlock is reported and counts the goal Eggs_Found_Total (which writes the save).
    void UnlockEgg(EggID id);
    void RegisterEggHatched(EggID id);
    void UnlockNextHint(EggID id);

    void Validate();
    const std::vector<Egg>& Eggs() const { return eggs; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("previouslyHatchedEgg", previouslyHatchedEgg);
        visitor.Field("eggs", eggs);
    }

private:
    EggID previouslyHatchedEgg = EggID::Plain;
    std::vector<Egg> eggs;
};
