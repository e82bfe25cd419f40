/*
 * Serves egg records from one vector by linear scan, with a single function-local loader behind
 * the static calls. Pointers from GetEgg point into that vector, so they hold only as long as the
 * loaded database does.
 */
#include "data/catalogues/EggDatabase.h"

#include "data/catalogues/CatalogueLoader.h"

namespace {

CatalogueLoader<EggDatabase>& Loader()
{
    // Shared by the three static methods, so Unload acts on the same loader that Get uses.
    static CatalogueLoader<EggDatabase> loader(EggDatabase::RESOURCE_PATH, "EggDatabase");
    return loader;
}

} // namespace

EggDatabase* EggDatabase::Instance() { return Loader().Get(); }
bool EggDatabase::IsReady() { return Loader().IsReady(); }
void EggDatabase::Unload() { Loader().Unload(); }

int EggDatabase::AvailableCount() const
{
    int count = 0;
    for (const auto& egg : _eggs) {
        if (egg.ID() != EggID::None && egg.ID() != EggID::Unknown && egg.IsAvailableInGame())
            ++count;
    }
    return count;
}

const EggProperties* EggDatabase::GetEgg(EggID id) const
{
    for (const auto& egg : _eggs) {
        if (egg.ID() == id)
            return &egg;
    }
    engine::Log::Warning("[EggDatabase] Egg '" + EnumName(id) + "' was not found");
    return nullptr;
}
