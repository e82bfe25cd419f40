#include "engine/render/TriangleFacing.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ShaderRegistry.h"

#include "tests/engine/render/HeadlessRenderTest.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <random>

using namespace engine;

namespace {

// Twice the signed area on screen (counter-clockwise positive) of a triangle in front of the camera.
float ScreenArea(const glm::mat4& objectToClip, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool& inFront)
{
    const glm::vec4 pa = objectToClip * glm::vec4(a, 1);
    const glm::vec4 pb = objectToClip * glm::vec4(b, 1);
    const glm::vec4 pc = objectToClip * glm::vec4(c, 1);
    inFront = pa.w > 0.01f && pb.w > 0.01f && pc.w > 0.01f;
    const glm::vec2 na = glm::vec2(pa) / pa.w;
    const glm::vec2 nb = glm::vec2(pb) / pb.w;
    const glm::vec2 nc = glm::vec2(pc) / pc.w;
    return (nb.x - na.x) * (nc.y - na.y) - (nc.x - na.x) * (nb.y - na.y);
}

// The same in double precision, for a reference that rounding cannot turn around.
double ScreenAreaExact(const glm::mat4& objectToClip, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    const glm::dmat4 m(objectToClip);
    const glm::dvec4 pa = m * glm::dvec4(glm::dvec3(a), 1);
    const glm::dvec4 pb = m * glm::dvec4(glm::dvec3(b), 1);
    const glm::dvec4 pc = m * glm::dvec4(glm::dvec3(c), 1);
    const glm::dvec2 na = glm::dvec2(pa) / pa.w;
    const glm::dvec2 nb = glm::dvec2(pb) / pb.w;
    const glm::dvec2 nc = glm::dvec2(pc) / pc.w;
    return (nb.x - na.x) * (nc.y - na.y) - (nc.x - na.x) * (nb.y - na.y);
}

} // namespace

// The per-triangle and per-draw halves multiply to the sign GL culls by, for perspective and
// orthographic cameras, mirroring and stretching object matrices, and cameras inside the mesh.
TEST(TriangleFacingTest, ProductHasTheSignOfTheAreaOnScreen)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-2, 2);
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < 3000; ++i) {
        positions.emplace_back(coordinate(random), coordinate(random), coordinate(random));
        indices.push_back(i);
    }
    const auto planes = facing::TrianglePlanes(positions, indices);
    ASSERT_EQ(planes.size(), 1000u);

    const glm::mat4 view = glm::lookAtLH(glm::vec3(1, 2, -6), glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 inside = glm::lookAtLH(glm::vec3(0.1f, 0.2f, -0.3f), glm::vec3(1, 0, 2), glm::vec3(0, 1, 0));
    const glm::mat4 perspective = glm::perspectiveLH(glm::radians(60.0f), 1.5f, 0.3f, 100.0f);
    const glm::mat4 orthographic = glm::orthoLH(-3.0f, 3.0f, -2.0f, 2.0f, 0.3f, 100.0f);
    struct Case {
        const char* name;
        glm::mat4 objectToClip;
    };
    const Case cases[] = {
        { "perspective", perspective * view },
        { "orthographic", orthographic * view },
        { "camera among the triangles", perspective * inside },
        { "mirrored object", perspective * view * glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)) },
        { "stretched, turned and moved object",
            perspective * view * glm::translate(glm::mat4(1), glm::vec3(0.5f, -1, 2)) * glm::rotate(glm::mat4(1), 0.7f, glm::vec3(1, 1, 0))
                * glm::scale(glm::mat4(1), glm::vec3(3, 0.2f, 1)) },
    };
    for (const Case& test : cases) {
        const glm::vec4 cofactors = facing::ClipCofactors(test.objectToClip);
        int compared = 0;
        for (std::size_t t = 0; t < planes.size(); ++t) {
            bool inFront = false;
            const float area = ScreenArea(test.objectToClip, positions[t * 3], positions[t * 3 + 1], positions[t * 3 + 2], inFront);
            if (!inFront || std::abs(area) < 1e-4f)
                continue;
            ++compared;
            EXPECT_EQ(glm::dot(cofactors, planes[t]) > 0, area > 0) << test.name << ", triangle " << t;
        }
        EXPECT_GT(compared, 100) << test.name;
    }
}

// Small triangles far from their mesh's own origin (placed back in view by the object matrix) keep
// their sign: the per-triangle half must not be worked out from products of large coordinates.
TEST(TriangleFacingTest, SmallTrianglesFarFromTheMeshOriginKeepTheirSign)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    const glm::vec3 far(300, 0, 300);
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t t = 0; t < 20000; ++t) {
        const glm::vec3 centre = far + glm::vec3(unit(random), unit(random), unit(random)) * 5.0f;
        for (int corner = 0; corner < 3; ++corner) {
            positions.push_back(centre + glm::vec3(unit(random), unit(random), unit(random)) * 0.02f);
            indices.push_back(static_cast<std::uint32_t>(positions.size() - 1));
        }
    }
    const auto planes = facing::TrianglePlanes(positions, indices);
    const glm::mat4 objectToClip = glm::perspectiveLH(glm::radians(60.0f), 1.5f, 0.3f, 100.0f)
        * glm::lookAtLH(glm::vec3(1, 2, -8), glm::vec3(0), glm::vec3(0, 1, 0)) * glm::translate(glm::mat4(1), -far);
    const glm::vec4 cofactors = facing::ClipCofactors(objectToClip);
    int compared = 0;
    int wrong = 0;
    for (std::size_t t = 0; t < planes.size(); ++t) {
        const double area = ScreenAreaExact(objectToClip, positions[t * 3], positions[t * 3 + 1], positions[t * 3 + 2]);
        if (std::abs(area) < 1e-5)
            continue;
        ++compared;
        // A wrong sign past the edge-on margin would leave a visible triangle out of the draw.
        const float product = glm::dot(cofactors, planes[t]);
        if (std::abs(product) > 1e-3f && (product > 0) != (area > 0))
            ++wrong;
    }
    EXPECT_GT(compared, 5000);
    EXPECT_EQ(wrong, 0);
}

// Indices past the vertices (a mesh whose vertices were cut before its triangles were set again) are
// left to GL like degenerate triangles, not read.
TEST(TriangleFacingTest, TrianglesPastTheVerticesAreLeftToGl)
{
    const std::vector<glm::vec3> positions { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } };
    const auto planes = facing::TrianglePlanes(positions, { 0, 1, 2, 0, 1, 7 });
    ASSERT_EQ(planes.size(), 2u);
    EXPECT_NE(planes[0], glm::vec4(0));
    EXPECT_EQ(planes[1], glm::vec4(0));
}

TEST(TriangleFacingTest, DegenerateTrianglesAreLeftToGl)
{
    const std::vector<glm::vec3> positions = { { 0, 0, 0 }, { 1, 1, 1 }, { 2, 2, 2 }, { 0, 0, 0 } };
    const auto planes = facing::TrianglePlanes(positions, { 0, 1, 2, 0, 3, 1 });
    std::vector<facing::Run> runs;
    facing::VisibleRuns(planes, glm::vec4(0, 0, 0.5f, 1), 1.0f, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 0u);
    EXPECT_EQ(runs[0].count, 2u);
}

// Every triangle left out of the runs is one GL culls; long culled stretches split the draw, short
// ones are drawn through.
TEST(TriangleFacingTest, RunsLeaveOutOnlySurelyCulledTriangles)
{
    auto sphere = MeshBuilder::Sphere(1, 48, 32);
    const auto& indices = sphere->GetTriangles(0);
    const auto planes = facing::TrianglePlanes(sphere->vertices(), indices);
    const glm::mat4 objectToClip = glm::perspectiveLH(glm::radians(60.0f), 1.0f, 0.3f, 100.0f)
        * glm::lookAtLH(glm::vec3(0, 0, -4), glm::vec3(0), glm::vec3(0, 1, 0));
    std::vector<facing::Run> runs;
    facing::VisibleRuns(planes, facing::ClipCofactors(objectToClip), 1.0f, runs);
    ASSERT_FALSE(runs.empty());

    std::vector<bool> drawn(planes.size(), false);
    std::size_t total = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (r > 0) {
            EXPECT_GT(runs[r].first, runs[r - 1].first + runs[r - 1].count) << "runs are apart and in order";
        }
        for (std::uint32_t t = runs[r].first; t < runs[r].first + runs[r].count; ++t)
            drawn[t] = true;
        total += runs[r].count;
    }
    for (std::size_t t = 0; t < planes.size(); ++t) {
        if (drawn[t])
            continue;
        bool inFront = false;
        const float area = ScreenArea(objectToClip, sphere->vertices()[indices[t * 3]], sphere->vertices()[indices[t * 3 + 1]],
            sphere->vertices()[indices[t * 3 + 2]], inFront);
        EXPECT_GT(area, 0) << "triangle " << t << " is left out but faces the camera";
    }
    // From four radii away, about three eighths of a sphere face the camera.
    EXPECT_LT(total, planes.size() * 6 / 10);
    EXPECT_GT(total, planes.size() / 4);
}

// Runs worked out for one view hold for every view whose cofactors lie within REUSE_DISTANCE: a
// mesh turned or moved by a hair leaves out no triangle that now faces the camera.
TEST(TriangleFacingTest, RunsHoldForViewsCloseToTheirOwn)
{
    auto sphere = MeshBuilder::Sphere(1, 128, 96);
    const auto& indices = sphere->GetTriangles(0);
    const auto& vertices = sphere->vertices();
    const auto planes = facing::TrianglePlanes(vertices, indices);
    const glm::mat4 viewProjection = glm::perspectiveLH(glm::radians(60.0f), 1.0f, 0.3f, 100.0f)
        * glm::lookAtLH(glm::vec3(0.4f, 0.3f, -3), glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::vec4 cofactors = facing::ClipCofactors(viewProjection);
    std::vector<facing::Run> runs;
    facing::VisibleRuns(planes, cofactors, 1.0f, runs);
    std::vector<bool> drawn(planes.size(), false);
    for (const facing::Run& run : runs)
        for (std::uint32_t t = run.first; t < run.first + run.count; ++t)
            drawn[t] = true;

    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int view = 0; view < 100; ++view) {
        // The mesh turned about a random axis and moved along a random direction, by as much as
        // keeps its cofactors just inside the distance: the views that test the runs hardest.
        const glm::vec3 axis = glm::normalize(glm::vec3(unit(random), unit(random), unit(random)) + glm::vec3(0, 0, 1e-3f));
        const glm::vec3 shift(unit(random), unit(random), unit(random));
        auto objectToClip = [&](float amount) {
            return viewProjection * glm::translate(glm::mat4(1), shift * amount) * glm::rotate(glm::mat4(1), amount, axis);
        };
        float inside = 0;
        float outside = 0.1f;
        for (int halving = 0; halving < 30; ++halving) {
            const float amount = (inside + outside) / 2;
            (glm::distance(facing::ClipCofactors(objectToClip(amount)), cofactors) <= facing::REUSE_DISTANCE ? inside : outside) = amount;
        }
        const glm::mat4 moved = objectToClip(inside);
        ASSERT_LE(glm::distance(facing::ClipCofactors(moved), cofactors), facing::REUSE_DISTANCE);
        for (std::size_t t = 0; t < planes.size(); ++t) {
            if (drawn[t])
                continue;
            const double area
                = ScreenAreaExact(moved, vertices[indices[t * 3]], vertices[indices[t * 3 + 1]], vertices[indices[t * 3 + 2]]);
            ASSERT_GT(area, 0) << "view " << view << ": triangle " << t << " is left out but faces the camera";
        }
    }
}

namespace {

class SkippedBackFacesTest : public HeadlessRenderTest {
protected:
    // The camera's picture with the skipping on, expected equal to the one with it off.
    void ExpectSamePicture(Camera& camera, const char* name)
    {
        RenderPipeline::SetSkipsBackFaces(false);
        const Image whole = RenderAndRead(camera);
        RenderPipeline::SetSkipsBackFaces(true);
        const Image skipped = RenderAndRead(camera);
        ASSERT_EQ(whole.pixels().size(), skipped.pixels().size());
        int differing = 0;
        int lit = 0;
        for (std::size_t i = 0; i < whole.pixels().size(); ++i) {
            differing += whole.pixels()[i] == skipped.pixels()[i] ? 0 : 1;
            lit += whole.pixels()[i].r > 0 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << name;
        EXPECT_GT(lit, 1000) << name << ": the mesh is in the picture";
    }
};

} // namespace

TEST_F(SkippedBackFacesTest, PicturesMatchDrawingEveryTriangle)
{
    Mesh& sphere = Keep(MeshBuilder::Sphere(1, 32, 24));
    Mesh& box = Keep(MeshBuilder::RoundedBox({ 1.2f, 1.6f, 0.5f }, 0.2f, 10));
    // Vertex colours tell the triangles apart, so any left out shows.
    for (Mesh* mesh : { &sphere, &box }) {
        std::vector<glm::vec4> colors;
        for (std::size_t i = 0; i < mesh->vertices().size(); ++i)
            colors.emplace_back(0.3f + 0.7f * static_cast<float>(i % 7) / 6.0f, static_cast<float>(i % 5) / 4.0f, 0.5f, 1);
        mesh->SetColors(colors);
    }
    ShaderSource colored;
    colored.vertex = "out vec4 v_color;\nvoid main() { v_color = a_color; gl_Position = ZfObjectToClip(a_position); }\n";
    colored.fragment = "in vec4 v_color;\nout vec4 fragColor;\nvoid main() { fragColor = v_color; }\n";
    ShaderRegistry::Register("Test/VertexColor", colored);
    colored.state.cull = CullMode::Front;
    ShaderRegistry::Register("Test/VertexColorInside", colored);
    Material& lit = MakeMaterial("Test/VertexColor");
    Material& insideMaterial = MakeMaterial("Test/VertexColorInside");

    struct Case {
        const char* name;
        Mesh* mesh;
        Material* material;
        glm::vec3 scale;
        glm::vec3 camera;
        bool orthographic;
        float nearPlane = 0.3f;
    };
    const Case cases[] = {
        { "sphere, perspective", &sphere, &lit, glm::vec3(1), { 0.3f, 0.5f, -4 }, false },
        { "rounded box, orthographic", &box, &lit, glm::vec3(1), { 0.2f, 0.1f, -4 }, true },
        { "mirrored rounded box", &box, &lit, glm::vec3(-1, 1, 1), { 0.4f, 0.3f, -3 }, false },
        { "inside faces drawn", &sphere, &insideMaterial, glm::vec3(1), { 0, 0.2f, -4 }, false },
        { "near plane through the sphere", &sphere, &lit, glm::vec3(1), { 0, 0.1f, -2 }, false, 1.2f },
        { "camera inside the sphere", &sphere, &insideMaterial, glm::vec3(3), { 0.2f, 0, -0.5f }, false },
    };
    for (const Case& test : cases) {
        auto& object = MakeMeshObject(test.name, *test.mesh, *test.material);
        object.transform().SetLocalScale(test.scale);
        object.transform().SetEulerAngles({ 20, 30, 0 });
        Camera& camera = MakeCamera(test.camera, test.orthographic);
        camera.SetOrthographicSize(1.5f);
        camera.SetNearClipPlane(test.nearPlane);
        ExpectSamePicture(camera, test.name);
        Destroy(camera.gameObject());
        Destroy(object);
        Frame();
    }
}

// The runs of a draw are kept for the next frames that see the mesh the same way: they must not
// outlive a change of the mesh or of the way it is seen.
TEST_F(SkippedBackFacesTest, RunsKeptFromEarlierFramesFollowTheMeshAndThePose)
{
    Mesh& sphere = Keep(MeshBuilder::Sphere(1, 32, 24));
    ShaderSource colored;
    colored.vertex = "out vec4 v_color;\nvoid main() { v_color = a_color; gl_Position = ZfObjectToClip(a_position); }\n";
    colored.fragment = "in vec4 v_color;\nout vec4 fragColor;\nvoid main() { fragColor = v_color; }\n";
    ShaderRegistry::Register("Test/VertexColorKept", colored);
    auto colorVertices = [&](float shade) {
        std::vector<glm::vec4> colors;
        for (std::size_t i = 0; i < sphere.vertices().size(); ++i)
            colors.emplace_back(shade + (1 - shade) * static_cast<float>(i % 7) / 6.0f, static_cast<float>(i % 5) / 4.0f, 0.5f, 1);
        sphere.SetColors(colors);
    };
    colorVertices(0.3f);
    auto& object = MakeMeshObject("sphere", sphere, MakeMaterial("Test/VertexColorKept"));
    object.transform().SetEulerAngles({ 20, 30, 0 });
    Camera& camera = MakeCamera({ 0.3f, 0.5f, -4 }, false);
    ExpectSamePicture(camera, "first frames");
    ExpectSamePicture(camera, "the same again");

    object.transform().SetEulerAngles({ 80, -40, 10 });
    ExpectSamePicture(camera, "turned");
    camera.transform().SetPosition({ -1, 0.2f, -3 });
    ExpectSamePicture(camera, "camera moved");

    // Turned inside out in place: the kept runs would leave out the faces now in front.
    std::vector<std::uint32_t> reversed = sphere.GetTriangles(0);
    for (std::size_t i = 0; i + 2 < reversed.size(); i += 3)
        std::swap(reversed[i + 1], reversed[i + 2]);
    sphere.SetTriangles(reversed);
    sphere.SetVertices(std::vector<glm::vec3>(sphere.vertices().begin(), sphere.vertices().end()));
    for (glm::vec3 scale : { glm::vec3(-1, 1, 1), glm::vec3(1) }) {
        object.transform().SetLocalScale(scale);
        ExpectSamePicture(camera, "inside out");
    }
    // Vertices moved with the triangles left as they are.
    std::vector<glm::vec3> squashed = sphere.vertices();
    for (glm::vec3& position : squashed)
        position.z *= -0.5f;
    sphere.SetVertices(squashed);
    colorVertices(0.4f);
    ExpectSamePicture(camera, "squashed through itself");
}
