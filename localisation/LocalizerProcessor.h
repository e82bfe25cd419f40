#pragma once

#include "localisation/Localizer.h"

#include "engine/core/Forward.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Brackle::Localisation {

// One kind of content a Localizer applies: a term key and handlers for the component types it
// serves. Handlers are keyed by a component's exact type, so a type derived from a handled one is
// left alone.
class LocalizerProcessor {
public:
    using ProcessorDelegate = std::function<void(Localizer&, engine::Component&)>;
    using MethodMap = std::unordered_map<std::type_index, ProcessorDelegate>;

    virtual ~LocalizerProcessor() = default;

    bool Enabled() const { return _enabled; }
    // Stores the flag and executes at once (once the owner has started the processor).
    void SetEnabled(bool enabled);
    const std::string& Key() const { return _key; }
    // Stores the key and executes at once (once the owner has started the processor).
    void SetKey(std::string key);
    // Whether the key was set once the processor had started: by code, not authored.
    bool IsKeySetByCode() const { return _keySetByCode; }

    // Whether the processor uses its key (a key the table lacks is logged when it executes).
    virtual bool ShowKeyField() const { return true; }
    virtual Localizer::ProcessorType ProcessorType() const = 0;

    // Takes the owner and runs the init handlers on its cached components.
    void Start(Localizer& localizer);
    // Checks the key, then hands every cached component of a handled exact type to its handler.
    void Execute();
    // Runs the destroy handlers on the owner's cached components.
    void Destroy();

    const MethodMap& InitMethods() const { return _initMethods; }
    const MethodMap& ProcessorMethods() const { return _processorMethods; }
    const MethodMap& DestroyMethods() const { return _onDestroyMethods; }

    // The owner, once started.
    Localizer* Owner() const { return _localizer.Get(); }

    virtual void Fields(engine::FieldVisitor& visitor);

protected:
    LocalizerProcessor() = default;
    LocalizerProcessor(const LocalizerProcessor&) = delete;
    LocalizerProcessor& operator=(const LocalizerProcessor&) = delete;

    // The class name, for the log.
    virtual std::string_view Name() const = 0;

    template<typename T, typename Handler> void AddInitMethod(Handler handler)
    {
        _initMethods[typeid(T)] = [handler](Localizer& owner, engine::Component& component) { handler(owner, static_cast<T&>(component)); };
    }
    template<typename T, typename Handler> void AddProcessorMethod(Handler handler)
    {
        _processorMethods[typeid(T)]
            = [handler](Localizer& owner, engine::Component& component) { handler(owner, static_cast<T&>(component)); };
    }

    // A handler for a type that is not a component class (it never matches an object's component).
    void AddProcessorMethod(std::type_index type, ProcessorDelegate handler) { _processorMethods[type] = std::move(handler); }

    // The asset the key names in the current language, loaded by `load` (a path to an Asset*, null
    // when it does not load). A key no term has keeps `current`; a term without a usable value in the
    // language (none, a path outside the packaged resources, a resource that does not load) gives the
    // authored asset, or `current` when none is known.
    template<typename Asset, typename Load> Asset* GetResource(Asset* current, Asset* authored, Load&& load) const
    {
        if (!Localizer::DoesTermExist(_key))
            return current;
        if (auto path = Localizer::GetResourcePath(_key)) {
            if (Asset* found = load(*path))
                return found;
        }
        return authored ? authored : current;
    }
    // The same for assets named by their resource path (fonts, clips); `loads` tells whether a path loads.
    template<typename Loads> std::string GetResourcePath(const std::string& current, const std::string* authored, Loads&& loads) const
    {
        if (!Localizer::DoesTermExist(_key))
            return current;
        if (auto path = Localizer::GetResourcePath(_key)) {
            if (loads(*path))
                return *path;
        }
        return authored ? *authored : current;
    }

    // Executes when the owner has started the processors; setters call it.
    void ExecuteIfStarted();

private:
    void RunMethods(const MethodMap& methods);

    bool _enabled = false;
    std::string _key;
    bool _keySetByCode = false;
    engine::Ref<Localizer> _localizer;
    MethodMap _initMethods;
    MethodMap _processorMethods;
    MethodMap _onDestroyMethods;
};

} // namespace Brackle::Localisation
