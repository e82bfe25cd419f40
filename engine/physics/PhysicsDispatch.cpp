/*
 * Forwards one contact event from each public method to the matching hook on an object's
 * components. All of them go through ForEachComponent, which walks the component list and catches
 * what a hook throws, and pass it a lambda that asks Receives before it calls the hook. The check
 * therefore runs just before each component's turn and sees what earlier hooks in the same walk
 * have changed.
 */
#include "engine/physics/PhysicsDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

#include <exception>
#include <typeinfo>

namespace engine {

namespace {

// Calls `hook` on each component of the object that is awake and not destroyed. Components added or
// removed by a hook are seen by index, so the walk never reads past the list.
template<typename Hook> void ForEachComponent(GameObject& object, const char* name, Hook hook)
{
    // Tested before each look at the list, since a hook may do away with the object itself; the
    // walk ends once this turns false.
    Ref<GameObject> alive(object);
    // The size is read again on each turn. With two components, if the hook at index 1 adds a
    // third, index 2 is below the new size and the newcomer is visited in this same walk.
    for (std::size_t i = 0; alive && i < object.Components().size(); ++i) {
        Component* component = object.Components()[i].get();
        try {
            hook(*component);
        } catch (const std::exception& exception) {
            Log::Error(std::string("[Physics2D] ") + name + " on '" + object.Name() + "' threw: " + exception.what());
        } catch (...) {
            // A thrown value that is not a std::exception carries no message to print, so only the
            // hook and the object are named.
            Log::Error(std::string("[Physics2D] ") + name + " on '" + object.Name() + "' threw");
        }
    }
}

} // namespace

// Both flags are read at the moment of the call, so a component marked destroyed by an earlier
// hook no longer gets the event.
bool PhysicsDispatch::Receives(const Component& component) { return component._awoken && !component._destroyed; }

void PhysicsDispatch::CollisionEnter2D(GameObject& object, const Collision2D& collision)
{
    ForEachComponent(object, "OnCollisionEnter2D", [&](Component& component) {
        if (!Receives(component))
            return;
        component.OnCollisionEnter2D(collision);
    });
}

void PhysicsDispatch::CollisionStay2D(GameObject& object, const Collision2D& collision)
{
    ForEachComponent(object, "OnCollisionStay2D", [&](Component& component) {
        if (!Receives(component))
            return;
        component.OnCollisionStay2D(collision);
    });
}

void PhysicsDispatch::CollisionExit2D(GameObject& object, const Collision2D& collision)
{
    ForEachComponent(object, "OnCollisionExit2D", [&](Component& component) {
        if (!Receives(component))
            return;
        component.OnCollisionExit2D(collision);
    });
}

void PhysicsDispatch::TriggerEnter2D(GameObject& object, Collider2D& other)
{
    ForEachComponent(object, "OnTriggerEnter2D", [&](Component& component) {
        if (!Receives(component))
            return;
        component.OnTriggerEnter2D(other);
    });
}

void PhysicsDispatch::TriggerStay2D(GameObject& object, Collider2D& other)
{
    ForEachComponent(object, "OnTriggerStay2D", [&](Component& component) {
        if (!Receives(component))
            return;
        component.OnTriggerStay2D(other);
    });
}

void PhysicsDispatch::TriggerExit2D(GameObject& object, Collider2D& other)
{
    ForEachComponent(object, "OnTriggerExit2D", [&](Component& component) {
        if (!Receives(component))
            return;
        component.OnTriggerExit2D(other);
    });
}

} // namespace engine
