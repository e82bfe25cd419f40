#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <unordered_map>

namespace engine {

struct ObjectIdHash {
    std::size_t operator()(ObjectId id) const { return (static_cast<std::size_t>(id.index) << 32) ^ id.generation; }
};

using ObjectIdMap = std::unordered_map<ObjectId, ObjectId, ObjectIdHash>;

// Copies an object tree into a new prototype tree: names, flags, poses, components (through the
// type registry) and their fields. References to objects inside the original point into the copy;
// references outside stay as they were. `map` receives original id -> copy id for every object.
std::unique_ptr<GameObject> CopyTree(const GameObject& original, ObjectIdMap* map = nullptr);

} // namespace engine
