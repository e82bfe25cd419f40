/*
 * Implements the shared base of the drawing tests: it opens one graphics context for a suite,
 * prepares each test, builds cameras and mesh objects, and compares pictures with stored ones. The
 * suite's set-up must have opened the context before SetUp checks it, and context() relies on that
 * check. Objects are given plain pointers to meshes and materials that the fixture owns, so those
 * are released after the runtime. A test draws one camera with RenderAndRead or runs a frame, then
 * checks single pixels with Near or a whole picture with ExpectMatchesReference.
 */
#include "HeadlessRenderTest.h"

#include "tests/support/SharedHeadlessContext.h"

#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

} // namespace

bool Near(engine::Color32 a, engine::Color32 b, int tolerance)
{
    // The 8-bit channels become int before the subtraction, so 10 - 20 is -10 and not a wrapped
    // 246. Alpha counts like the other three.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance
        && std::abs(a.a - b.a) <= tolerance;
}

std::string Describe(engine::Color32 color)
{
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ", " + std::to_string(color.a)
        + ")";
}

void HeadlessRenderTest::SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_SIZE, FRAME_SIZE); }

void HeadlessRenderTest::TearDownTestSuite() { SharedHeadlessContext::Close(); }

void HeadlessRenderTest::SetUp()
{
    RuntimeTest::SetUp();
    // A failed assert returns from SetUp, so the lines below never run without a context, and
    // gtest then skips the test's body.
    ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
    run().UseAssets(RENDER_TEST_ASSETS);
    engine::Graphics::Clear(nullptr, { 0, 0, 0, 1 });
}

void HeadlessRenderTest::TearDown()
{
    // The runtime goes down while the meshes and materials given to its objects still exist; the
    // lists are emptied only afterwards.
    RuntimeTest::TearDown();
    _materials.clear();
    _meshes.clear();
}

// Dereferences without a check, so it may be used only once the assert in SetUp has passed.
engine::GraphicsContext& HeadlessRenderTest::context() { return *SharedHeadlessContext::Get(); }

engine::Camera& HeadlessRenderTest::MakeCamera(const glm::vec3& position, bool orthographic)
{
    auto& object = engine::GameObject::Create("Camera");
    object.transform().SetPosition(position);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographic(orthographic);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({ 0, 0, 0, 1 });
    return camera;
}

engine::GameObject& HeadlessRenderTest::MakeMeshObject(
    const std::string& name, engine::Mesh& mesh, engine::Material& material, const glm::vec3& position)
{
    auto& object = engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&material);
    return object;
}

engine::Image HeadlessRenderTest::RenderAndRead(engine::Camera& camera)
{
    camera.Render();
    if (camera.targetTexture())
        return camera.targetTexture()->ReadPixels();
    return context().ReadScreen();
}

engine::Mesh& HeadlessRenderTest::Keep(std::unique_ptr<engine::Mesh> mesh)
{
    // The list may move its pointers when it grows, but the meshes stay where they are on the
    // heap, so references handed out earlier remain valid.
    _meshes.push_back(std::move(mesh));
    return *_meshes.back();
}

engine::Material& HeadlessRenderTest::MakeMaterial(const std::string& shader, const glm::vec4& color)
{
    _materials.push_back(std::make_unique<engine::Material>(shader));
    // Set even when the caller gives no colour, so white replaces whatever default the shader has
    // for _Color.
    _materials.back()->SetColor("_Color", color);
    return *_materials.back();
}

void HeadlessRenderTest::ExpectMatchesReference(const engine::Image& image, const std::string& name)
{
    ASSERT_FALSE(image.empty());
    std::filesystem::create_directories(RENDER_TEST_OUTPUT);
    // Written before any comparison can end the test, so a missing or differing reference still
    // leaves a picture to look at.
    engine::PngCodec::WriteFile(std::filesystem::path(RENDER_TEST_OUTPUT) / (name + ".png"), image);

    const std::filesystem::path referencePath = std::filesystem::path(RENDER_TEST_REFERENCES) / (name + ".png");
    // Only the exact value 1 switches to writing; the test then returns without comparing
    // anything.
    if (const char* update = std::getenv("ZOFZOF_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        ASSERT_TRUE(engine::PngCodec::WriteFile(referencePath, image));
        return;
    }
    std::ifstream file(referencePath, std::ios::binary);
    ASSERT_TRUE(file) << "missing reference " << referencePath;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto reference = engine::PngCodec::Decode(bytes);
    ASSERT_TRUE(reference) << "unreadable reference " << referencePath;
    // The loop below reads both pixel lists at the same index, so the sizes must be equal before
    // it runs.
    ASSERT_EQ(reference->width(), image.width());
    ASSERT_EQ(reference->height(), image.height());

    // Rasterisers may round edges and dithering differently; the picture must agree everywhere else.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < image.pixels().size(); ++i)
        if (!Near(image.pixels()[i], reference->pixels()[i], 24))
            ++differing;
    // Half a percent of the pixels: a 256 by 256 frame has 65536, which allows 327 after integer
    // division. A picture of fewer than 200 pixels allows none.
    const std::size_t allowed = image.pixels().size() / 200;
    EXPECT_LE(differing, allowed) << name << ": " << differing << " pixels differ from " << referencePath << "; the rendered picture is in "
                                  << RENDER_TEST_OUTPUT;
}
