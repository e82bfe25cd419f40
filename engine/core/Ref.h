#pragma once

#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

// A weak, generational reference to an engine object. It reads as null once the object is destroyed,
// so it is the one kind of reference game code keeps across frames.
template<typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    explicit Ref(const T* object)
        : _id(object ? static_cast<const Object*>(object)->Id() : ObjectId {})
    {
    }
    Ref(const T& object)
        : _id(static_cast<const Object&>(object).Id())
    {
    }
    template<typename U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other)
        : _id(other.Id())
    {
    }

    // A reference from an id the caller knows to name a T (or a dead object).
    static Ref FromId(ObjectId id)
    {
        Ref ref;
        ref._id = id;
        return ref;
    }

    T* Get() const
    {
        Object* object = Object::Resolve(_id);
        if constexpr (std::is_same_v<T, Object>)
            return object;
        else
            return static_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId _id;
};

// `Ref(pointer)` names the pointee's type, const or not.
template<typename T> Ref(T*) -> Ref<std::remove_const_t<T>>;

// A reference to an object whose dynamic type is checked; null when `object` is not a T.
template<typename T> Ref<T> RefTo(Object* object) { return Ref<T>(dynamic_cast<T*>(object)); }

} // namespace engine
