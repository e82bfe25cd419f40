/*
 * Loads the species catalogue through one shared loader, finds a species by id and counts the
 * available ones. Both queries walk the records in stored order, without an index.
 */
#include "data/catalogues/CreatureDatabase.h"

#include "data/catalogues/CatalogueLoader.h"

namespace {

CatalogueLoader<CreatureDatabase>& Loader()
{
    static CatalogueLoader<CreatureDatabase> loader(CreatureDatabase::RESOURCE_PATH, "CreatureDatabase");
    return loader;
}

} // namespace

CreatureDatabase* CreatureDatabase::Instance() { return Loader().Get(); }
bool CreatureDatabase::IsReady() { return Loader().IsReady(); }
void CreatureDatabase::Unload() { Loader().Unload(); }

const CreatureProperties* CreatureDatabase::GetCreature(CreatureID id) const
{
    for (const auto& creature : _creatures) {
        if (creature.ID() == id)
            return &creature;
    }
    // Reached only after the whole list was searched, and on each failed lookup, not just the
    // first.
    engine::Log::Warning("[CreatureDatabase] Creature '" + EnumName(id) + "' was not found");
    return nullptr;
}

int CreatureDatabase::AvailableCount() const
{
    int count = 0;
    for (const auto& creature : _creatures) {
        // None and Unknown are not species, so a record with either id is left out even when
        // marked available.
        if (creature.ID() != CreatureID::None && creature.ID() != CreatureID::Unknown && creature.IsAvailableInGame())
            ++count;
    }
    return count;
}
