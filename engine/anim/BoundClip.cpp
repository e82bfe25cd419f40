/*
 * Resolves a clip's curves against an object tree once, then samples them into those objects on
 * each Apply. Construction looks up targets by path and component name and stores ids, plus
 * pointers into the clip, which must outlive the binding. Apply resolves each id again, so a
 * destroyed target is passed over. A component property is bound to a registered accessor if there
 * is one, otherwise straight to the memory of a float or vector field. Sprite swaps are tracked
 * separately by the key last shown.
 */
#include "engine/anim/BoundClip.h"

#include "engine/anim/ISpriteTarget.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <typeinfo>

namespace engine {

namespace {

// Finds the address of a component's serialised float or vector field by its saved name, so that a
// clip can animate a plain public field without a registered setter.
class FieldFinder final : public FieldVisitor {
public:
    explicit FieldFinder(std::string_view name)
        : _name(name)
    {
    }

    float* found = nullptr;
    // How many consecutive floats start at the found address: 1 for a float, up to 4 for a vector.
    int channels = 0;

    // Reports a non-reading visit, so that Fields functions skip work meant for loading, such as
    // the sort in Gradient::Fields.
    bool IsReading() const override { return false; }
    void Visit(std::string_view, bool&) override { }
    void Visit(std::string_view, std::int32_t&) override { }
    void Visit(std::string_view, std::int64_t&) override { }
    void Visit(std::string_view name, float& value) override { Take(name, &value, 1); }
    void Visit(std::string_view, double&) override { }
    void Visit(std::string_view, std::string&) override { }
    void Visit(std::string_view name, glm::vec2& value) override { Take(name, &value.x, 2); }
    void Visit(std::string_view name, glm::vec3& value) override { Take(name, &value.x, 3); }
    void Visit(std::string_view name, glm::vec4& value) override { Take(name, &value.x, 4); }
    void Visit(std::string_view, glm::quat&) override { }
    void VisitRef(std::string_view, ObjectId&, const RefType&) override { }
    // Refusing objects and reporting arrays as empty keeps the search to the component's top-level
    // fields. An array element's address could also go stale when its container grows.
    bool BeginObject(std::string_view) override { return false; }
    void EndObject() override { }
    std::size_t BeginArray(std::string_view, std::size_t) override { return 0; }
    void EndArray() override { }

private:
    void Take(std::string_view name, float* address, int count)
    {
        // The first field with the name wins; later ones do not replace it.
        if (!found && name == _name) {
            found = address;
            channels = count;
        }
    }

    std::string_view _name;
};

Component* FindComponent(const GameObject& object, std::string_view typeName)
{
    // An exact type name is tried on every component before the looser registered match, so a
    // component that merely registers under the name cannot hide one that really has that type.
    for (const auto& component : object.Components())
        if (TypeRegistry::NameOf(typeid(*component)) == typeName)
            return component.get();
    for (const auto& component : object.Components())
        if (AnimatedProperties::IsRegisteredAs(*component, typeName))
            return component.get();
    return nullptr;
}

GameObject* FindTarget(GameObject& root, const std::string& path)
{
    // An empty path means the root object itself.
    if (path.empty())
        return &root;
    Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

// Full weight returns the value itself, free of rounding and of whatever the current value was.
// Below that it moves part of the way: from 2 towards 6 at weight 0.25 gives 3.
float Blend(float current, float value, float weight) { return weight >= 1 ? value : current + (value - current) * weight; }

} // namespace

BoundClip::BoundClip(const AnimationClip& clip, GameObject& root, std::string_view owner)
    : _clip(&clip)
{
    for (const auto& curves : clip.properties()) {
        GameObject* target = FindTarget(root, curves.path);
        if (!target) {
            Log::Warning("[Animator] '" + std::string(owner) + "': the clip '" + clip.name() + "' animates '" + curves.path
                + "', which does not exist");
            continue;
        }
        Bind(curves, *target, owner);
    }
    for (const auto& sprites : clip.sprites()) {
        GameObject* target = FindTarget(root, sprites.path);
        Component* component = nullptr;
        if (target) {
            // A named component must also be a sprite target, or the binding is dropped. Without a
            // name, the first component that can show a sprite is used.
            if (!sprites.component.empty()) {
                component = FindComponent(*target, sprites.component);
                if (component && !dynamic_cast<ISpriteTarget*>(component))
                    component = nullptr;
            } else {
                for (const auto& candidate : target->Components()) {
                    if (dynamic_cast<ISpriteTarget*>(candidate.get())) {
                        component = candidate.get();
                        break;
                    }
                }
            }
        }
        if (!component) {
            Log::Warning("[Animator] '" + std::string(owner) + "': the clip '" + clip.name() + "' swaps sprites on '" + sprites.path
                + "', which has no sprite to show them");
            continue;
        }
        // The key index -1 matches no real key, so the first discrete Apply shows a picture.
        _sprites.push_back({ component->Id(), &sprites, -1 });
    }
    // Transform and raw field writes do not count as calling out. One sprite or one target of
    // another kind is enough to set the flag for the whole clip.
    _callsOut = !_sprites.empty();
    for (const auto& target : _targets)
        _callsOut = _callsOut
            || (target.kind != Kind::Position && target.kind != Kind::Rotation && target.kind != Kind::Scale && target.kind != Kind::Field);
}

void BoundClip::Bind(const PropertyCurves& curves, GameObject& target, std::string_view owner)
{
    Target bound;
    bound.curves = &curves;
    switch (curves.property) {
    case ClipProperty::Position:
        bound.kind = Kind::Position;
        bound.object = target.Id();
        break;
    case ClipProperty::Rotation:
        bound.kind = Kind::Rotation;
        bound.object = target.Id();
        break;
    case ClipProperty::Scale:
        bound.kind = Kind::Scale;
        bound.object = target.Id();
        break;
    case ClipProperty::Active:
        bound.kind = Kind::Active;
        bound.object = target.Id();
        break;
    case ClipProperty::Enabled:
    case ClipProperty::Component: {
        Component* component = FindComponent(target, curves.component);
        if (!component) {
            Log::Warning("[Animator] '" + std::string(owner) + "': the clip '" + _clip->name() + "' animates a " + curves.component
                + " on '" + target.Name() + "', which has none");
            return;
        }
        bound.object = component->Id();
        if (curves.property == ClipProperty::Enabled) {
            bound.kind = Kind::Enabled;
            break;
        }
        // Registered properties come before raw fields, so a setter runs where one exists. Find
        // also receives the suffix, which is later passed to the entry's get and set.
        if ((bound.entry = AnimatedProperties::Find(*component, curves.propertyName, bound.suffix))) {
            bound.kind = Kind::Registered;
            break;
        }
        FieldFinder finder(curves.propertyName);
        // Fields is run only to learn an address. The pointer stays usable as long as the
        // component lives, which is why ApplyTarget resolves the component's id before writing
        // through it.
        component->Fields(finder);
        int highest = 0;
        // Finds the number of channels the field must have, counted up to the highest animated
        // one. A mask of binary 101 animates x and z and gives 3, so a vec2 is refused although
        // only two channels are written.
        for (int i = 0; i < 4; ++i)
            if (curves.channelMask & (1u << i))
                highest = i + 1;
        if (!finder.found || highest > finder.channels) {
            Log::Warning("[Animator] '" + std::string(owner) + "': the clip '" + _clip->name() + "' animates " + curves.component + "."
                + curves.propertyName + " on '" + target.Name() + "', which is neither a registered property nor a float or vector field");
            return;
        }
        bound.kind = Kind::Field;
        bound.field = finder.found;
        bound.fieldChannels = finder.channels;
        break;
    }
    }
    _targets.push_back(std::move(bound));
}

void BoundClip::Apply(float time, float weight, bool discrete)
{
    // At zero weight nothing is written, not even flags or sprites, and the shown keys stay as
    // they were.
    if (weight <= 0)
        return;
    for (auto& target : _targets)
        ApplyTarget(target, time, weight, discrete);
    if (!discrete)
        return;
    for (auto& sprite : _sprites) {
        const auto& keys = sprite.curve->keys;
        int key = 0;
        // Stops at the last key whose time has been reached. With keys at 0, 0.5 and 1, time 0.7
        // gives key 1; a time before the first key still gives key 0.
        while (key + 1 < static_cast<int>(keys.size()) && keys[static_cast<std::size_t>(key) + 1].time <= time)
            ++key;
        if (key == sprite.shownKey)
            continue;
        auto* component = static_cast<Component*>(Object::Resolve(sprite.component));
        // Leaves before shownKey is updated, so the key counts as shown only when a component was
        // there to receive it.
        if (!component)
            continue;
        sprite.shownKey = key;
        const SpriteKey& shown = keys[static_cast<std::size_t>(key)];
        // Casts across from Component to the unrelated interface. The constructor kept only
        // components for which this cast succeeds, so the reference form, which throws on failure,
        // fits here.
        dynamic_cast<ISpriteTarget&>(*component).SetAnimatedSprite(shown.sheet, shown.frame);
    }
}

void BoundClip::ResetSprites()
{
    for (auto& sprite : _sprites)
        sprite.shownKey = -1;
}

void BoundClip::ApplyTarget(Target& target, float time, float weight, bool discrete)
{
    Object* object = Object::Resolve(target.object);
    if (!object)
        return;
    const PropertyCurves& curves = *target.curves;
    const unsigned mask = curves.channelMask;
    // Each channel has its own cursor, kept in the target between calls, so one curve's position
    // does not disturb another's.
    auto sample = [&](int channel) {
        return curves.channels[static_cast<std::size_t>(channel)].Evaluate(time, target.cursors[static_cast<std::size_t>(channel)]);
    };
    auto blendVector = [&](glm::vec3 current) {
        // Channels without a curve keep the current value, so a clip that animates only y leaves x
        // and z alone.
        for (int i = 0; i < 3; ++i)
            if (mask & (1u << i))
                current[i] = Blend(current[i], sample(i), weight);
        return current;
    };

    switch (target.kind) {
    case Kind::Position: {
        Transform& transform = static_cast<GameObject*>(object)->transform();
        transform.SetLocalPosition(blendVector(transform.localPosition()));
        break;
    }
    case Kind::Rotation: {
        Transform& transform = static_cast<GameObject*>(object)->transform();
        // Reading Euler angles back from a quaternion is the slow part: skip it when every angle is
        // written, or when the rotation is still the one written last.
        glm::vec3 current(0);
        // Mask 7 means x, y and z are all animated. At full weight blendVector then replaces each
        // angle, so the zero start never shows in the result.
        if ((mask & 7u) != 7u || weight < 1) {
            const glm::quat& now = transform.localRotation();
            // One rotation can be described by several sets of Euler angles. Reusing the written
            // angles also keeps the channels that are not animated from jumping to another
            // equivalent set.
            current = target.wroteRotation && now == target.writtenRotation ? target.writtenAngles : transform.localEulerAngles();
        }
        glm::vec3 angles = blendVector(current);
        transform.SetLocalEulerAngles(angles);
        // Read back from the transform instead of computed here, so that the exact comparison on
        // the next call is against the value the transform really holds.
        target.writtenRotation = transform.localRotation();
        target.writtenAngles = angles;
        target.wroteRotation = true;
        break;
    }
    case Kind::Scale: {
        Transform& transform = static_cast<GameObject*>(object)->transform();
        transform.SetLocalScale(blendVector(transform.localScale()));
        break;
    }
    case Kind::Active:
        if (discrete) {
            auto* gameObject = static_cast<GameObject*>(object);
            bool active = sample(0) > 0.5f;
            // SetActive is called only on a change, so holding a flag over many frames does not
            // repeat the call.
            if (gameObject->activeSelf() != active)
                gameObject->SetActive(active);
        }
        break;
    case Kind::Enabled:
        if (discrete)
            static_cast<Component*>(object)->SetEnabled(sample(0) > 0.5f);
        break;
    case Kind::Registered: {
        auto& component = *static_cast<Component*>(object);
        const auto& entry = *target.entry;
        // The getter is skipped when the only channel is about to be overwritten at full weight.
        // Otherwise the current value is needed, both for blending and to hand unanimated channels
        // back to the setter unchanged.
        glm::vec4 value = (mask == 1u && entry.channels == 1 && weight >= 1) ? glm::vec4(0) : entry.get(component, target.suffix);
        for (int i = 0; i < entry.channels; ++i)
            if (mask & (1u << i))
                value[i] = Blend(value[i], sample(i), weight);
        entry.set(component, target.suffix, value);
        break;
    }
    case Kind::Field:
        // Writes straight into the component's memory, so no setter learns of the change. Bind has
        // already made sure that the animated channels fit the field.
        for (int i = 0; i < target.fieldChannels; ++i)
            if (mask & (1u << i))
                target.field[i] = Blend(target.field[i], sample(i), weight);
        break;
    }
}

} // namespace engine
