/*
 * Loads prototype object trees by path and makes every kind of copy of them. Both loaders hand a
 * reading function to the run's asset cache, which keeps the result and lends out a pointer. The
 * Instantiate functions and InstantiateComponent all end in InstantiateMapped, which copies,
 * names, places and wakes in that order. InstantiateComponent also asks for the id map, to find
 * the copied counterpart of one component.
 */
#include "engine/scene/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectCopier.h"
#include "engine/scene/ObjectReader.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine {

namespace {

// A model's prototype tree, kept apart from templates of the same path.
struct ModelPrototype {
    // Null when no reader is installed or the reader gave nothing; the wrapper itself exists
    // either way.
    std::unique_ptr<GameObject> root;
};

Templates::ModelSource& ModelSourceSlot()
{
    static RunLocal<Templates::ModelSource> source;
    return *source;
}

std::unique_ptr<GameObject> ReadTemplate(std::string_view path)
{
    auto file = Resources::Locate(path, { ".template.json" });
    if (!file) {
        Log::Warning("[Templates] Template not found: " + std::string(path));
        return nullptr;
    }
    auto text = Resources::ReadFile(*file);
    // Parsing with exceptions off yields a discarded value for bad JSON, and an unreadable file is
    // given the same value, so one branch handles both.
    nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (json.is_discarded()) {
        Log::Error("[Templates] " + file->string() + " is not valid JSON; template skipped");
        return nullptr;
    }
    ObjectReader reader(file->string());
    auto prototype = reader.Read(json);
    reader.ReadFields();
    return prototype;
}

} // namespace

GameObject* Templates::Load(std::string_view path) { return RunContext::Current().Assets().Get<GameObject>(path, ReadTemplate); }

void Templates::SetModelSource(ModelSource source) { ModelSourceSlot() = std::move(source); }

GameObject* Templates::LoadModel(std::string_view path)
{
    ModelPrototype* model = RunContext::Current().Assets().Get<ModelPrototype>(path, [](std::string_view resource) {
        auto prototype = std::make_unique<ModelPrototype>();
        // Tested first because calling an empty std::function throws.
        if (const auto& source = ModelSourceSlot())
            prototype->root = source(resource);
        else
            Log::Error("[Templates] No model reader is installed; model skipped: " + std::string(resource));
        return prototype;
    });
    return model->root.get();
}

namespace {

// Where a copy goes: under `parent` or at the root of the active scene, at the given world pose or
// at the one the flags pick.
struct Placement {
    // The pointers are borrowed for the length of the call only.
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    // Set together with `rotation`, since both are dereferenced when this one is not null;
    // `worldPositionStays` is then ignored.
    const glm::vec3* position = nullptr;
    const glm::quat* rotation = nullptr;
};

// The one way a copy is made: the tree with references remapped into it (`map` receives original id
// -> copy id), named, placed, then woken.
GameObject& InstantiateMapped(const GameObject& original, const Placement& placement, ObjectIdMap* map)
{
    auto& runtime = Runtime::Current();
    auto copy = CopyTree(original, map);
    copy->SetName(original.Name() + "(Clone)");
    Transform* parent = placement.parent;
    const bool worldPositionStays = placement.worldPositionStays;
    GameObject* placed;
    if (placement.position) {
        placed = parent ? &runtime.PlaceUnder(std::move(copy), *parent) : &runtime.PlaceRoot(std::move(copy), runtime.ActiveScene());
        // Set after placing, because a world pose can only be turned into a local one once the
        // parent is known.
        placed->transform().SetPosition(*placement.position);
        placed->transform().SetRotation(*placement.rotation);
    } else if (parent) {
        // Read before the move below, which leaves `copy` empty.
        glm::vec3 position = copy->transform().localPosition();
        glm::quat rotation = copy->transform().localRotation();
        placed = &runtime.PlaceUnder(std::move(copy), *parent);
        if (worldPositionStays) {
            // The original's world pose (a prototype's local pose is its world pose).
            if (!original.IsPrototype()) {
                placed->transform().SetPosition(original.transform().position());
                placed->transform().SetRotation(original.transform().rotation());
            } else {
                placed->transform().SetPosition(position);
                placed->transform().SetRotation(rotation);
            }
        }
    } else {
        placed = &runtime.PlaceRoot(std::move(copy), runtime.ActiveScene());
        // A live original may sit under a parent, so its world pose and scale become the copy's
        // local ones: local x 1 under an unrotated, unscaled parent at x 5 gives 6 at the root.
        if (!original.IsPrototype()) {
            placed->transform().SetLocalPositionAndRotation(original.transform().position(), original.transform().rotation());
            placed->transform().SetLocalScale(original.transform().lossyScale());
        }
    }
    // Last, so that creation hooks see the final name, parent and pose.
    runtime.Wake({ placed });
    return *placed;
}

} // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    return InstantiateMapped(original, { parent, worldPositionStays }, nullptr);
}

Component& InstantiateComponent(const Component& component, Transform* parent, bool worldPositionStays)
{
    // typeid of a reference gives the object's concrete type, not Component.
    const std::type_index type = typeid(component);
    // Always throws; the return type only lets callers write `return refuse(...)`.
    auto refuse = [&](const std::string& why) -> Component& {
        throw std::invalid_argument(
            "[Instantiate] Cannot copy a " + TypeRegistry::DisplayNameOf(type) + " of '" + component.gameObject().Name() + "': " + why);
    };
    if (TypeRegistry::NameOf(type).empty())
        return refuse("its type is not registered");
    if (component.IsDestroyRequested())
        return refuse("it is being destroyed");
    ObjectIdMap map;
    GameObject& copy = InstantiateMapped(component.gameObject(), { parent, worldPositionStays }, &map);
    // Hooks have run by now, so the id is resolved afresh instead of assuming that the component
    // still exists.
    auto found = map.find(component.Id());
    if (found != map.end())
        if (auto* copied = dynamic_cast<Component*>(Object::Resolve(found->second)))
            return *copied;
    // The copy is already placed and awake, so it is destroyed before the throw rather than left
    // in the scene.
    Destroy(copy);
    return refuse("the copy has none");
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation, Transform* parent)
{
    return InstantiateMapped(original, { parent, false, &position, &rotation }, nullptr);
}

} // namespace engine
