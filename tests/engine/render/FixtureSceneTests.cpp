/*
 * Builds one scene in code, runs a single frame of it and compares the screen with the stored
 * picture named fixture_scene. The test registers its vignette shader first, since materials name
 * their shaders by string, then sets the global render settings and fills the scene. Two cameras
 * split the objects by layer: one draws a tilted box into a texture, the other draws the remaining
 * layers, including the quad that shows that texture. The textures and the sprite are locals of
 * the test, so they outlive both the frame and the readback.
 */
#include "HeadlessRenderTest.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Both culling masks are built from this one layer: the main camera leaves out bit 9 and the
// texture camera draws bit 9 alone, so the magenta box can reach the main picture only through the
// texture.
constexpr int SCREEN_LAYER = 9;

void RegisterVignette()
{
    ShaderSource source;
    source.vertex = BuiltinShaders::BlitVertex();
    // The shade falls with the squared distance from the centre. At a corner the dot product is
    // 0.25 + 0.25 = 0.5, so a strength of 0.5 gives 1 - 0.5 * 0.5 * 2 = 0.5, while the centre
    // keeps its full colour.
    source.fragment = R"(
uniform sampler2D _MainTex;
uniform float _Strength;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 centred = v_uv - 0.5;
    float shade = 1.0 - _Strength * dot(centred, centred) * 2.0;
    fragColor = vec4(texture(_MainTex, v_uv).rgb * shade, 1.0);
}
)";
    // A full-screen pass has to cover every pixel whatever depth the target holds and whichever
    // way its triangles wind, so depth testing, depth writes and culling are all off.
    source.state.depthTest = CompareFunction::Always;
    source.state.depthWrite = false;
    source.state.cull = CullMode::Off;
    source.properties = { { "_Strength", ShaderPropertyType::Float, glm::vec4(0.5f) } };
    ShaderRegistry::Register("Test/Vignette", source);
}

} // namespace

class FixtureSceneTest : public HeadlessRenderTest { };

// A small scene that touches every path of the pipeline at once: lit meshes, a sky, fog, a sprite,
// a camera drawing into a render texture shown on a quad, and a post effect.
TEST_F(FixtureSceneTest, MatchesTheReferencePicture)
{
    RegisterVignette();
    runtime().AddSystem<RenderSystem>(context());

    Material& sky = MakeMaterial("Skybox/Gradient");
    sky.SetColor("_SkyColor", { 0.2f, 0.4f, 0.9f, 1 });
    sky.SetColor("_HorizonColor", { 0.9f, 0.85f, 0.8f, 1 });
    RenderSettings::SetSkybox(&sky);
    RenderSettings::SetAmbientLight({ 0.25f, 0.25f, 0.3f, 1 });
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor({ 0.7f, 0.75f, 0.8f, 1 });
    // The objects near the origin are about 6 units from the camera and get little fog; FarBox at
    // z 12 is about 18 away, where the fog is almost complete.
    RenderSettings::SetFogStartDistance(5);
    RenderSettings::SetFogEndDistance(18);

    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({ 50, -30, 0 });
    sun.AddComponent<Light>();

    Camera& camera = MakeCamera({ 0, 2.2f, -6 });
    camera.gameObject().SetTag("MainCamera");
    camera.transform().LookAt({ 0, 0.6f, 0 });
    camera.SetClearFlags(CameraClearFlags::Skybox);
    camera.SetCullingMask(~(1u << SCREEN_LAYER));
    Material& vignette = MakeMaterial("Test/Vignette");
    camera.gameObject().AddComponent<ImageEffect>().SetMaterial(&vignette);

    Mesh& box = Keep(MeshBuilder::Box());
    Mesh& sphere = Keep(MeshBuilder::Sphere());
    Mesh& cylinder = Keep(MeshBuilder::Cylinder());
    Mesh& rounded = Keep(MeshBuilder::RoundedBox({ 1.5f, 1, 1 }, 0.3f));
    Mesh& quad = Keep(MeshBuilder::Quad());

    MakeMeshObject("Ground", box, MakeMaterial("Lit", { 0.5f, 0.55f, 0.5f, 1 }), { 0, -0.05f, 6 })
        .transform()
        .SetLocalScale({ 12, 0.1f, 24 });
    MakeMeshObject("Box", box, MakeMaterial("Lit", { 0.9f, 0.2f, 0.2f, 1 }), { -1.6f, 0.5f, 0 }).transform().SetEulerAngles({ 0, 30, 0 });
    MakeMeshObject("Sphere", sphere, MakeMaterial("Lit", { 0.2f, 0.8f, 0.3f, 1 }), { 0, 0.5f, 0.6f });
    MakeMeshObject("Cylinder", cylinder, MakeMaterial("Lit", { 0.2f, 0.3f, 0.9f, 1 }), { 1.6f, 0.5f, 0.3f })
        .transform()
        .SetLocalScale({ 0.8f, 0.5f, 0.8f });
    MakeMeshObject("FarBox", rounded, MakeMaterial("Lit", { 1, 1, 1, 1 }), { 0.5f, 0.5f, 12 });

    // A second camera draws a magenta box on its own layer into a texture, shown on a quad.
    RenderTexture screenTexture(64, 64, 16);
    Camera& screenCamera = MakeCamera({ 100, 0, -3 }, true);
    screenCamera.SetOrthographicSize(1);
    // There is only one frame, so this camera has to draw before the main one, or the quad would
    // show a texture not yet filled. The depth of -1 is what orders them.
    screenCamera.SetDepth(-1);
    screenCamera.SetBackgroundColor({ 1, 1, 1, 1 });
    screenCamera.SetCullingMask(1u << SCREEN_LAYER);
    screenCamera.SetTargetTexture(&screenTexture);
    auto& screenContent = MakeMeshObject("ScreenContent", box, MakeMaterial("Unlit/Color", { 0.8f, 0.1f, 0.8f, 1 }), { 100, 0, 0 });
    screenContent.SetLayer(SCREEN_LAYER);
    screenContent.transform().SetEulerAngles({ 0, 0, 45 });
    Material& display = MakeMaterial("Unlit/Texture");
    display.SetMainTexture(&screenTexture);
    MakeMeshObject("Display", quad, display, { 2.2f, 1.9f, 0 }).transform().SetLocalScale({ 1.2f, 1.2f, 1 });

    Texture2D checker(8, 8);
    checker.SetFilterMode(FilterMode::Point);
    // Odd cells are opaque yellow and even cells fully transparent: (0, 0) is clear and (1, 0) is
    // yellow. The scene has to show through the clear cells, and point filtering keeps their edges
    // hard.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.SetPixel(x, y, (x + y) % 2 ? Color32 { 255, 220, 0, 255 } : Color32 { 0, 0, 0, 0 });
    checker.Apply();
    auto sprite = Sprite::Create(&checker, { 0, 0, 8, 8 }, { 0.5f, 0.5f }, 8);
    auto& spriteObject = GameObject::Create("Sprite");
    spriteObject.transform().SetPosition({ -2.2f, 2, 0 });
    spriteObject.AddComponent<SpriteRenderer>().SetSprite(sprite.get());

    // No camera is rendered by hand here: this one call has to draw both, so the screen is read
    // straight after it.
    Frame();

    ExpectMatchesReference(context().ReadScreen(), "fixture_scene");
}
