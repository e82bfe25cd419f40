#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/core/SceneObjectHelperHost.h"

#include <string_view>

// A hidden, named scene object "[Helper] <name>" with a SceneObjectHelperHost, for code that needs
// routines or per-frame callbacks without a component of its own.
class SceneObjectHelper {
public:
    explicit SceneObjectHelper(std::string_view name);

    // The host, or null once the object has been destroyed.
    SceneObjectHelperHost* events() const { return _host.Get(); }
    engine::GameObject* gameObject() const { return _gameObject.Get(); }
    bool IsAlive() const { return _host.IsAlive(); }

    void Destroy();
    // Keeps the object across scene changes.
    void DontDestroyOnLoad();

private:
    engine::Ref<engine::GameObject> _gameObject;
    engine::Ref<SceneObjectHelperHost> _host;
};
