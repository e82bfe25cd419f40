/*
 * Collects visited values into one JSON tree. Values and references alike go through Put, which
 * adds them to the innermost open object or array, while the Begin and End calls move that
 * position. Result holds the finished tree once those calls are balanced.
 */
#pragma once

#include "engine/core/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace engine {

// Writes fields into an ordered JSON object, in visit order; the form JsonFieldReader reads back.
// References become {"ref": id} through the given numbering function, or null.
class JsonFieldWriter final : public FieldVisitor {
public:
    using RefNumbering = std::function<long long(ObjectId id)>; // < 0: not in the written set

    explicit JsonFieldWriter(RefNumbering numbering = {});

    // The reference leads into the writer, so copy the JSON if it must outlive it.
    const nlohmann::ordered_json& Result() const { return _root; }

    bool IsReading() const override { return false; }
    void Visit(std::string_view name, bool& value) override { Put(name, value); }
    void Visit(std::string_view name, std::int32_t& value) override { Put(name, value); }
    void Visit(std::string_view name, std::int64_t& value) override { Put(name, value); }
    void Visit(std::string_view name, float& value) override { Put(name, value); }
    void Visit(std::string_view name, double& value) override { Put(name, value); }
    void Visit(std::string_view name, std::string& value) override { Put(name, value); }
    void Visit(std::string_view name, glm::vec2& value) override { Put(name, nlohmann::ordered_json::array({ value.x, value.y })); }
    void Visit(std::string_view name, glm::vec3& value) override
    {
        Put(name, nlohmann::ordered_json::array({ value.x, value.y, value.z }));
    }
    void Visit(std::string_view name, glm::vec4& value) override
    {
        Put(name, nlohmann::ordered_json::array({ value.x, value.y, value.z, value.w }));
    }
    // Stored with w last, so the identity rotation is written as [0, 0, 0, 1].
    void Visit(std::string_view name, glm::quat& value) override
    {
        Put(name, nlohmann::ordered_json::array({ value.x, value.y, value.z, value.w }));
    }
    void VisitRef(std::string_view name, ObjectId& id, const RefType& type) override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    std::size_t BeginArray(std::string_view name, std::size_t size) override;
    void EndArray() override;

private:
    // In an array the name is ignored and the value appended; in an object a repeated name
    // overwrites the earlier value.
    void Put(std::string_view name, nlohmann::ordered_json value);

    nlohmann::ordered_json _root = nlohmann::ordered_json::object();
    // Open containers, innermost last. They point into _root, so use a writer where it was
    // constructed and don't copy or move it.
    std::vector<nlohmann::ordered_json*> _stack;
    RefNumbering _numbering;
};

} // namespace engine
