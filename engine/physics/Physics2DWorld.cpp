/*
 * Tracks the enabled 2D colliders and the sorted list of pairs in contact, and raises hooks as
 * that list changes. A fixed step closes the gaps left by removed members, detects overlapping
 * pairs, merges them with the previous contacts into events and then raises those. Contacts name
 * colliders by serial, because slots move and a collider that is added again gets a new serial.
 * Hooks may change the lists while events are being raised, so contacts are looked up again and
 * colliders resolved by id.
 */
#include "engine/physics/Physics2DWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsDispatch.h"

#include <algorithm>

namespace engine {

namespace {

// Clamping keeps shifts and matrix indices in range: layer 40 counts as 31, and -1 as 0.
int LayerIndex(int layer) { return std::clamp(layer, 0, 31); }

} // namespace

Physics2DWorld& Physics2DWorld::Instance() { return Runtime::Current().System<Physics2DWorld>(); }

Physics2DWorld::Physics2DWorld() { _collides.fill(~0u); }

void Physics2DWorld::Add(Collider2D& collider)
{
    if (collider._worldSlot >= 0)
        return;
    collider._worldSlot = static_cast<int>(_members.size());
    Member member;
    member.collider = &collider;
    // Incrementing first makes serials start at 1, so SerialOf can return 0 for a collider that is
    // not a member.
    member.serial = ++_nextSerial;
    _members.push_back(member);
    ++_live;
}

void Physics2DWorld::Remove(Collider2D& collider) { Take(collider, true); }

void Physics2DWorld::Forget(Collider2D& collider) { Take(collider, false); }

std::uint64_t Physics2DWorld::SerialOf(const Collider2D& collider) const
{
    return collider._worldSlot < 0 ? 0 : _members[static_cast<std::size_t>(collider._worldSlot)].serial;
}

// Empties the slot instead of erasing it, so the other colliders' slots stay valid until Compact.
// The contacts leave the list before any exit hook runs, so a hook already sees them gone.
void Physics2DWorld::Take(Collider2D& collider, bool raiseExits)
{
    if (collider._worldSlot < 0)
        return;
    const std::uint64_t serial = SerialOf(collider);
    _members[static_cast<std::size_t>(collider._worldSlot)].collider = nullptr;
    collider._worldSlot = -1;
    --_live;
    _holes = true;

    std::vector<Contact> ended;
    std::erase_if(_contacts, [&](const Contact& contact) {
        bool involved = contact.first == serial || contact.second == serial;
        // A contact whose begin hooks have not run is dropped silently, as no enter would match
        // its exit.
        if (involved && contact.begun)
            ended.push_back(contact);
        return involved;
    });
    if (raiseExits)
        for (const Contact& contact : ended)
            Raise(Phase::End, contact);
}

// Slides the remaining members down in order and updates their slots: with slot 1 empty, the
// member in slot 2 moves to 1. Detect dereferences every member's collider, so this has to run
// before it.
void Physics2DWorld::Compact()
{
    if (!_holes)
        return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < _members.size(); ++read) {
        if (!_members[read].collider)
            continue;
        _members[read].collider->_worldSlot = static_cast<int>(write);
        _members[write++] = _members[read];
    }
    _members.resize(write);
    _holes = false;
    _order.clear(); // indices changed; rebuilt below
}

void Physics2DWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    const int a = LayerIndex(layerA);
    const int b = LayerIndex(layerB);
    if (ignore) {
        // Both rows are changed because Detect reads only the row of the collider further left,
        // which may be either one.
        _collides[static_cast<std::size_t>(a)] &= ~(1u << b);
        _collides[static_cast<std::size_t>(b)] &= ~(1u << a);
    } else {
        _collides[static_cast<std::size_t>(a)] |= 1u << b;
        _collides[static_cast<std::size_t>(b)] |= 1u << a;
    }
}

bool Physics2DWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    return (_collides[static_cast<std::size_t>(LayerIndex(layerA))] & (1u << LayerIndex(layerB))) == 0;
}

// A binary search: it needs `_contacts` sorted by Before and the lower serial passed as `first`.
const Physics2DWorld::Contact* Physics2DWorld::FindContact(std::uint64_t first, std::uint64_t second) const
{
    Contact key;
    key.first = first;
    key.second = second;
    auto found = std::lower_bound(_contacts.begin(), _contacts.end(), key, Before);
    return found != _contacts.end() && found->first == first && found->second == second ? &*found : nullptr;
}

Physics2DWorld::Contact* Physics2DWorld::FindContact(std::uint64_t first, std::uint64_t second)
{
    return const_cast<Contact*>(static_cast<const Physics2DWorld&>(*this).FindContact(first, second));
}

bool Physics2DWorld::IsTouching(const Collider2D& a, const Collider2D& b) const
{
    std::uint64_t first = SerialOf(a);
    std::uint64_t second = SerialOf(b);
    if (first == 0 || second == 0 || first == second)
        return false;
    if (first > second)
        std::swap(first, second);
    return FindContact(first, second) != nullptr;
}

// Scans the whole list, since the collider may be on either side of a contact and the sort groups
// pairs by the lower serial only.
bool Physics2DWorld::IsTouchingLayers(const Collider2D& collider, std::uint32_t layerMask) const
{
    const std::uint64_t serial = SerialOf(collider);
    if (serial == 0)
        return false;
    for (const Contact& contact : _contacts) {
        if (contact.first != serial && contact.second != serial)
            continue;
        auto* other = static_cast<Collider2D*>(Object::Resolve(contact.first == serial ? contact.secondCollider : contact.firstCollider));
        if (other && (layerMask & (1u << LayerIndex(other->gameObject().layer()))))
            return true;
    }
    return false;
}

void Physics2DWorld::Detect()
{
    for (auto& member : _members) {
        member.shape = member.collider->WorldShape();
        member.layer = LayerIndex(member.collider->gameObject().layer());
        member.trigger = member.collider->isTrigger();
    }
    // Colliders added since the last step join at the end and are sorted into place below.
    for (std::size_t i = _order.size(); i < _members.size(); ++i)
        _order.push_back(static_cast<std::uint32_t>(i));
    // Objects move a little between steps, so the order from the last step is nearly sorted:
    // an insertion sort costs about one pass.
    for (std::size_t i = 1; i < _order.size(); ++i) {
        std::uint32_t moving = _order[i];
        float left = _members[moving].shape.bounds.min.x;
        std::size_t j = i;
        while (j > 0 && _members[_order[j - 1]].shape.bounds.min.x > left) {
            _order[j] = _order[j - 1];
            --j;
        }
        _order[j] = moving;
    }

    _found.clear();
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const Member& a = _members[_order[i]];
        for (std::size_t j = i + 1; j < _order.size(); ++j) {
            const Member& b = _members[_order[j]];
            // Members come sorted by left edge, so once one starts at or past a's right edge, all
            // later ones do too. With >=, boxes spanning 0..1 and 1..2 do not touch.
            if (b.shape.bounds.min.x >= a.shape.bounds.max.x)
                break;
            if (b.shape.bounds.min.y >= a.shape.bounds.max.y || a.shape.bounds.min.y >= b.shape.bounds.max.y)
                continue;
            if ((_collides[static_cast<std::size_t>(a.layer)] & (1u << b.layer)) == 0)
                continue;
            if (!Shape2D::Overlap(a.shape, b.shape))
                continue;
            // The sweep order follows positions, so the pair is put in serial order to give it the
            // same key at every step, as the merge requires.
            const bool aFirst = a.serial < b.serial;
            const Member& first = aFirst ? a : b;
            const Member& second = aFirst ? b : a;
            _found.push_back({ first.serial, second.serial, first.collider->Id(), second.collider->Id(), a.trigger || b.trigger, false });
        }
    }
    std::sort(_found.begin(), _found.end(), Before);
}

void Physics2DWorld::FixedStep()
{
    Compact();
    Detect();

    // Merge the contacts found with those of the last step, in pair order.
    _events.clear();
    // Both lists are sorted, so one pass pairs them up. Old (1,2), (1,4) against found (1,2),
    // (2,3) gives a stay for (1,2), an end for (1,4) and a begin for (2,3).
    std::size_t old = 0;
    std::size_t fresh = 0;
    while (old < _contacts.size() || fresh < _found.size()) {
        if (fresh == _found.size() || (old < _contacts.size() && Before(_contacts[old], _found[fresh]))) {
            if (_contacts[old].begun)
                _events.push_back({ Phase::End, _contacts[old] });
            ++old;
        } else if (old == _contacts.size() || Before(_found[fresh], _contacts[old])) {
            _events.push_back({ Phase::Begin, _found[fresh] });
            ++fresh;
        } else {
            // Still touching: it keeps the kind and progress it began with.
            _found[fresh].trigger = _contacts[old].trigger;
            _found[fresh].begun = _contacts[old].begun;
            _events.push_back({ _found[fresh].begun ? Phase::Stay : Phase::Begin, _found[fresh] });
            ++old;
            ++fresh;
        }
    }
    // The new contacts are in place before any hook runs, so IsTouching called from a hook answers
    // for this step.
    _contacts.swap(_found);

    // Hooks may add, remove or move colliders; every event is checked against the contacts as they are now.
    auto events = std::move(_events);
    _events.clear();
    for (const Event& event : events) {
        if (event.phase == Phase::End) {
            Raise(Phase::End, event.contact);
            continue;
        }
        // Looked up afresh for each event, because a hook that removes a collider erases contacts
        // and would leave an earlier pointer dangling.
        Contact* contact = FindContact(event.contact.first, event.contact.second);
        if (!contact)
            continue; // one of its colliders left during this step's hooks
        // Marked before the hooks run, so that a collider disabled inside its own enter hook still
        // gets the exit.
        if (event.phase == Phase::Begin)
            contact->begun = true;
        Raise(event.phase, *contact);
    }
    // Hands the buffer back so that its capacity serves the next step.
    _events = std::move(events);
}

void Physics2DWorld::Raise(Phase phase, const Contact& contact)
{
    // Copy what is needed: a hook may change the contact list.
    const Contact pair = contact;
    auto* first = static_cast<Collider2D*>(Object::Resolve(pair.firstCollider));
    auto* second = static_cast<Collider2D*>(Object::Resolve(pair.secondCollider));
    if (!first || !second)
        return;
    Ref<Collider2D> secondAlive(second);
    RaiseSide(phase, pair.trigger, *first, *second);
    // The first side's hooks may have ended the contact (its exits were raised then) or destroyed the second.
    if (!secondAlive || !Object::Resolve(pair.firstCollider))
        return;
    // An ended contact has already left the list, so only begin and stay are checked.
    if (phase != Phase::End && !FindContact(pair.first, pair.second))
        return;
    RaiseSide(phase, pair.trigger, *second, *first);
}

void Physics2DWorld::RaiseSide(Phase phase, bool trigger, Collider2D& own, Collider2D& other)
{
    GameObject& object = own.gameObject();
    // An inactive object gets no hook, but the other side of the pair still gets its own.
    if (!object.activeInHierarchy())
        return;
    if (trigger) {
        switch (phase) {
        case Phase::Begin: PhysicsDispatch::TriggerEnter2D(object, other); break;
        case Phase::Stay: PhysicsDispatch::TriggerStay2D(object, other); break;
        case Phase::End: PhysicsDispatch::TriggerExit2D(object, other); break;
        }
        return;
    }
    // The order matters: `collider` is the other side's and `otherCollider` this side's own.
    Collision2D collision { &other, &own };
    switch (phase) {
    case Phase::Begin: PhysicsDispatch::CollisionEnter2D(object, collision); break;
    case Phase::Stay: PhysicsDispatch::CollisionStay2D(object, collision); break;
    case Phase::End: PhysicsDispatch::CollisionExit2D(object, collision); break;
    }
}

} // namespace engine
