#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>

namespace engine {

// Procedural meshes, centred on the origin, with normals and UV0.
class MeshBuilder {
public:
    // A quad in the XY plane facing -Z (towards a camera that looks down +Z).
    static std::unique_ptr<Mesh> Quad(glm::vec2 size = { 1, 1 });
    static std::unique_ptr<Mesh> Box(glm::vec3 size = { 1, 1, 1 });
    static std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);
    // Upright along Y.
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A box whose edges and corners are rounded by `radius` (clamped to half the smallest side),
    // each rounding made of `segments` steps.
    static std::unique_ptr<Mesh> RoundedBox(glm::vec3 size, float radius, int segments = 4);

    // The built-in mesh named "Quad", "Box", "Sphere", "Cylinder" or "RoundedBox", or null.
    static std::unique_ptr<Mesh> Builtin(std::string_view name);
};

} // namespace engine
