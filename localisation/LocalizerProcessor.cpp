/*
 * Runs the handlers that derived processors register by component type. Start has to come first:
 * it stores the owner, and until then Execute, Destroy and the setters' immediate runs do nothing.
 * Each stage passes its own handler map to RunMethods, which walks the owner's cached components.
 */
#include "localisation/LocalizerProcessor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <typeinfo>

namespace Brackle::Localisation {

void LocalizerProcessor::SetEnabled(bool enabled)
{
    _enabled = enabled;
    // Disabling comes through here too, but Execute stops at its _enabled check, so content
    // already applied stays.
    ExecuteIfStarted();
}

void LocalizerProcessor::SetKey(std::string key)
{
    _key = std::move(key);
    _keySetByCode = static_cast<bool>(_localizer);
    ExecuteIfStarted();
}

void LocalizerProcessor::Start(Localizer& localizer)
{
    _localizer = engine::Ref<Localizer>(localizer);
    RunMethods(_initMethods);
}

void LocalizerProcessor::Execute()
{
    Localizer* owner = _localizer.Get();
    if (!_enabled || !owner)
        return;
    // No key is no fault: the code sets it once it knows what to show.
    if (ShowKeyField() && !_key.empty() && !Localizer::DoesTermExist(_key))
        engine::Log::Error("[Localizer] Term does not exist! ( " + _key + " )", &owner->gameObject());
    if (_processorMethods.empty()) {
        engine::Log::Error(
            "[Localizer] Processor '" + std::string(Name()) + "' has no assigned component processor methods", &owner->gameObject());
        return;
    }
    // Reached even with an unknown key, which is only logged above; GetResource then keeps the
    // current asset.
    RunMethods(_processorMethods);
}

void LocalizerProcessor::Destroy() { RunMethods(_onDestroyMethods); }

void LocalizerProcessor::ExecuteIfStarted()
{
    if (_localizer)
        Execute();
}

void LocalizerProcessor::RunMethods(const MethodMap& methods)
{
    Localizer* owner = _localizer.Get();
    if (!owner || methods.empty())
        return;
    for (const auto& cached : owner->ComponentsCache()) {
        // A cached reference can outlive its component, so components gone or about to be
        // destroyed are passed over.
        engine::Component* component = cached.Get();
        if (!component || component->IsDestroyRequested())
            continue;
        // The exact type only: a component derived from a handled type is not this processor's.
        auto method = methods.find(typeid(*component));
        if (method != methods.end())
            method->second(*owner, *component);
    }
}

void LocalizerProcessor::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_enabled", _enabled);
    visitor.Field("_key", _key);
}

} // namespace Brackle::Localisation
