#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(int handle, std::string name, std::string path, int buildIndex)
    : _handle(handle)
    , _name(std::move(name))
    , _path(std::move(path))
    , _buildIndex(buildIndex)
{
}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& root)
{
    for (auto it = _roots.begin(); it != _roots.end(); ++it) {
        if (it->get() == &root) {
            auto owned = std::move(*it);
            _roots.erase(it);
            owned->_scene = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Scene::Attach(std::unique_ptr<GameObject> root, int index)
{
    root->_scene = this;
    root->_isPrototype = false;
    if (index < 0 || index >= static_cast<int>(_roots.size()))
        _roots.push_back(std::move(root));
    else
        _roots.insert(_roots.begin() + index, std::move(root));
}

} // namespace engine
