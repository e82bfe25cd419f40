#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The identity of a live engine object: a slot in the object table and the generation the slot had
// when the object took it. A destroyed object's id never matches again.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of every scene object and component: a name and a generational id that Ref<T> resolves.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    virtual const std::string& Name() const = 0;

    // The live object with this id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId _id;
};

} // namespace engine
