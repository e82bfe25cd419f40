/*
 * Keeps one shared map from behaviour name to factory, which Register fills and Create reads.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include "engine/anim/StateMachineBehaviour.h"

#include <map>
#include <string>

namespace engine {

namespace {

std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories()
{
    // Built on first use, so registrations made during static initialisation find it ready.
    static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}

} // namespace

void StateBehaviourRegistry::Register(std::string_view name, Factory factory)
{
    // A repeated name replaces the earlier factory.
    Factories().insert_or_assign(std::string(name), std::move(factory));
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view name)
{
    auto& factories = Factories();
    auto found = factories.find(name);
    return found == factories.end() ? nullptr : found->second();
}

} // namespace engine
