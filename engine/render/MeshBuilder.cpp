/*
 * Builds simple shapes as meshes in code. Each shape function fills a Builder with vertices, joins
 * them by index into triangles or quads, and ends with Finish, which moves the lists into a new
 * Mesh. Winding is not worked out by hand: callers pass an outward direction and AddTriangle
 * reorders the corners to match. That check reads stored positions, so vertices must be added
 * before the triangles that use them. Box and RoundedBox share BoxGrid, and Builtin maps a name to
 * a shape at fixed or default sizes.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Collects one mesh. The three vertex lists grow together in Add, so one index addresses the
// position, normal and UV of the same vertex.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv)
    {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // Two triangles over a, b, c, d (around the quad), wound so they face `outward`.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const glm::vec3& outward)
    {
        AddTriangle(a, b, c, outward);
        AddTriangle(a, c, d, outward);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward)
    {
        // The cross product points to the side from which a, b, c turn counter-clockwise in
        // right-handed terms. If that is against `outward`, swapping b and c reverses the turn. A
        // triangle without area gives zero and keeps its order.
        glm::vec3 normal = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(normal, outward) < 0)
            std::swap(b, c);
        indices.insert(indices.end(), { a, b, c });
    }

    // Moves the lists out, so a Builder serves for one mesh and nothing should be added
    // afterwards.
    std::unique_ptr<Mesh> Finish(std::string name)
    {
        auto mesh = std::make_unique<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(0, std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// A box surface made of one grid per face; with a radius, points in the bands near the edges are
// pushed out onto the rounding.
std::unique_ptr<Mesh> BoxGrid(glm::vec3 size, float radius, int segments, std::string name)
{
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // A radius above half the smallest side would make the roundings of opposite edges overlap, so
    // it stops there; a negative one becomes 0.
    radius = std::clamp(radius, 0.0f, std::min({ half.x, half.y, half.z }));
    // A rounding needs at least one step. Without a radius the count drops to 0, which makes
    // `coordinates` return the two ends alone and leaves one quad per face.
    segments = radius > 0 ? std::max(segments, 1) : 0;
    // Half size of the inner box that lies `radius` inside the surface; the rounded surface is the
    // set of points at that distance from it.
    const glm::vec3 inner = half - glm::vec3(radius);

    // Grid lines along one axis of a face: `segments` steps through the band at each end and one
    // wide step between them. For h = 0.5, radius = 0.1 and 2 segments this gives -0.5, -0.45,
    // -0.4, 0.4, 0.45, 0.5.
    auto coordinates = [&](float h) {
        std::vector<float> values;
        for (int i = 0; i <= segments; ++i)
            values.push_back(-h + radius * (segments ? static_cast<float>(i) / segments : 0.0f));
        for (int i = 0; i <= segments; ++i)
            values.push_back(h - radius + radius * (segments ? static_cast<float>(i) / segments : 1.0f));
        if (segments == 0)
            values = { -h, h };
        return values;
    };

    // Outward normal n and the two grid axes of a face. The axes have no negative components,
    // which lets hu and hv below do without the abs that n needs.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[] = {
        { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } },
        { { -1, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 } },
        { { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 0 } },
        { { 0, -1, 0 }, { 1, 0, 0 }, { 0, 0, 1 } },
        { { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 } },
        { { 0, 0, -1 }, { 0, 1, 0 }, { 1, 0, 0 } },
    };
    Builder builder;
    for (const Face& face : faces) {
        const float hn = glm::dot(glm::abs(face.n), half);
        const float hu = glm::dot(face.u, half);
        const float hv = glm::dot(face.v, half);
        const auto us = coordinates(hu);
        const auto vs = coordinates(hv);
        // Faces do not share vertices, so a plain box keeps a flat normal per face. The indices of
        // this face start here.
        const auto base = static_cast<std::uint32_t>(builder.positions.size());
        for (std::size_t j = 0; j < vs.size(); ++j)
            for (std::size_t i = 0; i < us.size(); ++i) {
                glm::vec3 point = face.n * hn + face.u * us[i] + face.v * vs[j];
                glm::vec3 normal = face.n;
                if (radius > 0) {
                    // The nearest point of the inner box. In the flat middle of a face the offset
                    // is `radius` straight along n, so the point stays put. With half size 0.5 and
                    // radius 0.1, the edge point (0.5, 0.5, 0) clamps to (0.4, 0.4, 0) and moves
                    // to about (0.471, 0.471, 0), where the neighbouring face puts its own edge
                    // point too.
                    glm::vec3 clamped = glm::clamp(point, -inner, inner);
                    glm::vec3 offset = point - clamped;
                    // Guards the normalisation against a radius so tiny that the offset has
                    // practically no length; the point then keeps the flat normal.
                    if (glm::length(offset) > 1e-6f) {
                        normal = glm::normalize(offset);
                        point = clamped + normal * radius;
                    }
                }
                // Taken from the flat grid before rounding, so UVs run from 0 to 1 over the whole
                // face.
                glm::vec2 uv((us[i] + hu) / (2 * hu), (vs[j] + hv) / (2 * hv));
                builder.Add(point, normal, uv);
            }
        const auto row = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (std::uint32_t i = 0; i + 1 < row; ++i) {
                // Vertices were added row by row. With base 4 and row 2 the quad is 4, 5, 7, 6,
                // which goes around its border as AddQuad expects.
                std::uint32_t a = base + j * row + i;
                builder.AddQuad(a, a + 1, a + 1 + row, a + row, face.n);
            }
    }
    // Degenerate triangles (where bands meet with a radius as large as the half size) are harmless.
    return builder.Finish(std::move(name));
}

} // namespace

std::unique_ptr<Mesh> MeshBuilder::Quad(glm::vec2 size)
{
    Builder builder;
    const glm::vec2 half = size * 0.5f;
    const glm::vec3 normal(0, 0, -1);
    // In this order the corners turn towards +Z, against the normal, so AddTriangle swaps two
    // corners of both triangles.
    auto a = builder.Add({ -half.x, -half.y, 0 }, normal, { 0, 0 });
    auto b = builder.Add({ half.x, -half.y, 0 }, normal, { 1, 0 });
    auto c = builder.Add({ half.x, half.y, 0 }, normal, { 1, 1 });
    auto d = builder.Add({ -half.x, half.y, 0 }, normal, { 0, 1 });
    builder.AddQuad(a, b, c, d, normal);
    return builder.Finish("Quad");
}

std::unique_ptr<Mesh> MeshBuilder::Box(glm::vec3 size) { return BoxGrid(size, 0, 0, "Box"); }

std::unique_ptr<Mesh> MeshBuilder::RoundedBox(glm::vec3 size, float radius, int segments)
{
    return BoxGrid(size, radius, segments, "RoundedBox");
}

std::unique_ptr<Mesh> MeshBuilder::Sphere(float radius, int longitudeSegments, int latitudeSegments)
{
    longitudeSegments = std::max(longitudeSegments, 3);
    // With two or more strips, none touches both poles, which the pole cases below depend on.
    latitudeSegments = std::max(latitudeSegments, 2);
    Builder builder;
    for (int lat = 0; lat <= latitudeSegments; ++lat) {
        float v = static_cast<float>(lat) / latitudeSegments;
        // Latitude from -90 degrees at v = 0 (bottom pole) to +90 at v = 1.
        float theta = (v - 0.5f) * glm::pi<float>();
        // The last column repeats the first position with u = 1 instead of 0, so the texture does
        // not run backwards across the seam. The defaults 24 and 16 give 25 * 17 = 425 vertices.
        for (int lon = 0; lon <= longitudeSegments; ++lon) {
            float u = static_cast<float>(lon) / longitudeSegments;
            float phi = u * glm::two_pi<float>();
            glm::vec3 normal(std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi));
            builder.Add(normal * radius, normal, { u, v });
        }
    }
    const int row = longitudeSegments + 1;
    for (int lat = 0; lat < latitudeSegments; ++lat)
        for (int lon = 0; lon < longitudeSegments; ++lon) {
            auto a = static_cast<std::uint32_t>(lat * row + lon);
            auto b = a + 1;
            auto c = a + 1 + static_cast<std::uint32_t>(row);
            auto d = a + static_cast<std::uint32_t>(row);
            // The sphere is centred on the origin, so the sum of the corners points outward from
            // the patch.
            glm::vec3 outward = builder.positions[a] + builder.positions[b] + builder.positions[c] + builder.positions[d];
            if (lat == 0)
                builder.AddTriangle(a, c, d, outward); // a and b meet at the pole
            else if (lat == latitudeSegments - 1)
                builder.AddTriangle(a, b, c, outward); // c and d meet at the pole
            else
                builder.AddQuad(a, b, c, d, outward);
        }
    return builder.Finish("Sphere");
}

std::unique_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments)
{
    // With two segments neighbouring side normals would be opposite and cancel in the `outward`
    // sum below; three is the least that works.
    segments = std::max(segments, 3);
    Builder builder;
    const float half = height * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / segments;
        float angle = u * glm::two_pi<float>();
        glm::vec3 normal(std::cos(angle), 0, std::sin(angle));
        // Side vertices go in pairs, bottom at 2 * i and top at 2 * i + 1, with one extra pair to
        // close the texture seam.
        builder.Add(normal * radius + glm::vec3(0, -half, 0), normal, { u, 0 });
        builder.Add(normal * radius + glm::vec3(0, half, 0), normal, { u, 1 });
    }
    for (int i = 0; i < segments; ++i) {
        auto a = static_cast<std::uint32_t>(i * 2);
        glm::vec3 outward = builder.normals[a] + builder.normals[a + 2];
        builder.AddQuad(a, a + 2, a + 3, a + 1, outward);
    }
    for (float side : { -1.0f, 1.0f }) {
        glm::vec3 normal(0, side, 0);
        // The caps have vertices of their own because their normals point along Y, not sideways.
        auto centre = builder.Add({ 0, side * half, 0 }, normal, { 0.5f, 0.5f });
        // Taken after the centre was added, so it is the index of the first rim vertex.
        auto first = static_cast<std::uint32_t>(builder.positions.size());
        for (int i = 0; i <= segments; ++i) {
            float angle = static_cast<float>(i) / segments * glm::two_pi<float>();
            glm::vec2 circle(std::cos(angle), std::sin(angle));
            builder.Add({ circle.x * radius, side * half, circle.y * radius }, normal, circle * 0.5f + 0.5f);
        }
        for (int i = 0; i < segments; ++i)
            builder.AddTriangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1, normal);
    }
    return builder.Finish("Cylinder");
}

// The match is exact and case-sensitive, and each successful call builds a new mesh that the
// caller owns.
std::unique_ptr<Mesh> MeshBuilder::Builtin(std::string_view name)
{
    if (name == "Quad")
        return Quad();
    if (name == "Box")
        return Box();
    if (name == "Sphere")
        return Sphere();
    if (name == "Cylinder")
        return Cylinder();
    if (name == "RoundedBox")
        return RoundedBox({ 1, 1, 1 }, 0.15f);
    return nullptr;
}

} // namespace engine
