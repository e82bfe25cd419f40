#pragma once

#include "engine/core/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Builds prototype object trees from the JSON of a template or scene file (docs/asset-formats.md).
// Fields are read once every object of the file exists, so references may point forward.
// Malformed entries are logged with the file's name and skipped.
class ObjectReader {
public:
    explicit ObjectReader(std::string fileLabel);

    // Builds one object tree; null (logged) when the entry is not an object.
    std::unique_ptr<GameObject> Read(const nlohmann::json& entry);
    // Reads the fields of every component built so far. Call once, after the last Read.
    void ReadFields();

private:
    std::unique_ptr<GameObject> Build(const nlohmann::json& entry, const std::string& where);
    void ApplyObjectKeys(GameObject& object, const nlohmann::json& entry, const std::string& where);
    void Remember(const nlohmann::json& entry, Object& object, const std::string& where);
    // "nodeIds" of a copied template or model: ids for objects inside the copy, so that fields can
    // refer to them.
    void RememberCopiedNodes(const nlohmann::json& entry, GameObject& object, const std::string& where);

    struct PendingFields {
        Ref<Component> component;
        const nlohmann::json* fields;
        std::string owner;
    };

    std::string _file;
    std::map<long long, ObjectId> _ids;
    std::vector<PendingFields> _pending;
};

} // namespace engine
