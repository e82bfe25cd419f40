/*
 * Turns JSON entries into prototype trees in two phases. Read starts from a template copy, a model
 * copy or a bare object, applies the entry's keys, attaches components and recurses into children,
 * noting file ids in _ids and unread fields in _pending. ReadFields then fills those fields, once
 * every id is known. _pending keeps pointers into the JSON, so the document given to Read must
 * stay alive and unchanged until ReadFields returns.
 */
#include "engine/scene/ObjectReader.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/ObjectCopier.h"
#include "engine/scene/Templates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <optional>

namespace engine {

namespace {

// An absent key counts as success and leaves out alone; false means the value is there but is not
// three usable numbers. out is assigned only after all three have converted, so a bad third number
// does not leave the first two behind.
bool ReadVector(const nlohmann::json& entry, const char* key, glm::vec3& out)
{
    auto found = entry.find(key);
    if (found == entry.end())
        return true;
    if (!found->is_array() || found->size() != 3)
        return false;
    glm::vec3 read;
    for (int i = 0; i < 3; ++i) {
        auto number = JsonNumber<float>((*found)[i]);
        if (!number)
            return false;
        read[i] = *number;
    }
    out = read;
    return true;
}

} // namespace

ObjectReader::ObjectReader(std::string fileLabel)
    : _file(std::move(fileLabel))
{
}

std::unique_ptr<GameObject> ObjectReader::Read(const nlohmann::json& entry) { return Build(entry, "object"); }

// Links the id in the file to the runtime id of the object made for it. An entry without an id is
// accepted, but references in the file cannot name it.
void ObjectReader::Remember(const nlohmann::json& entry, Object& object, const std::string& where)
{
    auto id = entry.find("id");
    if (id == entry.end())
        return;
    // The type test comes first: 2.0 is a float to nlohmann::json and is refused, just like the
    // string "2".
    auto number = id->is_number_integer() ? JsonNumber<long long>(*id) : std::nullopt;
    if (!number) {
        Log::Error("[Scene] " + _file + ": " + where + " has an id that is not an integer");
        return;
    }
    long long local = *number;
    if (_ids.contains(local))
        Log::Error("[Scene] " + _file + ": id " + std::to_string(local) + " is used twice; references name the last");
    _ids[local] = object.Id();
}

// Each key is a node path and each value an id: {"Arm": 7} lets fields of this file refer to the
// copied node Arm as 7. A path that finds nothing is logged and the other nodes are still handled.
void ObjectReader::RememberCopiedNodes(const nlohmann::json& entry, GameObject& object, const std::string& where)
{
    auto nodes = entry.find("nodeIds");
    if (nodes == entry.end())
        return;
    if (!nodes->is_object()) {
        Log::Error("[Scene] " + _file + ": " + where + " has \"nodeIds\" that is not an object");
        return;
    }
    for (const auto& [path, id] : nodes->items()) {
        Transform* node = object.transform().Find(path);
        if (!node) {
            Log::Error("[Scene] " + _file + ": " + where + " has no node '" + path + "' to give an id");
            continue;
        }
        // The bare id is wrapped in an entry of its own so that it passes through the same integer
        // and duplicate checks as any other.
        Remember(nlohmann::json { { "id", id } }, node->gameObject(), "node '" + path + "' of " + where);
    }
}

// Changes only what the entry names, so a template or model copy keeps its own values for absent
// keys. A malformed name, layer or pose is logged; an active that is not a boolean or a tag that
// is not a string is passed over silently.
void ObjectReader::ApplyObjectKeys(GameObject& object, const nlohmann::json& entry, const std::string& where)
{
    if (auto name = entry.find("name"); name != entry.end()) {
        if (name->is_string())
            object.SetName(name->get<std::string>());
        else
            Log::Error("[Scene] " + _file + ": " + where + " has a name that is not a string");
    }
    if (auto active = entry.find("active"); active != entry.end() && active->is_boolean())
        object.SetActive(active->get<bool>());
    if (auto layer = entry.find("layer"); layer != entry.end()) {
        auto number = layer->is_number_integer() ? JsonNumber<int>(*layer) : std::nullopt;
        if (number && *number >= 0 && *number < 32)
            object.SetLayer(*number);
        else
            Log::Error("[Scene] " + _file + ": " + where + " has a layer outside 0..31");
    }
    if (auto tag = entry.find("tag"); tag != entry.end() && tag->is_string())
        object.SetTag(tag->get<std::string>());

    Transform& transform = object.transform();
    // Position and scale start from the object's present values, because both are written back
    // below even when the entry lacks them. Rotation has no such start, so it is written back only
    // when its key is present.
    glm::vec3 position = transform.localPosition();
    glm::vec3 euler(0);
    glm::vec3 scale = transform.localScale();
    bool ok = ReadVector(entry, "position", position) && ReadVector(entry, "rotation", euler) && ReadVector(entry, "scale", scale);
    if (!ok)
        Log::Error("[Scene] " + _file + ": " + where + " has a pose that is not three numbers; kept the rest");
    transform.SetLocalPosition(position);
    transform.SetLocalScale(scale);
    if (entry.contains("rotation"))
        transform.SetLocalEulerAngles(euler);
    // Handled after "rotation", so a valid quaternion wins when an entry has both.
    if (auto quat = entry.find("rotationQuat"); quat != entry.end()) {
        std::optional<float> xyzw[4];
        if (quat->is_array() && quat->size() == 4)
            for (std::size_t i = 0; i < 4; ++i)
                xyzw[i] = JsonNumber<float>((*quat)[i]);
        // The file puts w last while the constructor call takes it first: [0, 0, 0, 1] becomes
        // quat(1, 0, 0, 0), the identity. A value of the wrong kind or length leaves the four
        // slots empty and so fails this same test.
        if (std::all_of(std::begin(xyzw), std::end(xyzw), [](const std::optional<float>& v) { return v.has_value(); }))
            transform.SetLocalRotation(glm::quat(*xyzw[3], *xyzw[0], *xyzw[1], *xyzw[2]));
        else
            Log::Error("[Scene] " + _file + ": " + where + " has a rotationQuat that is not [x, y, z, w]");
    }
}

// Builds one object with its subtree. Null means the entry was dropped: it is not an object, its
// template or model cannot be used, or its components are not a list. Its children are then not
// visited. whereParent serves as the label in log messages until the entry's own name is found.
std::unique_ptr<GameObject> ObjectReader::Build(const nlohmann::json& entry, const std::string& whereParent)
{
    if (!entry.is_object()) {
        Log::Error("[Scene] " + _file + ": " + whereParent + " is not a JSON object; skipped");
        return nullptr;
    }
    std::string where = whereParent;
    if (auto name = entry.find("name"); name != entry.end() && name->is_string())
        where = "object '" + name->get<std::string>() + "'";

    std::unique_ptr<GameObject> object;
    // "template" is tested first, so "model" is ignored when an entry has both.
    if (auto templatePath = entry.find("template"); templatePath != entry.end()) {
        if (!templatePath->is_string()) {
            Log::Error("[Scene] " + _file + ": " + where + " names a template that is not a string; skipped");
            return nullptr;
        }
        GameObject* prototype = Templates::Load(templatePath->get<std::string>());
        if (!prototype) {
            Log::Error(
                "[Scene] " + _file + ": " + where + " uses the missing template \"" + templatePath->get<std::string>() + "\"; skipped");
            return nullptr;
        }
        // The entry's keys are applied to this copy, which leaves the prototype unchanged for the
        // next entry that names it.
        object = CopyTree(*prototype);
    } else if (auto modelPath = entry.find("model"); modelPath != entry.end()) {
        if (!modelPath->is_string()) {
            Log::Error("[Scene] " + _file + ": " + where + " names a model that is not a string; skipped");
            return nullptr;
        }
        GameObject* prototype = Templates::LoadModel(modelPath->get<std::string>());
        if (!prototype) {
            Log::Error("[Scene] " + _file + ": " + where + " uses the missing model \"" + modelPath->get<std::string>() + "\"; skipped");
            return nullptr;
        }
        object = CopyTree(*prototype);
    } else {
        object = GameObject::CreatePrototype("GameObject");
    }
    ApplyObjectKeys(*object, entry, where);
    Remember(entry, *object, where);
    // Node paths are looked up before the entry's own children are adopted, so they are matched
    // against the copied tree alone.
    RememberCopiedNodes(entry, *object, where);

    if (auto components = entry.find("components"); components != entry.end()) {
        if (!components->is_array()) {
            Log::Error("[Scene] " + _file + ": " + where + " has \"components\" that is not a list; skipped");
            return nullptr;
        }
        for (const auto& description : *components) {
            if (!description.is_object() || !description.contains("type") || !description["type"].is_string()) {
                // A bad component costs only itself; the object and its other components are still
                // built.
                Log::Error("[Scene] " + _file + ": a component of " + where + " has no type; skipped");
                continue;
            }
            std::string type = description["type"].get<std::string>();
            auto component = TypeRegistry::Create(type);
            if (!component) {
                Log::Error("[Scene] " + _file + ": unknown component type \"" + type + "\" on " + where + "; skipped");
                continue;
            }
            if (auto enabled = description.find("enabled"); enabled != description.end() && enabled->is_boolean())
                component->SetEnabled(enabled->get<bool>());
            Component& attached = object->Attach(std::move(component));
            Remember(description, attached, "component " + type + " of " + where);
            if (auto fields = description.find("fields"); fields != description.end()) {
                // Fields are put off because they may refer to ids that come later in the file.
                // Without a "fields" key nothing is queued and the component keeps its defaults.
                if (fields->is_object())
                    _pending.push_back({ Ref<Component>(attached), &*fields, type + " on " + where });
                else
                    Log::Error("[Scene] " + _file + ": the fields of " + type + " on " + where + " are not an object; kept defaults");
            }
        }
    }
    if (auto children = entry.find("children"); children != entry.end()) {
        if (!children->is_array()) {
            Log::Error("[Scene] " + _file + ": " + where + " has \"children\" that is not a list; children skipped");
        } else {
            for (const auto& child : *children) {
                // A child may go deeper into a template or model copy: "parent" names the node.
                Transform* parent = &object->transform();
                // A child that is not an object skips the parent lookup and goes on to Build,
                // which logs it and returns null.
                if (auto path = child.is_object() ? child.find("parent") : child.end(); child.is_object() && path != child.end()) {
                    Transform* node = path->is_string() ? object->transform().Find(path->get<std::string>()) : nullptr;
                    if (!node) {
                        Log::Error("[Scene] " + _file + ": a child of " + where + " names a parent node that is not there; skipped");
                        continue;
                    }
                    parent = node;
                }
                if (auto built = Build(child, "a child of " + where))
                    parent->AdoptPrototypeChild(std::move(built));
            }
        }
    }
    return object;
}

void ObjectReader::ReadFields()
{
    // Turns a file id into a runtime id that suits the field's type. The object registered under
    // the id is tried first, and its components only if it does not fit. An unknown id, an object
    // that no longer exists or the lack of a match all give an empty id.
    auto resolve = [this](long long local, const RefType& type) -> ObjectId {
        auto found = _ids.find(local);
        if (found == _ids.end())
            return {};
        Object* object = Object::Resolve(found->second);
        if (!object)
            return {};
        if (type.accepts(object))
            return object->Id();
        // A component reference may name the object: take its first component of that type.
        if (auto* gameObject = dynamic_cast<GameObject*>(object))
            for (const auto& component : gameObject->Components())
                if (type.accepts(component.get()))
                    return component->Id();
        return {};
    };
    for (auto& pending : _pending) {
        // A component that has gone since it was built is passed over.
        if (Component* component = pending.component.Get()) {
            JsonFieldReader reader(*pending.fields, _file, pending.owner, resolve);
            component->Fields(reader);
        }
    }
    // Drops the JSON pointers, which need not stay valid after this call.
    _pending.clear();
}

} // namespace engine
