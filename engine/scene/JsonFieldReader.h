#pragma once

#include "engine/core/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Reads fields from a JSON object. A field that is absent keeps its value; a field of the wrong type
// keeps its value and logs an error naming the file and the field. References are {"ref": id} within
// a file (resolved through `resolver`), or a name (resolved through `namedResolver`, as animation
// assets refer to a director's exposed objects); a reference of the wrong type reads as null.
class JsonFieldReader final : public FieldVisitor {
public:
    using RefResolver = std::function<ObjectId(long long localId, const RefType& type)>;
    using NamedRefResolver = std::function<ObjectId(std::string_view name)>;

    JsonFieldReader(const nlohmann::json& fields, std::string fileLabel, std::string ownerLabel, RefResolver resolver = {});
    JsonFieldReader(const nlohmann::json& fields, std::string fileLabel, std::string ownerLabel, NamedRefResolver namedResolver);

    bool IsReading() const override { return true; }
    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, std::int32_t& value) override;
    void Visit(std::string_view name, std::int64_t& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, double& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, glm::vec2& value) override;
    void Visit(std::string_view name, glm::vec3& value) override;
    void Visit(std::string_view name, glm::vec4& value) override;
    void Visit(std::string_view name, glm::quat& value) override;
    void VisitRef(std::string_view name, ObjectId& id, const RefType& type) override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    std::size_t BeginArray(std::string_view name, std::size_t size) override;
    void EndArray() override;

    int ErrorCount() const { return _errors; }

private:
    struct Level {
        const nlohmann::json* node;
        std::size_t nextIndex = 0; // for arrays
    };

    const nlohmann::json* Find(std::string_view name);
    void WrongType(std::string_view name, const char* expected);
    template<int N, typename V> void VisitVector(std::string_view name, V& value);

    std::vector<Level> _stack;
    std::string _file;
    std::string _owner;
    RefResolver _resolver;
    NamedRefResolver _namedResolver;
    int _errors = 0;
};

} // namespace engine
