#pragma once

#include "data/Forward.h"
#include "data/save/DateTime.h"
#include "data/vocabulary/CreatureCauseOfDeath.h"
#include "data/vocabulary/CreatureID.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One entry per finished creature (traded in or failed), oldest first, for the phone's history app.
class PlayerCreatureHistoryData {
public:
    enum class HistoryState : std::int32_t { TradedIn = 0, Failed = 1 };

    class CreatureHistory {
    public:
        std::int32_t Index() const { return _index; }
        HistoryState State() const { return _state; }
        CreatureID CreatureId() const { return _creatureID; }
        std::int32_t Experience() const { return _experience; }
        std::int32_t Currency() const { return _currency; }
        std::int32_t FamilyLineageLength() const { return _familyLineageLength; }
        CreatureCauseOfDeath FailCause() const { return _failCause; }
        DateTime DateHatched() const { return DateTime::FromBinary(_dateHatched); }
        DateTime DateEnded() const { return DateTime::FromBinary(_dateEnded); }
        // The time from hatching to the end.
        TimeSpan Age() const { return DateEnded() - DateHatched(); }
        // The photo's file name in the data folder as saved (older saves hold a whole path). Open the
        // photo only through PhotoFile().
        const std::string& PhotoPath() const { return _photoPath; }
        // The "history_*.png" name the saved path ends in, or empty. Only the name counts: the data
        // folder may have moved since the photo was taken.
        std::string PhotoName() const;
        // That name in the current data folder; a link out of the folder is never opened.
        std::optional<std::filesystem::path> PhotoFile() const;
        bool IsFavourite() const { return _isFavourite; }
        // Does not write the save; the caller does.
        void SetFavourite(bool favourite) { _isFavourite = favourite; }

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("_index", _index);
            visitor.Field("_creatureID", _creatureID);
            visitor.Field("_experience", _experience);
            visitor.Field("_currency", _currency);
            visitor.Field("_familyLineageLength", _familyLineageLength);
            visitor.Field("_dateHatched", _dateHatched);
            visitor.Field("_dateEnded", _dateEnded);
            visitor.Field("_failCause", _failCause);
            visitor.Field("_state", _state);
            visitor.Field("_photoPath", _photoPath);
            visitor.Field("_isFavourite", _isFavourite);
        }

    private:
        friend class PlayerCreatureHistoryData;

        std::int32_t _index = 0;
        CreatureID _creatureID = CreatureID::None;
        std::int32_t _experience = 0;
        std::int32_t _currency = 0;
        std::int32_t _familyLineageLength = 0;
        std::int64_t _dateHatched = 0;
        std::int64_t _dateEnded = 0;
        CreatureCauseOfDeath _failCause = CreatureCauseOfDeath::Neglect;
        HistoryState _state = HistoryState::TradedIn;
        std::string _photoPath;
        bool _isFavourite = false;
    };

    int Count() const { return static_cast<int>(_creatures.size()); }
    // Null outside 0..Count()-1.
    CreatureHistory* GetAtIndex(int index);
    // Adds an entry for a hatched, initialised creature of a real species; anything else is ignored.
    // The entry keeps only the photo's file name.
    void Register(const PlayerCreatureData& creature, HistoryState state, const std::string& photoPath);
    // Removes the entry when it is in the list; its photo is the caller's to delete (the history row
    // does), or the next start's clean-up removes it.
    void Delete(const CreatureHistory* entry);
    std::int32_t TotalCount() const { return _totalCount; }

    void Validate();

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_creatures", _creatures);
        visitor.Field("_totalCount", _totalCount);
    }

private:
    std::vector<CreatureHistory> _creatures;
    std::int32_t _totalCount = 0;
};

constexpr auto EnumEntries(PlayerCreatureHistoryData::HistoryState)
{
    using enum PlayerCreatureHistoryData::HistoryState;
    return std::to_array<EnumEntry<PlayerCreatureHistoryData::HistoryState>>({ { TradedIn, "TradedIn" }, { Failed, "Failed" } });
}
