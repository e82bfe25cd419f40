/*
 * Copies a tree in two passes. The first builds the objects and components of the copy and maps
 * original ids to copied ids; the second records each component's fields on a tape and plays them
 * into its counterpart. Fields wait for the complete map because a reference may point to an
 * object that comes later in the tree. The same Fields method drives recorder and player, so
 * values are matched by visit order and not by name.
 */
#include "engine/scene/ObjectCopier.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

namespace {

using TapeValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
    ObjectId, std::size_t>;

// Records every field of the original, in visit order.
class TapeRecorder final : public FieldVisitor {
public:
    // Array lengths are entries too, while object boundaries leave none: an integer 5 followed by
    // an array of two floats takes four entries, namely 5, the length 2 and the two floats.
    std::vector<TapeValue> tape;

    bool IsReading() const override { return false; }
    void Visit(std::string_view, bool& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, std::int32_t& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, std::int64_t& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, float& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, double& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, std::string& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, glm::vec2& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, glm::vec3& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, glm::vec4& value) override { tape.emplace_back(value); }
    void Visit(std::string_view, glm::quat& value) override { tape.emplace_back(value); }
    void VisitRef(std::string_view, ObjectId& id, const RefType&) override { tape.emplace_back(id); }
    bool BeginObject(std::string_view) override { return true; }
    void EndObject() override { }
    std::size_t BeginArray(std::string_view, std::size_t size) override
    {
        // The length goes ahead of the elements so that the player can return it from BeginArray
        // before they are visited.
        tape.emplace_back(size);
        return size;
    }
    void EndArray() override { }
};

// Plays the tape back into the copy, remapping references.
class TapePlayer final : public FieldVisitor {
public:
    TapePlayer(const std::vector<TapeValue>& tape, const ObjectIdMap& map)
        : _tape(tape)
        , _map(map)
    {
    }

    bool IsReading() const override { return true; }
    void Visit(std::string_view, bool& value) override { Take(value); }
    void Visit(std::string_view, std::int32_t& value) override { Take(value); }
    void Visit(std::string_view, std::int64_t& value) override { Take(value); }
    void Visit(std::string_view, float& value) override { Take(value); }
    void Visit(std::string_view, double& value) override { Take(value); }
    void Visit(std::string_view, std::string& value) override { Take(value); }
    void Visit(std::string_view, glm::vec2& value) override { Take(value); }
    void Visit(std::string_view, glm::vec3& value) override { Take(value); }
    void Visit(std::string_view, glm::vec4& value) override { Take(value); }
    void Visit(std::string_view, glm::quat& value) override { Take(value); }
    void VisitRef(std::string_view, ObjectId& id, const RefType&) override
    {
        ObjectId original {};
        Take(original);
        // An id that is not in the map, such as one outside the tree or one of a component left
        // out, stays as recorded.
        auto found = _map.find(original);
        id = found == _map.end() ? original : found->second;
    }
    bool BeginObject(std::string_view) override { return true; }
    void EndObject() override { }
    std::size_t BeginArray(std::string_view, std::size_t) override
    {
        std::size_t size = 0;
        Take(size);
        return size;
    }
    void EndArray() override { }

private:
    // Uses up one entry per call, even when its type is not T: the value is then left alone and
    // later entries stay in step. Past the end of the tape nothing changes.
    template<typename T> void Take(T& value)
    {
        if (_next >= _tape.size())
            return;
        if (const T* recorded = std::get_if<T>(&_tape[_next]))
            value = *recorded;
        ++_next;
    }

    // The tape and the map are only referred to, so both must outlive the player.
    const std::vector<TapeValue>& _tape;
    const ObjectIdMap& _map;
    std::size_t _next = 0;
};

// Ties a component to its counterpart for the field pass. Neither pointer owns anything, so both
// trees must stay in place until that pass is over.
struct ComponentPair {
    Component* original;
    Component* copy;
};

// Copies one object and recurses into its children, with map and pairs shared by the whole walk.
// Components and children waiting to be destroyed are left out, a child together with everything
// under it. The object passed in is not itself tested for that.
std::unique_ptr<GameObject> CopyStructure(const GameObject& original, ObjectIdMap& map, std::vector<ComponentPair>& pairs)
{
    auto copy = GameObject::CreatePrototype(original.Name());
    copy->SetActive(original.activeSelf());
    copy->SetLayer(original.layer());
    copy->SetTag(original.tag());
    const Transform& from = original.transform();
    copy->transform().SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
    copy->transform().SetLocalScale(from.localScale());
    map[original.Id()] = copy->Id();

    for (const auto& component : original.Components()) {
        if (component->IsDestroyRequested())
            continue;
        // typeid on the dereferenced pointer gives the dynamic type, so the registry is asked for
        // the derived class and not for Component.
        auto made = TypeRegistry::Create(std::type_index(typeid(*component)));
        if (!made) {
            Log::Error("[Instantiate] Component type " + TypeRegistry::DisplayNameOf(typeid(*component))
                + " is not registered; left out of the copy of '" + original.Name() + "'");
            // No map entry is made either, so references to this component keep the original's id.
            continue;
        }
        made->SetEnabled(component->enabled());
        Component& attached = copy->Attach(std::move(made));
        map[component->Id()] = attached.Id();
        pairs.push_back({ component.get(), &attached });
    }
    for (const auto& child : original.transform().Children()) {
        if (child->IsDestroyRequested())
            continue;
        copy->transform().AdoptPrototypeChild(CopyStructure(*child, map, pairs));
    }
    return copy;
}

} // namespace

std::unique_ptr<GameObject> CopyTree(const GameObject& original, ObjectIdMap* mapOut)
{
    ObjectIdMap map;
    std::vector<ComponentPair> pairs;
    auto copy = CopyStructure(original, map, pairs);
    for (const auto& pair : pairs) {
        // A new tape for each component keeps a mismatch in one from shifting the values of the
        // next.
        TapeRecorder recorder;
        pair.original->Fields(recorder);
        TapePlayer player(recorder.tape, map);
        pair.copy->Fields(player);
    }
    // Replaces whatever the caller's map held; nothing is merged.
    if (mapOut)
        *mapOut = std::move(map);
    return copy;
}

} // namespace engine
