#pragma once

#include "engine/core/Forward.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// The static type a reference field holds, with a check that an object is of that type.
struct RefType {
    const std::type_info& info;
    bool (*accepts)(const Object*);
};

template<typename T> RefType RefTypeOf()
{
    return { typeid(T), [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; } };
}

template<typename T>
concept HasFields = requires(T value, FieldVisitor& visitor) { value.Fields(visitor); };

// Visits the serialised fields of a component or record by their saved names. One visitor reads a
// template or scene, another writes a dump, another copies a live object; every type lists its fields
// once, in `void Fields(FieldVisitor&)`, base class first. Readers leave a field that is absent untouched.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // True when visiting stores into the fields (reading, copying into); false when it only looks.
    virtual bool IsReading() const = 0;

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, std::int32_t& value) = 0;
    virtual void Visit(std::string_view name, std::int64_t& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, double& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, glm::vec2& value) = 0;
    virtual void Visit(std::string_view name, glm::vec3& value) = 0;
    virtual void Visit(std::string_view name, glm::vec4& value) = 0;
    virtual void Visit(std::string_view name, glm::quat& value) = 0;
    // A reference to a scene object or component; `type` is the referenced static type.
    virtual void VisitRef(std::string_view name, ObjectId& id, const RefType& type) = 0;

    // A nested record; false when a reader has no such object (the record is then left untouched).
    virtual bool BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;
    // A list: takes the current size and returns how many elements to visit (a reader's stored count).
    // Elements are visited with an empty name.
    virtual std::size_t BeginArray(std::string_view name, std::size_t size) = 0;
    virtual void EndArray() = 0;

    template<typename T> void Field(std::string_view name, T& value)
    {
        if constexpr (std::is_enum_v<T>) {
            // Enumerations are saved as their integers; unknown integers survive a load and a save.
            auto raw = static_cast<std::int64_t>(value);
            Visit(name, raw);
            if (IsReading())
                value = static_cast<T>(raw);
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, bool>
            || std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2>
            || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>) {
            Visit(name, value);
        } else if constexpr (std::is_integral_v<T>) {
            auto raw = static_cast<std::int64_t>(value);
            Visit(name, raw);
            if (IsReading())
                value = static_cast<T>(raw);
        } else if constexpr (requires {
                                 typename T::value_type;
                                 value.resize(0);
                                 value[0];
                             }) {
            std::size_t count = BeginArray(name, value.size());
            if (IsReading())
                value.resize(count);
            for (std::size_t i = 0; i < count && i < value.size(); ++i)
                Field({}, value[i]);
            EndArray();
        } else if constexpr (requires {
                                 value.Id();
                                 value.Get();
                                 T::FromId(ObjectId {});
                             }) {
            using Target = std::remove_pointer_t<decltype(value.Get())>;
            // The visitor may read, write or remap the id; the reference takes whatever it leaves.
            ObjectId id = value.Id();
            VisitRef(name, id, RefTypeOf<Target>());
            value = T::FromId(id);
        } else if constexpr (HasFields<T>) {
            if (BeginObject(name)) {
                value.Fields(*this);
                EndObject();
            }
        } else {
            static_assert(sizeof(T) == 0, "FieldVisitor cannot visit this type");
        }
    }
};

} // namespace engine
