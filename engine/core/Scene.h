#pragma once

#include "engine/core/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A loaded scene: a name, a path, a build index and the root objects it owns.
class Scene {
public:
    Scene(int handle, std::string name, std::string path, int buildIndex);
    ~Scene();

    int handle() const { return _handle; }
    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _isLoaded; }
    int rootCount() const { return static_cast<int>(_roots.size()) - _emptySlots; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;

    std::unique_ptr<GameObject> Detach(GameObject& root);
    void Attach(std::unique_ptr<GameObject> root, int index = -1);
    void Compact();

    int _handle;
    std::string _name;
    std::string _path;
    int _buildIndex;
    bool _isLoaded = true;
    // Roots in order. Each root knows its slot, so detaching one is no search; it leaves the slot
    // empty until enough are empty to close the gaps in one pass.
    std::vector<std::unique_ptr<GameObject>> _roots;
    int _emptySlots = 0;
};

} // namespace engine
