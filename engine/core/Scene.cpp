/*
 * Keeps a scene's root objects in an ordered list of owning slots, where taking one out leaves a
 * hole instead of shifting the rest. Detach and Attach pass ownership out and in, and keep each
 * root's stored slot and scene pointer in step with the list. Compact renumbers the survivors when
 * holes pile up or an insertion needs exact positions.
 */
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
    roots.reserve(_roots.size() - static_cast<std::size_t>(_emptySlots));
    for (const auto& root : _roots)
        if (root)
            roots.push_back(root.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& root)
{
    int slot = root._rootSlot;
    // The stored slot counts only if it still holds this very object; anything that is no root
    // here gives null and changes nothing.
    if (root._scene != this || slot < 0 || slot >= static_cast<int>(_roots.size()) || _roots[static_cast<std::size_t>(slot)].get() != &root)
        return nullptr;
    auto owned = std::move(_roots[static_cast<std::size_t>(slot)]);
    owned->_scene = nullptr;
    owned->_rootSlot = -1;
    ++_emptySlots;
    // Trailing holes go at once: with [A, _, C], detaching C pops two slots and brings the count
    // back to 0.
    while (!_roots.empty() && !_roots.back()) {
        _roots.pop_back();
        --_emptySlots;
    }
    // Closing the gaps once half the slots are empty keeps each detach constant on average.
    if (_emptySlots * 2 > static_cast<int>(_roots.size()))
        Compact();
    return owned;
}

void Scene::Attach(std::unique_ptr<GameObject> root, int index)
{
    root->_scene = this;
    root->_isPrototype = false;
    if (index < 0 || index >= rootCount()) {
        root->_rootSlot = static_cast<int>(_roots.size());
        _roots.push_back(std::move(root));
        return;
    }
    // The index counts live roots, which matches slot numbers only once the gaps are closed.
    Compact();
    _roots.insert(_roots.begin() + index, std::move(root));
    for (std::size_t slot = static_cast<std::size_t>(index); slot < _roots.size(); ++slot)
        _roots[slot]->_rootSlot = static_cast<int>(slot);
}

void Scene::Compact()
{
    if (_emptySlots == 0)
        return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < _roots.size(); ++read) {
        if (!_roots[read])
            continue;
        _roots[read]->_rootSlot = static_cast<int>(write);
        if (write != read)
            _roots[write] = std::move(_roots[read]);
        ++write;
    }
    _roots.resize(write);
    _emptySlots = 0;
}

} // namespace engine
