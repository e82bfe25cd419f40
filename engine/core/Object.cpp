/*
 * Gives every Object an id of slot index and generation, so a stored id can be tested later
 * without touching a dangling pointer. Construction claims a slot, destruction empties it and
 * raises its generation, and Resolve answers only while both parts match.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots { Slot {} }; // slot 0 stays empty so a zero id never resolves
    std::vector<std::uint32_t> free;
};

ObjectTable& Table()
{
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object()
{
    auto& table = Table();
    std::uint32_t index;
    // Freed slots are reused, latest first, before the table grows.
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot {});
    }
    table.slots[index].object = this;
    _id = { index, table.slots[index].generation };
}

Object::~Object()
{
    auto& table = Table();
    auto& slot = table.slots[_id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Generation 0 means null, so skip it when the counter wraps.
    if (++slot.generation == 0)
        slot.generation = 1;
    table.free.push_back(_id.index);
}

Object* Object::Resolve(ObjectId id)
{
    auto& table = Table();
    if (id.IsNull() || id.index >= table.slots.size())
        return nullptr;
    const auto& slot = table.slots[id.index];
    // If {5, 1} is destroyed, the next object in slot 5 gets {5, 2}, and the old id yields null.
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace engine
