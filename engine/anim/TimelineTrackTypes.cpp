/*
 * Keeps one process-wide table from track type names to the functions that create their behaviour
 * and mixer; Register fills it and Find looks names up.
 */
#include "engine/anim/TimelineTrackTypes.h"

#include "engine/anim/TimelineBehaviour.h"
#include "engine/anim/TimelineMixer.h"

#include <map>
#include <string>

namespace engine {

namespace {

std::map<std::string, TimelineTrackTypes::Factories, std::less<>>& Types()
{
    static std::map<std::string, TimelineTrackTypes::Factories, std::less<>> types;
    return types;
}

} // namespace

void TimelineTrackTypes::Register(std::string_view type, Factories factories)
{
    // A repeated name overwrites the factories in place, so pointers from Find stay valid.
    Types().insert_or_assign(std::string(type), std::move(factories));
}

const TimelineTrackTypes::Factories* TimelineTrackTypes::Find(std::string_view type)
{
    auto& types = Types();
    auto found = types.find(type);
    return found == types.end() ? nullptr : &found->second;
}

} // namespace engine
