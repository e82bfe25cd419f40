/*
 * Writes a tree as JSON in two walks: Number gives every object and component an id, then Dump
 * writes them with their fields. All numbers must exist before the first field is written, since a
 * reference may point forward. Both walks must cover the same objects and components, because Dump
 * looks ids up with at, which throws on a missing one.
 */
#include "engine/scene/ObjectDump.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/ObjectCopier.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

// Numbers start at 1 and go depth first, an object's components before its children: a root with
// two components takes 1, 2 and 3, and its first child takes 4.
void Number(const GameObject& object, std::unordered_map<ObjectId, long long, ObjectIdHash>& ids)
{
    ids.emplace(object.Id(), static_cast<long long>(ids.size() + 1));
    for (const auto& component : object.Components())
        ids.emplace(component->Id(), static_cast<long long>(ids.size() + 1));
    for (const auto& child : object.transform().Children())
        Number(*child, ids);
}

nlohmann::ordered_json Dump(const GameObject& object, const std::unordered_map<ObjectId, long long, ObjectIdHash>& ids)
{
    // An id outside the tree gives -1, which the writer turns into null.
    auto numbering = [&ids](ObjectId id) -> long long {
        auto found = ids.find(id);
        return found == ids.end() ? -1 : found->second;
    };
    nlohmann::ordered_json json;
    json["name"] = object.Name();
    json["id"] = ids.at(object.Id());
    json["active"] = object.activeSelf();
    json["layer"] = object.layer();
    json["tag"] = object.tag();
    const Transform& transform = object.transform();
    json["position"] = { transform.localPosition().x, transform.localPosition().y, transform.localPosition().z };
    const glm::quat& rotation = transform.localRotation();
    json["rotationQuat"] = { rotation.x, rotation.y, rotation.z, rotation.w };
    json["scale"] = { transform.localScale().x, transform.localScale().y, transform.localScale().z };
    json["components"] = nlohmann::ordered_json::array();
    for (const auto& component : object.Components()) {
        nlohmann::ordered_json entry;
        auto name = TypeRegistry::NameOf(std::type_index(typeid(*component)));
        // A type without a registered name falls back to the typeid name, whose spelling depends
        // on the compiler.
        entry["type"] = name.empty() ? std::string(typeid(*component).name()) : std::string(name);
        entry["id"] = ids.at(component->Id());
        entry["enabled"] = component->enabled();
        JsonFieldWriter writer(numbering);
        component->Fields(writer);
        entry["fields"] = writer.Result();
        json["components"].push_back(std::move(entry));
    }
    json["children"] = nlohmann::ordered_json::array();
    for (const auto& child : transform.Children())
        json["children"].push_back(Dump(*child, ids));
    return json;
}

} // namespace

nlohmann::ordered_json DumpObject(const GameObject& object)
{
    std::unordered_map<ObjectId, long long, ObjectIdHash> ids;
    Number(object, ids);
    return Dump(object, ids);
}

} // namespace engine
