/*
 * Creates a helper object and reaches it through references that are checked before use, so both
 * methods do nothing once the object is gone. No destructor calls Destroy, so that is left to the
 * owner.
 */
#include "foundation/core/SceneObjectHelper.h"

#include <string>

SceneObjectHelper::SceneObjectHelper(std::string_view name)
{
    engine::GameObject& object = engine::GameObject::Create("[Helper] " + std::string(name));
    _gameObject = engine::Ref(&object);
    _host = engine::Ref(&object.AddComponent<SceneObjectHelperHost>());
}

void SceneObjectHelper::Destroy()
{
    if (engine::GameObject* object = _gameObject.Get())
        engine::Destroy(*object);
}

void SceneObjectHelper::DontDestroyOnLoad()
{
    if (engine::GameObject* object = _gameObject.Get())
        engine::DontDestroyOnLoad(*object);
}
