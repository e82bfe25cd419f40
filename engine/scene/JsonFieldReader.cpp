/*
 * Fills a visitor's fields from a JSON tree. A Visit gets its node from Find, converts it and
 * assigns the result; a missing field is passed over quietly, while a value of the wrong kind is
 * counted in _errors, logged, and leaves the field as it was. _stack holds the objects and lists
 * being read, innermost last, and the Begin and End methods push and pop it. Inside a list Find
 * ignores names and hands out elements in order, so fields must be visited in the order of the
 * list.
 */
#include "engine/scene/JsonFieldReader.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonField.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

JsonFieldReader::JsonFieldReader(const nlohmann::json& fields, std::string fileLabel, std::string ownerLabel, RefResolver resolver)
    : _file(std::move(fileLabel))
    , _owner(std::move(ownerLabel))
    , _resolver(std::move(resolver))
{
    // Keeps a pointer, not a copy: the JSON passed in must outlive the reader.
    _stack.push_back({ &fields });
}

// Leaves the id resolver empty, so with this constructor a name can be resolved but a {"ref": id}
// cannot; with the other constructor it is the reverse.
JsonFieldReader::JsonFieldReader(
    const nlohmann::json& fields, std::string fileLabel, std::string ownerLabel, NamedRefResolver namedResolver)
    : JsonFieldReader(fields, std::move(fileLabel), std::move(ownerLabel), RefResolver {})
{
    _namedResolver = std::move(namedResolver);
}

const nlohmann::json* JsonFieldReader::Find(std::string_view name)
{
    Level& level = _stack.back();
    // BeginArray pushes a null node for a missing or mistyped list; lookups in it find nothing, so
    // the elements keep their values.
    if (!level.node)
        return nullptr;
    if (level.node->is_array()) {
        if (level.nextIndex >= level.node->size())
            return nullptr;
        // The index moves on before the value is checked, so a bad element does not shift the
        // later ones: reading three integers from [1, "x", 3] keeps the second as it was and sets
        // the third to 3.
        return &(*level.node)[level.nextIndex++];
    }
    if (!level.node->is_object())
        return nullptr;
    auto found = level.node->find(std::string(name));
    return found == level.node->end() ? nullptr : &*found;
}

void JsonFieldReader::WrongType(std::string_view name, const char* expected)
{
    ++_errors;
    Log::Error("[Scene] " + _file + ": field '" + std::string(name) + "' of " + _owner + " should be " + expected + "; kept its default");
}

void JsonFieldReader::Visit(std::string_view name, bool& value)
{
    if (const auto* node = Find(name)) {
        // Integers are accepted too: 0 is false and other values are true. A fraction such as 1.0
        // is an error.
        if (auto boolean = JsonValueAs<bool>(*node))
            value = *boolean;
        else if (node->is_number_integer())
            value = node->get<long long>() != 0;
        else
            WrongType(name, "a boolean");
    }
}

void JsonFieldReader::Visit(std::string_view name, std::int32_t& value)
{
    if (const auto* node = Find(name)) {
        // Checked first because JsonValueAs would cut 2.7 to 2 without complaint; here a
        // fractional number is an error.
        if (node->is_number_integer()) {
            if (auto number = JsonValueAs<std::int32_t>(*node))
                value = *number;
            else
                WrongType(name, "a 32-bit integer");
        } else {
            WrongType(name, "an integer");
        }
    }
}

void JsonFieldReader::Visit(std::string_view name, std::int64_t& value)
{
    if (const auto* node = Find(name)) {
        if (!node->is_number_integer())
            WrongType(name, "an integer");
        else if (auto number = JsonValueAs<std::int64_t>(*node))
            value = *number;
        else
            WrongType(name, "a 64-bit integer");
    }
}

void JsonFieldReader::Visit(std::string_view name, float& value)
{
    if (const auto* node = Find(name)) {
        // Conversion also fails for a number too large for a float, such as 1e300, hence the two
        // messages.
        if (auto number = JsonValueAs<float>(*node))
            value = *number;
        else
            WrongType(name, node->is_number() ? "a number within a float's range" : "a number");
    }
}

void JsonFieldReader::Visit(std::string_view name, double& value)
{
    if (const auto* node = Find(name)) {
        if (auto number = JsonValueAs<double>(*node))
            value = *number;
        else
            WrongType(name, "a number");
    }
}

void JsonFieldReader::Visit(std::string_view name, std::string& value)
{
    if (const auto* node = Find(name)) {
        if (auto text = JsonValueAs<std::string>(*node))
            value = std::move(*text);
        else if (node->is_null())
            value.clear();
        else
            WrongType(name, "a string");
    }
}

template<int N, typename V> void JsonFieldReader::VisitVector(std::string_view name, V& value)
{
    const auto* node = Find(name);
    if (!node)
        return;
    if (!node->is_array() || node->size() < N) {
        WrongType(name, "a list of numbers");
        return;
    }
    // Filled as a copy and assigned at the end, so [1, "x"] leaves the whole vector unchanged
    // instead of replacing x alone. Elements beyond N are ignored.
    V read = value;
    for (int i = 0; i < N; ++i) {
        auto number = JsonValueAs<float>((*node)[i]);
        if (!number) {
            WrongType(name, "a list of numbers");
            return;
        }
        read[i] = *number;
    }
    value = read;
}

void JsonFieldReader::Visit(std::string_view name, glm::vec2& value) { VisitVector<2>(name, value); }
void JsonFieldReader::Visit(std::string_view name, glm::vec3& value) { VisitVector<3>(name, value); }

void JsonFieldReader::Visit(std::string_view name, glm::vec4& value)
{
    // Colours may leave out alpha.
    const auto* node = Find(name);
    if (!node)
        return;
    if (!node->is_array() || node->size() < 3) {
        WrongType(name, "a list of numbers");
        return;
    }
    // Alpha starts at 1, not at the field's old value: [0.5, 0.2, 0.1] gives (0.5, 0.2, 0.1, 1). A
    // fifth element and later ones are ignored.
    glm::vec4 read(0, 0, 0, 1);
    for (std::size_t i = 0; i < node->size() && i < 4; ++i) {
        auto number = JsonValueAs<float>((*node)[i]);
        if (!number) {
            WrongType(name, "a list of numbers");
            return;
        }
        read[static_cast<int>(i)] = *number;
    }
    value = read;
}

void JsonFieldReader::Visit(std::string_view name, glm::quat& value)
{
    glm::vec4 xyzw(value.x, value.y, value.z, value.w);
    const auto* node = Find(name);
    if (!node)
        return;
    if (!node->is_array() || node->size() != 4) {
        WrongType(name, "[x, y, z, w]");
        return;
    }
    for (int i = 0; i < 4; ++i) {
        auto number = JsonValueAs<float>((*node)[i]);
        if (!number) {
            WrongType(name, "[x, y, z, w]");
            return;
        }
        xyzw[i] = *number;
    }
    // The list is ordered x, y, z, w, but the glm constructor takes w first. Normalizing makes a
    // rotation of other lengths: [0, 0, 0, 2] becomes the identity.
    value = glm::normalize(glm::quat(xyzw.w, xyzw.x, xyzw.y, xyzw.z));
}

// Accepts null, a name or {"ref": id}. A malformed value keeps the old id, but a well-formed
// reference that cannot be resolved sets a null id, so the field does not go on pointing at its
// former object.
void JsonFieldReader::VisitRef(std::string_view name, ObjectId& id, const RefType& type)
{
    const auto* node = Find(name);
    if (!node)
        return;
    if (node->is_null()) {
        id = {};
        return;
    }
    if (node->is_string()) {
        ObjectId resolved = _namedResolver ? _namedResolver(node->get<std::string>()) : ObjectId {};
        Object* object = Object::Resolve(resolved);
        // A name that resolves to no object gives a null id without an error here; an object of
        // the wrong type is counted and logged.
        if (object && !type.accepts(object)) {
            ++_errors;
            Log::Error("[Scene] " + _file + ": field '" + std::string(name) + "' of " + _owner + " names '" + node->get<std::string>()
                + "', which is not of the right type");
            resolved = {};
        }
        id = resolved;
        return;
    }
    std::optional<long long> ref;
    // Testing for an integer first keeps an id such as 3.5 from being cut to 3 and naming another
    // object.
    if (node->is_object() && node->contains("ref") && (*node)["ref"].is_number_integer())
        ref = JsonValueAs<long long>((*node)["ref"]);
    if (!ref) {
        WrongType(name, "{\"ref\": id} or null");
        return;
    }
    long long local = *ref;
    ObjectId resolved = _resolver ? _resolver(local, type) : ObjectId {};
    if (resolved.IsNull()) {
        ++_errors;
        Log::Error("[Scene] " + _file + ": field '" + std::string(name) + "' of " + _owner + " names id " + std::to_string(local)
            + ", which is no object of the right type in this file");
    }
    id = resolved;
}

// False means nothing was pushed, so EndObject may follow only a true result. Within a list the
// element is used up either way.
bool JsonFieldReader::BeginObject(std::string_view name)
{
    const auto* node = Find(name);
    if (!node)
        return false;
    if (!node->is_object()) {
        WrongType(name, "an object");
        return false;
    }
    _stack.push_back({ node });
    return true;
}

void JsonFieldReader::EndObject() { _stack.pop_back(); }

// Pushes a level in both outcomes, so EndArray must always follow, unlike EndObject. Without a
// list it returns the caller's own size: a field holding 4 elements is visited as 4, and they stay
// as they are.
std::size_t JsonFieldReader::BeginArray(std::string_view name, std::size_t size)
{
    const auto* node = Find(name);
    if (!node || !node->is_array()) {
        if (node)
            WrongType(name, "a list");
        _stack.push_back({ nullptr });
        return size;
    }
    _stack.push_back({ node });
    return node->size();
}

void JsonFieldReader::EndArray() { _stack.pop_back(); }

} // namespace engine
