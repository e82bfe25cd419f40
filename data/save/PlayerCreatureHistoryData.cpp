/*
 * Keeps the list of finished creatures and turns a saved photo path back into a file in the
 * current data folder. Register appends a snapshot of a creature, numbered from a running total
 * that Delete leaves alone, so a freed number is not handed out again. PhotoFile takes its name
 * from PhotoName and then checks where that path really leads. Validate lifts the running total
 * above the saved entries.
 */
#include "data/save/PlayerCreatureHistoryData.h"

#include "data/save/PlayerCreatureData.h"
#include "data/save/SaturatingAdd.h"
#include "engine/platform/Platform.h"
#include "foundation/JsonSerialize.h"

#include <algorithm>

std::string PlayerCreatureHistoryData::CreatureHistory::PhotoName() const
{
    std::string name = std::filesystem::path(_photoPath).filename().string();
    // Twelve is the length of "history_" plus ".png", so at least one character must stand between
    // them: "history_.png" gives empty, "history_1.png" passes.
    if (name.size() <= 12 || name.rfind("history_", 0) != 0 || !name.ends_with(".png"))
        return {};
    return name;
}

// A result does not prove that the photo exists, since weakly_canonical also accepts a missing
// file.
std::optional<std::filesystem::path> PlayerCreatureHistoryData::CreatureHistory::PhotoFile() const
{
    const std::string name = PhotoName();
    if (name.empty())
        return std::nullopt;
    std::error_code error;
    // The folder is resolved first because the photo's resolved parent is compared with it; a
    // relative or linked folder could otherwise never match.
    std::filesystem::path folder = std::filesystem::weakly_canonical(engine::Platform::DataFolder(), error);
    if (error)
        return std::nullopt;
    // Resolving links keeps a photo in the folder from leading out of it.
    std::filesystem::path file = std::filesystem::weakly_canonical(folder / name, error);
    if (error || file.parent_path() != folder || file.filename() != name)
        return std::nullopt;
    return file;
}

PlayerCreatureHistoryData::CreatureHistory* PlayerCreatureHistoryData::GetAtIndex(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &_creatures[static_cast<std::size_t>(index)];
}

void PlayerCreatureHistoryData::Register(const PlayerCreatureData& creature, HistoryState state, const std::string& photoPath)
{
    if (creature.creatureID == CreatureID::None || creature.creatureID == CreatureID::Unknown || !creature.isInitialized
        || !creature.isHatched)
        return;
    CreatureHistory entry;
    // Taken from the total, not the list size: with entries 0, 1 and 2 registered and 1 deleted,
    // the next is 3.
    entry._index = _totalCount;
    entry._state = state;
    entry._creatureID = creature.creatureID;
    entry._experience = creature.experience;
    entry._currency = creature.currency;
    entry._familyLineageLength = creature.familyLineageLength;
    entry._dateHatched = creature.HatchDate().ToBinary();
    if (state == HistoryState::Failed) {
        entry._dateEnded = creature.FailDate().ToBinary();
        entry._failCause = creature.failCause;
    } else {
        entry._dateEnded = DateTime::Now().ToBinary();
        // A trade-in has no cause of death; -1 stands for that.
        entry._failCause = static_cast<CreatureCauseOfDeath>(-1);
    }
    // The name alone: a whole path would go stale when the data folder moves or was given relative.
    entry._photoPath = std::filesystem::path(photoPath).filename().string();
    entry._isFavourite = false;
    _totalCount = SaturatingAdd(_totalCount, 1);
    _creatures.push_back(std::move(entry));
}

void PlayerCreatureHistoryData::Delete(const CreatureHistory* entry)
{
    // Matches by address, so an equal copy is not found and null removes nothing. Erasing shifts
    // the later entries, so pointers from GetAtIndex must be fetched again.
    auto found = std::find_if(_creatures.begin(), _creatures.end(), [entry](const CreatureHistory& item) { return &item == entry; });
    if (found != _creatures.end())
        _creatures.erase(found);
}

void PlayerCreatureHistoryData::Validate()
{
    // Indices must stay unique: the next entry numbers from above every saved one.
    std::int32_t counted = _totalCount;
    // A saved total of 2 beside an entry numbered 4 becomes 5.
    for (const auto& entry : _creatures)
        _totalCount = std::max(_totalCount, SaturatingAdd(entry._index, 1));
    _totalCount = std::max(_totalCount, 0);
    if (_totalCount != counted)
        JsonSerialize::NoteRepair("[PlayerCreatureHistoryData] Repaired the entry count " + std::to_string(counted));
}
