#pragma once

#include "data/vocabulary/CreatureCareAction.h"
#include "data/vocabulary/CreatureFood.h"
#include "data/vocabulary/CreatureGame.h"
#include "data/vocabulary/CreatureID.h"

#include <cstdint>
#include <vector>

// Per species: how often it was hatched and traded in, and the games, foods and care actions it has
// met (each kept once, in the order first met).
class PlayerCreatureProgressData {
public:
    struct Creature {
        CreatureID id = CreatureID::Default;
        std::int32_t hatchCount = 0;
        std::int32_t tradedInCount = 0;
        std::vector<CreatureGame> gamesPlayed;
        std::vector<CreatureFood> foodEaten;
        std::vector<CreatureCareAction> careActions;

        Creature() = default;
        explicit Creature(CreatureID species)
            : id(species)
        {
        }

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("id", id);
            visitor.Field("hatchCount", hatchCount);
            visitor.Field("tradedInCount", tradedInCount);
            visitor.Field("gamesPlayed", gamesPlayed);
            visitor.Field("foodEaten", foodEaten);
            visitor.Field("careActions", careActions);
        }
    };

    // One entry per species id (not None or Unknown), in the enumeration's listing order.
    PlayerCreatureProgressData();

    // The species' entry, created when missing; null for None and Unknown.
    Creature* GetCreature(CreatureID id);

    CreatureID PreviouslyHatchedCreature() const { return _previouslyHatchedCreature; }
    CreatureID PreviouslyTradedInCreature() const { return _previouslyTradedInCreature; }
    bool HasCreatureBeenHatched(CreatureID id) { return GetCreatureHatchCount(id) > 0; }
    std::int32_t GetCreatureHatchCount(CreatureID id);
    bool HasCreatureBeenTradedIn(CreatureID id) { return GetCreatureTradedInCount(id) > 0; }
    std::int32_t GetCreatureTradedInCount(CreatureID id);
    std::int32_t GetTotalHatchCount() const;
    std::int32_t GetTotalTradeInCount() const;

    // Remember the species, count it and its goals (the goal counts write the save).
    void RecordCreatureHatched(CreatureID id);
    void RecordCreatureTradedIn(CreatureID id);

    void RecordCreatureGamePlayed(CreatureID id, CreatureGame game);
    bool HasCreaturePlayedGame(CreatureID id, CreatureGame game);
    void RecordCreatureFoodEaten(CreatureID id, CreatureFood food);
    bool HasCreatureEatenFood(CreatureID id, CreatureFood food);
    void RecordCreatureCareAction(CreatureID id, CreatureCareAction action);
    bool HasCreatureCareActionBeenGiven(CreatureID id, CreatureCareAction action);

    void Validate();
    const std::vector<Creature>& Creatures() const { return _creatures; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_previouslyHatchedCreature", _previouslyHatchedCreature);
        visitor.Field("_previouslyTradedInCreature", _previouslyTradedInCreature);
        visitor.Field("_creatures", _creatures);
    }

private:
    CreatureID _previouslyHatchedCreature = CreatureID::None;
    CreatureID _previouslyTradedInCreature = CreatureID::None;
    std::vector<Creature> _creatures;
};
