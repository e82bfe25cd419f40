/*
 * Builds the JSON through a stack of pointers to the containers still being filled: the root lies
 * at the bottom and the top takes the next value. Each Begin call needs its matching End, or later
 * values land in the wrong container.
 */
#include "engine/scene/JsonFieldWriter.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(RefNumbering numbering)
    : _numbering(std::move(numbering))
{
    _stack.push_back(&_root);
}

void JsonFieldWriter::Put(std::string_view name, nlohmann::ordered_json value)
{
    nlohmann::ordered_json& top = *_stack.back();
    if (top.is_array())
        top.push_back(std::move(value));
    else
        top[std::string(name)] = std::move(value);
}

void JsonFieldWriter::VisitRef(std::string_view name, ObjectId& id, const RefType&)
{
    // Without a numbering function, or when the target no longer resolves, the reference is
    // written as null.
    long long number = (_numbering && Object::Resolve(id)) ? _numbering(id) : -1;
    Put(name, number < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json { { "ref", number } });
}

bool JsonFieldWriter::BeginObject(std::string_view name)
{
    Put(name, nlohmann::ordered_json::object());
    nlohmann::ordered_json& top = *_stack.back();
    // The pointer stays valid while it is on the stack, because the parent gains no element until
    // this one is popped.
    _stack.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    return true;
}

void JsonFieldWriter::EndObject() { _stack.pop_back(); }

std::size_t JsonFieldWriter::BeginArray(std::string_view name, std::size_t size)
{
    Put(name, nlohmann::ordered_json::array());
    nlohmann::ordered_json& top = *_stack.back();
    _stack.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    return size;
}

void JsonFieldWriter::EndArray() { _stack.pop_back(); }

} // namespace engine
