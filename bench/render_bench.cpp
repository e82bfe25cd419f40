// Frame cost of a scene shaped like the main scene, drawn offscreen on this machine's GL, and the
// cost of updating a small mask texture.

#include "bench/HeadlessBenchContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int DEVICE_COUNT = 10;
constexpr int DEVICE_SCREEN_LAYER_FIRST = 16;

// Parts of the scene, so each one's cost can be seen on its own. The full frame has all of them.
// FLAT swaps every shader for the least any shader could do (see RegisterFlatShaders).
enum Part : unsigned {
    SKY = 1,
    FOG = 2,
    EFFECT = 4,
    GROUND = 8,
    DEVICES = 16,
    SCREENS = 32,
    ALL = 63,
    FLAT = 64,
};

// The cheapest stand-ins for the frame's shaders: positions only and one colour, no varyings; the
// screens and the effect read their texture once per pixel, which is the least showing a picture
// takes. What the frame costs with these is what this GL cannot go below for the same work.
void RegisterFlatShaders()
{
    ShaderSource flat;
    flat.vertex = "void main() { gl_Position = ZfObjectToClip(a_position); }\n";
    flat.fragment = "uniform vec4 _Color;\nout vec4 fragColor;\nvoid main() { fragColor = _Color; }\n";
    flat.properties = { { "_Color", ShaderPropertyType::Color, glm::vec4(1), "white" } };
    ShaderRegistry::Register("Bench/Flat", flat);

    ShaderSource sky = flat;
    sky.vertex = "void main() { gl_Position = (zf_MatrixVP * vec4(a_position + zf_CameraPosition, 1.0)).xyww; }\n";
    sky.state.depthWrite = false;
    sky.state.cull = CullMode::Off;
    sky.renderQueue = RENDER_QUEUE_BACKGROUND;
    ShaderRegistry::Register("Bench/FlatSky", sky);

    ShaderSource textured;
    textured.vertex = "out vec2 v_uv;\nvoid main() { v_uv = a_uv0; gl_Position = ZfObjectToClip(a_position); }\n";
    textured.fragment
        = "uniform sampler2D _MainTex;\nin vec2 v_uv;\nout vec4 fragColor;\nvoid main() { fragColor = texture(_MainTex, v_uv); }\n";
    textured.properties = { { "_MainTex", ShaderPropertyType::Texture, glm::vec4(0), "white" } };
    ShaderRegistry::Register("Bench/FlatTexture", textured);
}

// Ten device bodies of about 5,000 triangles each, each with a 128 x 128 screen (mipmapped,
// trilinear) drawn by its own orthographic camera, a lit background, the main camera with sky, fog
// and one full-screen effect. Without SKY the main camera clears to a colour.
struct MainSceneLike {
    TestRun run;
    Runtime& runtime = run.context().StartRuntime();
    std::unique_ptr<Mesh> body = MeshBuilder::RoundedBox({ 1.2f, 1.6f, 0.5f }, 0.2f, 10);
    std::unique_ptr<Mesh> quad = MeshBuilder::Quad();
    std::unique_ptr<Mesh> ground = MeshBuilder::Box();
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<RenderTexture>> screens;
    std::vector<Transform*> movingPixels;
    Material sky { "Skybox/Gradient" };
    Material effect { "Hidden/BlitColor" };
    bool flat = false;
    int frame = 0;

    explicit MainSceneLike(unsigned parts)
        : flat((parts & FLAT) != 0)
    {
        runtime.AddSystem<RenderSystem>(HeadlessBenchContext());
        if (flat) {
            RegisterFlatShaders();
            sky.SetShader("Bench/FlatSky");
            effect.SetShader("Hidden/Blit");
        }
        RenderSettings::SetSkybox(parts & SKY ? &sky : nullptr);
        RenderSettings::SetFog((parts & FOG) != 0);
        auto& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles({ 50, -30, 0 });
        sun.AddComponent<Light>();

        auto& mainCamera = GameObject::Create("Main Camera");
        mainCamera.SetTag("MainCamera");
        mainCamera.transform().SetPosition({ 0, 3, -9 });
        mainCamera.transform().LookAt({ 0, 0, 0 });
        auto& camera = mainCamera.AddComponent<Camera>();
        camera.SetCullingMask(0xffffu);
        if (!(parts & SKY))
            camera.SetClearFlags(CameraClearFlags::SolidColor);
        if (parts & EFFECT)
            mainCamera.AddComponent<ImageEffect>().SetMaterial(&effect);

        if (parts & GROUND) {
            Material& groundMaterial = Make(Lit(), { 0.5f, 0.6f, 0.5f, 1 });
            auto& floor = GameObject::Create("Ground");
            floor.transform().SetLocalScale({ 30, 0.1f, 30 });
            floor.transform().SetPosition({ 0, -1, 0 });
            floor.AddComponent<MeshFilter>().SetSharedMesh(ground.get());
            floor.AddComponent<MeshRenderer>().SetSharedMaterial(&groundMaterial);
        }

        for (int i = 0; i < DEVICE_COUNT; ++i) {
            const glm::vec3 position((i % 5 - 2) * 1.8f, 0, (i / 5) * 2.5f);
            auto& device = GameObject::Create("Device");
            device.transform().SetPosition(position);
            if (parts & DEVICES) {
                device.AddComponent<MeshFilter>().SetSharedMesh(body.get());
                device.AddComponent<MeshRenderer>().SetSharedMaterial(&Make(Lit(), { 0.9f, 0.3f + i * 0.05f, 0.3f, 1 }));
            }
            if (parts & SCREENS)
                AddScreen(device, i);
        }
    }

    void AddScreen(GameObject& device, int i)
    {
        screens.push_back(std::make_unique<RenderTexture>(128, 128, 0));
        screens.back()->SetUseMipMap(!flat);
        screens.back()->SetFilterMode(flat ? FilterMode::Bilinear : FilterMode::Trilinear);
        Material& display = Make(flat ? "Bench/FlatTexture" : "Unlit/Texture", glm::vec4(1));
        display.SetMainTexture(screens.back().get());
        auto& screen = GameObject::Create("Screen", device.transform());
        screen.transform().SetLocalPosition({ 0, 0.2f, -0.26f });
        screen.transform().SetLocalScale({ 0.8f, 0.8f, 1 });
        screen.AddComponent<MeshFilter>().SetSharedMesh(quad.get());
        screen.AddComponent<MeshRenderer>().SetSharedMaterial(&display);

        // The screen's own content, far away on its own layer.
        const int layer = DEVICE_SCREEN_LAYER_FIRST + i;
        const glm::vec3 far(1000 + i * 100, 0, 0);
        auto& screenCamera = GameObject::Create("ScreenCamera");
        screenCamera.transform().SetPosition(far + glm::vec3(0, 0, -5));
        auto& ortho = screenCamera.AddComponent<Camera>();
        ortho.SetOrthographic(true);
        ortho.SetOrthographicSize(1);
        ortho.SetDepth(-1);
        ortho.SetClearFlags(CameraClearFlags::SolidColor);
        ortho.SetBackgroundColor({ 1, 1, 1, 1 });
        ortho.SetCullingMask(1u << layer);
        ortho.SetTargetTexture(screens.back().get());
        for (int pixel = 0; pixel < 6; ++pixel) {
            auto& content = GameObject::Create("Pixel");
            content.SetLayer(layer);
            content.transform().SetPosition(far + glm::vec3(-0.6f + pixel * 0.25f, 0.1f * pixel, 0));
            content.transform().SetLocalScale(glm::vec3(0.2f));
            content.AddComponent<MeshFilter>().SetSharedMesh(quad.get());
            content.AddComponent<MeshRenderer>().SetSharedMaterial(&Make(flat ? "Bench/Flat" : "Unlit/Color", { 0.1f, 0.1f, 0.1f, 1 }));
            if (pixel == 0)
                movingPixels.push_back(&content.transform());
        }
    }

    // One frame; every screen's content moves, so no screen could be left as it was.
    void Step()
    {
        ++frame;
        for (Transform* pixel : movingPixels)
            pixel->Translate({ 0, frame % 2 ? 0.05f : -0.05f, 0 });
        runtime.Step(1 / 60.0f);
    }

    const char* Lit() const { return flat ? "Bench/Flat" : "Lit"; }

    Material& Make(const char* shader, glm::vec4 color)
    {
        materials.push_back(std::make_unique<Material>(shader));
        materials.back()->SetColor(color);
        return *materials.back();
    }
};

// One timed frame, kept out of line so a profiler can count just these (callgrind --toggle-collect).
[[gnu::noinline]] void TimedFrame(MainSceneLike& scene)
{
    scene.Step();
    // Counting only finished frames: GL queues work, so wait for it.
    Graphics::Finish();
}

void RunFrames(benchmark::State& state, unsigned parts)
{
    MainSceneLike scene(parts);
    state.SetLabel(HeadlessBenchContext().rendererName() + ", " + std::to_string(scene.body->triangleCount()) + " triangles per device");
    for (int warm = 0; warm < 3; ++warm)
        scene.Step();
    Graphics::Finish();
    for (auto _ : state)
        TimedFrame(scene);
}

// The whole frame: the figure the frame-time goal is about.
void MainSceneFrame(benchmark::State& state) { RunFrames(state, ALL); }
BENCHMARK(MainSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3)->Repetitions(5);

// One part at a time over the main camera's clear, to see where the frame's time goes (parts
// overlap on the rasteriser threads, so these do not add up to the whole).
void MainScenePart(benchmark::State& state, unsigned parts) { RunFrames(state, parts); }
#define MAIN_SCENE_PART(name, parts) BENCHMARK_CAPTURE(MainScenePart, name, parts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)
MAIN_SCENE_PART(clear_only, 0);
MAIN_SCENE_PART(sky_only, SKY);
MAIN_SCENE_PART(effect_only, EFFECT);
MAIN_SCENE_PART(ground_only, GROUND | FOG);
MAIN_SCENE_PART(devices_only, DEVICES | FOG);
MAIN_SCENE_PART(screens_only, SCREENS | FOG);
MAIN_SCENE_PART(all_but_screens, ALL & ~SCREENS);
MAIN_SCENE_PART(all_but_devices, ALL & ~DEVICES);

// The floor: the same work with the cheapest shaders there are and no mip levels (see
// RegisterFlatShaders). No engine change can bring a part below its figure here.
void MainSceneFloor(benchmark::State& state, unsigned parts) { RunFrames(state, parts | FLAT); }
#define MAIN_SCENE_FLOOR(name, parts)                                                                                                      \
    BENCHMARK_CAPTURE(MainSceneFloor, name, parts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1)
MAIN_SCENE_FLOOR(devices_flat, DEVICES);
MAIN_SCENE_FLOOR(all_flat, ALL & ~FOG);

void MaskTextureUpdate(benchmark::State& state)
{
    HeadlessBenchContext();
    Texture2D mask(32, 32);
    mask.SetFilterMode(FilterMode::Bilinear);
    mask.Apply();
    std::vector<std::uint8_t> bytes(32 * 32 * 4, 255);
    std::uint8_t value = 0;
    for (auto _ : state) {
        bytes[static_cast<std::size_t>(value) * 4] = value;
        ++value;
        mask.SetPixelData(bytes);
        mask.Apply();
        benchmark::DoNotOptimize(mask.PrepareForSampling());
    }
}
BENCHMARK(MaskTextureUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
