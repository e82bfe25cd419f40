#pragma once

#include "engine/core/FieldVisitor.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the saved fields of a state behaviour or a timeline clip behaviour from a JSON object, through
// the behaviour's Fields function. A reference field is saved as a name that `resolver` turns into an
// object (a director's exposed references); a value of the wrong type is logged and left untouched.
class BehaviourFieldReader final : public FieldVisitor {
public:
    using Resolver = std::function<ObjectId(std::string_view name)>;

    BehaviourFieldReader(const nlohmann::json& root, std::string source, Resolver resolver = {});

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

private:
    struct Frame {
        const nlohmann::json* node;
        std::size_t next = 0; // the next element of an array
    };

    // The value for `name` in the current object, or the next element of the current array; null if absent.
    const nlohmann::json* Take(std::string_view name);
    template<int N, typename V>
    void ReadVector(std::string_view name, V& value);
    void Wrong(std::string_view name, const char* expected);

    std::vector<Frame> _stack;
    std::string _source;
    Resolver _resolver;
};

} // namespace engine
