#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"
#include "engine/ui/core/VertexHelper.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace engine::ui {

// The base of everything a canvas draws. A graphic fills a mesh in its RectTransform's local space
// (OnPopulateMesh), the mesh modifiers on its object change it, and the canvas draws it tinted by the
// canvas-group alpha above it. The mesh is rebuilt before drawing when marked (or when its rectangle
// changed), not at each change.
class Graphic : public Component {
public:
    ~Graphic() override;

    glm::vec4 color() const { return _color; }
    virtual void SetColor(glm::vec4 color);
    // Whether touches stop at this graphic; when off they pass through to what lies below.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    RectTransform& rectTransform() const;
    // The nearest canvas at or above this object, or null (then nothing draws it).
    Canvas* canvas() const;
    // Position in its canvas's draw order from the last frame (later is on top); -1 when not drawn.
    int depth() const { return _depth; }

    // Marks the mesh for a rebuild before the next draw.
    virtual void SetVerticesDirty();
    // Marks the material and texture to be looked up again.
    virtual void SetMaterialDirty();
    // Asks the layout above to run again (preferred sizes changed).
    virtual void SetLayoutDirty();
    void SetAllDirty();
    bool IsVerticesDirty() const { return _verticesDirty; }

    // Builds the mesh now: OnPopulateMesh, then every enabled mesh modifier on the object.
    void Rebuild();
    // Rebuilds when marked or when the rectangle changed since the last build.
    void RebuildIfNeeded();
    // The last mesh built.
    const VertexHelper& Mesh() const { return _mesh; }
    // Tells meshes apart: every build gets a number no other build of any graphic had.
    std::uint64_t meshVersion() const { return _meshVersion; }
    // The lowest vertex alpha of the last mesh built (1 for an empty mesh): at 1 or more the mesh
    // covers what lies below it wherever it draws.
    float meshMinAlpha() const { return _meshMinAlpha; }
    // The corners of the box around the last mesh's vertices in local space (low above high for an
    // empty mesh).
    const glm::vec3& meshLow() const { return _meshLow; }
    const glm::vec3& meshHigh() const { return _meshHigh; }

    // The material to draw with; null draws with the UI's default material ("UI/Default").
    Material* material() const;
    void SetMaterial(Material* material);
    // The texture to draw with (null: plain white).
    virtual Texture* mainTexture() const { return nullptr; }

    // Whether a touch at `screenPoint` hits this graphic: inside its rectangle and allowed by the raycast
    // filters above. The caller checks raycastTarget, activity and canvas groups.
    virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;

    void Fields(FieldVisitor& visitor) override;

protected:
    Graphic() = default;

    // Fills the mesh; the base draws the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    // True when something the mesh was built from changed behind the graphic's back (a font atlas).
    virtual bool MeshIsStale() const { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;

    glm::vec4 _color { 1, 1, 1, 1 };
    Ref<Material> _material;
    bool _raycastTarget = true;
    bool _verticesDirty = true;
    bool _materialDirty = true;
    std::uint64_t _builtRectVersion = 0;
    std::uint64_t _meshVersion = 0;
    float _meshMinAlpha = 1;
    glm::vec3 _meshLow { 1 };
    glm::vec3 _meshHigh { 0 };
    int _depth = -1;
    VertexHelper _mesh;
};

} // namespace engine::ui
