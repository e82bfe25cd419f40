#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Tests that draw: one headless EGL context per test suite, a fresh
// runtime and default render settings per test. A context that cannot be opened fails every test;
// rendering is never skipped.
class HeadlessRenderTest : public RuntimeTest {
protected:
    static constexpr int FRAME_SIZE = 256;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static engine::GraphicsContext& context();

    // A camera at `position` looking down +Z, drawing into the screen frame.
    engine::Camera& MakeCamera(const glm::vec3& position = { 0, 0, -5 }, bool orthographic = false);
    // An object with a MeshFilter and MeshRenderer.
    engine::GameObject& MakeMeshObject(
        const std::string& name, engine::Mesh& mesh, engine::Material& material, const glm::vec3& position = { 0, 0, 0 });
    // Draws `camera` now and reads its target (or the screen frame) back.
    engine::Image RenderAndRead(engine::Camera& camera);

    // Meshes and materials that live as long as the test.
    engine::Mesh& Keep(std::unique_ptr<engine::Mesh> mesh);
    engine::Material& MakeMaterial(const std::string& shader, const glm::vec4& color = glm::vec4(1));

    // Compares with tests/engine/render/reference/<name>.png (a few pixels may differ a little between
    // GL drivers); with ZOFZOF_UPDATE_REFERENCES=1 in the environment, writes the reference instead.
    // The picture is always written to the build folder for a look.
    void ExpectMatchesReference(const engine::Image& image, const std::string& name);

private:
    std::vector<std::unique_ptr<engine::Mesh>> _meshes;
    std::vector<std::unique_ptr<engine::Material>> _materials;
};

// Whether two pixels differ by at most `tolerance` in every channel.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 6);
std::string Describe(engine::Color32 color);
