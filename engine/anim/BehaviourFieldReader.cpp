/*
 * Walks a JSON tree in step with the visit calls it receives and copies matching values into the
 * caller's variables. A stack of frames tracks the current object or array: the Begin calls push a
 * frame, the End calls pop it, and Take reads from the top one. Objects are read by name and
 * arrays by position, so elements must be visited in their saved order. The frames hold plain
 * pointers into the tree, which must therefore outlive the reader. A missing value leaves its
 * variable unchanged and is not logged.
 */
#include "engine/anim/BehaviourFieldReader.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

BehaviourFieldReader::BehaviourFieldReader(const nlohmann::json& root, std::string source, Resolver resolver)
    : _source(std::move(source))
    , _resolver(std::move(resolver))
{
    _stack.push_back({ &root });
}

const nlohmann::json* BehaviourFieldReader::Take(std::string_view name)
{
    Frame& frame = _stack.back();
    const nlohmann::json& node = *frame.node;
    // Inside an array the name is ignored, and each call moves on by one element, even when the
    // caller then rejects the value's type. One bad element therefore does not shift those after
    // it.
    if (node.is_array()) {
        if (frame.next >= node.size())
            return nullptr;
        return &node[frame.next++];
    }
    if (!node.is_object())
        return nullptr;
    auto found = node.find(name);
    return found == node.end() ? nullptr : &*found;
}

void BehaviourFieldReader::Wrong(std::string_view name, const char* expected)
{
    Log::Warning("[Animation] " + _source + ": the field '" + std::string(name) + "' should be " + expected);
}

void BehaviourFieldReader::Visit(std::string_view name, bool& value)
{
    if (const auto* found = Take(name)) {
        if (found->is_boolean())
            value = found->get<bool>();
        else
            Wrong(name, "true or false");
    }
}

void BehaviourFieldReader::Visit(std::string_view name, std::int32_t& value)
{
    if (const auto* found = Take(name)) {
        // The JSON library tells 3 from 3.0 by how the number is written, so 3.0 counts as a float
        // here and is refused.
        if (found->is_number_integer())
            value = found->get<std::int32_t>();
        else
            Wrong(name, "a whole number");
    }
}

void BehaviourFieldReader::Visit(std::string_view name, std::int64_t& value)
{
    if (const auto* found = Take(name)) {
        if (found->is_number_integer())
            value = found->get<std::int64_t>();
        else
            Wrong(name, "a whole number");
    }
}

void BehaviourFieldReader::Visit(std::string_view name, float& value)
{
    if (const auto* found = Take(name)) {
        if (found->is_number())
            value = found->get<float>();
        else
            Wrong(name, "a number");
    }
}

void BehaviourFieldReader::Visit(std::string_view name, double& value)
{
    if (const auto* found = Take(name)) {
        if (found->is_number())
            value = found->get<double>();
        else
            Wrong(name, "a number");
    }
}

void BehaviourFieldReader::Visit(std::string_view name, std::string& value)
{
    if (const auto* found = Take(name)) {
        if (found->is_string())
            value = found->get<std::string>();
        else
            Wrong(name, "a string");
    }
}

template<int N, typename V>
void BehaviourFieldReader::ReadVector(std::string_view name, V& value)
{
    const auto* found = Take(name);
    if (!found)
        return;
    if (!found->is_array() || found->size() != N) {
        Wrong(name, "a list of numbers");
        return;
    }
    // Parts are gathered in a copy and stored only once every one has proved to be a number. A
    // list such as [1, "x", 3] thus leaves the whole vector as it was, not half overwritten.
    V read = value;
    for (int i = 0; i < N; ++i) {
        const auto& part = (*found)[static_cast<std::size_t>(i)];
        if (!part.is_number()) {
            Wrong(name, "a list of numbers");
            return;
        }
        read[i] = part.get<float>();
    }
    value = read;
}

void BehaviourFieldReader::Visit(std::string_view name, glm::vec2& value) { ReadVector<2>(name, value); }
void BehaviourFieldReader::Visit(std::string_view name, glm::vec3& value) { ReadVector<3>(name, value); }
void BehaviourFieldReader::Visit(std::string_view name, glm::vec4& value) { ReadVector<4>(name, value); }

void BehaviourFieldReader::Visit(std::string_view name, glm::quat& value)
{
    // The saved order is x, y, z, w, while the glm::quat constructor takes w first. Starting from
    // the current value means a failed read writes the same rotation back.
    glm::vec4 raw(value.x, value.y, value.z, value.w);
    ReadVector<4>(name, raw);
    value = glm::quat(raw.w, raw.x, raw.y, raw.z);
}

void BehaviourFieldReader::VisitRef(std::string_view name, ObjectId& id, const RefType& type)
{
    const auto* found = Take(name);
    if (!found)
        return;
    // An explicit null clears the reference, unlike an absent field, which keeps it.
    if (found->is_null()) {
        id = {};
        return;
    }
    if (!found->is_string()) {
        Wrong(name, "the name of a reference");
        return;
    }
    ObjectId resolved = _resolver ? _resolver(found->get<std::string>()) : ObjectId {};
    Object* object = Object::Resolve(resolved);
    // The type can be checked only when the id resolves to an object. An id that resolves to
    // nothing is stored as it came.
    if (object && !type.accepts(object)) {
        Log::Warning("[Animation] " + _source + ": the reference '" + found->get<std::string>() + "' of the field '"
            + std::string(name) + "' is not a " + type.info.name());
        resolved = {};
    }
    id = resolved;
}

// A false result pushes no frame, so EndObject belongs only after a true one; otherwise it would
// pop the enclosing frame.
bool BehaviourFieldReader::BeginObject(std::string_view name)
{
    const auto* found = Take(name);
    if (!found)
        return false;
    if (!found->is_object()) {
        Wrong(name, "an object");
        return false;
    }
    _stack.push_back({ found });
    return true;
}

void BehaviourFieldReader::EndObject()
{
    // The root frame stays on the stack, because Take reads the top frame without checking for an
    // empty stack.
    if (_stack.size() > 1)
        _stack.pop_back();
}

std::size_t BehaviourFieldReader::BeginArray(std::string_view name, std::size_t size)
{
    const auto* found = Take(name);
    if (!found || !found->is_array()) {
        if (found)
            Wrong(name, "a list");
        // Visit nothing, but keep Begin and End paired.
        static const nlohmann::json empty = nlohmann::json::array();
        // Take finds no elements in this frame, so visits inside it change nothing, and handing
        // back the caller's own size asks for no change of length. The empty array is static
        // because the frame keeps its address.
        _stack.push_back({ &empty });
        return size;
    }
    _stack.push_back({ found });
    return found->size();
}

void BehaviourFieldReader::EndArray()
{
    if (_stack.size() > 1)
        _stack.pop_back();
}

} // namespace engine
