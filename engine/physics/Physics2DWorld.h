#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/Forward.h"
#include "engine/physics/Shape2D.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// The 2D contacts of the running engine. At every fixed step it takes each enabled collider's shape
// where its transform now puts it, finds the overlapping pairs whose layers collide, and then raises
// the begin, stay and end hooks of every pair, in a stable order: by the pairs' colliders, in the
// order the colliders were enabled. A contact's hooks reach the first collider's object, then the
// second's. Colliders that leave (disabled, destroyed, deactivated) end their contacts at once.
class Physics2DWorld final : public EngineSystem {
public:
    static constexpr SystemSlot Slot = SystemSlot::Physics2D;
    // The running engine's 2D world (installed with the run's systems).
    static Physics2DWorld& Instance();
    Physics2DWorld();

    void FixedStep() override;

    void Add(Collider2D& collider);
    // Takes a collider out and raises the exit hooks of the contacts it had begun.
    void Remove(Collider2D& collider);
    // Takes a collider out without any hook (it is being deleted).
    void Forget(Collider2D& collider);

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& collider, std::uint32_t layerMask) const;

    // The layer collision matrix: every layer collides with every other until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    int colliderCount() const { return _live; }
    int contactCount() const { return static_cast<int>(_contacts.size()); }

private:
    struct Member {
        Collider2D* collider = nullptr;
        std::uint64_t serial = 0;
        Shape2D shape;
        int layer = 0;
        bool trigger = false;
    };

    struct Contact {
        std::uint64_t first = 0; // the lower serial
        std::uint64_t second = 0;
        ObjectId firstCollider;
        ObjectId secondCollider;
        bool trigger = false;
        bool begun = false; // its begin hooks have been raised
    };

    enum class Phase { Begin, Stay, End };

    struct Event {
        Phase phase;
        Contact contact;
    };

    static bool Before(const Contact& a, const Contact& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; }

    void Compact();
    void Detect();
    Contact* FindContact(std::uint64_t first, std::uint64_t second);
    const Contact* FindContact(std::uint64_t first, std::uint64_t second) const;
    void Raise(Phase phase, const Contact& contact);
    void RaiseSide(Phase phase, bool trigger, Collider2D& own, Collider2D& other);
    void Take(Collider2D& collider, bool raiseExits);
    std::uint64_t SerialOf(const Collider2D& collider) const;

    std::vector<Member> _members; // in the order the colliders were added; holes until the next step
    int _live = 0;
    bool _holes = false;
    std::vector<std::uint32_t> _order; // member indices sorted by the left edge of their bounds
    std::vector<Contact> _contacts;    // sorted by (first, second)
    std::vector<Contact> _found;
    std::vector<Event> _events;
    std::array<std::uint32_t, 32> _collides;
    std::uint64_t _nextSerial = 0;
};

} // namespace engine
