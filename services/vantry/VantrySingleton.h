#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"

namespace Vantry {

// The base of the publisher SDK's long-lived services: the one component of each kind, found in the
// loaded scenes or made on first use, kept across scene changes. T names itself with
// `static constexpr const char* TypeName` ("VantryAds") and `FullTypeName` ("Vantry.VantryAds").
template<typename T> class VantrySingleton : public engine::Component {
public:
    static T& Instance()
    {
        engine::Ref<T>& registered = *_instance;
        if (!registered)
            if (T* found = engine::FindObjectOfType<T>())
                registered = engine::Ref<T>(*found);
        if (!registered) {
            engine::Log::Warning(std::string("[VantrySingleton<") + T::TypeName + ">] Call To Instance() creating a new GameObject");
            engine::GameObject& object = engine::GameObject::Create(T::FullTypeName);
            registered = engine::Ref<T>(object.AddComponent<T>());
        }
        return *registered;
    }

    bool IsValidSingleton() const { return (*_instance).Get() == static_cast<const T*>(this); }

protected:
    // Registers the first instance; a duplicate removes its whole object.
    void Awake() override
    {
        engine::Ref<T>& registered = *_instance;
        if (registered && registered.Get() != static_cast<T*>(this)) {
            engine::Log::Warning(std::string("[VantrySingleton] ") + T::FullTypeName + " was a duplicate singleton!");
            engine::Destroy(gameObject());
            return;
        }
        engine::DontDestroyOnLoad(gameObject());
        registered = engine::Ref<T>(static_cast<T&>(*this));
    }

private:
    static inline engine::RunLocal<engine::Ref<T>> _instance;
};

} // namespace Vantry
