#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Puts a skin's materials on a device model: its own copy of the skin material on the body parts,
// the skin's material overrides on the model's named groups of parts, and the optional parts the
// skin switches on.
class DeviceViewSkinManager : public AbstractBehaviour {
public:
    // An authored group of renderers that a skin may give another material (`renderers`: object names,
    // comma separated).
    struct MaterialGroup {
        std::string key;
        std::string renderers;
        engine::Ref<engine::Material> defaultMaterial;

        void Fields(engine::FieldVisitor& visitor);
    };
    // An authored group of optional parts that a skin switches on by its key (`gameObjects`: object
    // names, comma separated).
    struct ExtraGroup {
        std::string key;
        std::string gameObjects;

        void Fields(engine::FieldVisitor& visitor);
    };

    static constexpr const char* ERROR_MATERIAL_PATH = "mat_error";

    // `skinMaterial` is copied for this model; `materialGroups` maps a group key to a material
    // resource path (keys the model lacks are skipped; a missing material logs an error and draws
    // "mat_error"); the groups named in `extraKeys` are switched on, the others off.
    void Setup(const engine::Material* skinMaterial, const std::map<std::string, std::string>& materialGroups,
        const std::vector<std::string>& extraKeys, const std::vector<engine::MeshRenderer*>& bodyRenderers);

    // This model's copy of the skin material (null before set-up or without a skin material).
    engine::Material* SkinMaterial() const { return _skinMaterial.get(); }
    std::vector<engine::MeshRenderer*> GroupRenderers(const std::string& key) const;
    std::vector<engine::GameObject*> ExtraGroupObjects(const std::string& key) const;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    std::vector<MaterialGroup> _materialGroups;
    std::vector<ExtraGroup> _extraGroups;
    std::unique_ptr<engine::Material> _skinMaterial;
    std::vector<engine::Ref<engine::MeshRenderer>> _bodyRenderers;
    std::map<std::string, std::vector<engine::Ref<engine::MeshRenderer>>> _materialGroupMeshRenderers;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _extraGroupTransforms;
    // The group materials this model loaded or copied.
    std::vector<std::unique_ptr<engine::Material>> _groupMaterials;
};
