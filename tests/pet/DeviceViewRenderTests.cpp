// A device model drawn through EGL: the body in its skin's colour, darkened where the poop mask read
// through the second UV set is dirty, and the drop shadow beside it.
#include "tests/pet/DeviceViewTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/DeviceSkinUtils.h"
#include "data/catalogues/SkinTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "pet/view/DeviceShaders.h"
#include "tests/support/SharedHeadlessContext.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int FRAME_SIZE = 160;
const glm::vec4 BACKGROUND { 0.5f, 0.5f, 0.5f, 1 };

std::string Describe(engine::Color32 color)
{
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " + std::to_string(color.b) + ")";
}

bool Near(engine::Color32 color, const glm::vec4& expected, int tolerance)
{
    const engine::Color32 want = engine::Color32::FromColor(expected);
    return std::abs(color.r - want.r) <= tolerance && std::abs(color.g - want.g) <= tolerance && std::abs(color.b - want.b) <= tolerance;
}

class DeviceViewRenderTest : public DeviceViewTest {
protected:
    static void SetUpTestSuite() { SharedHeadlessContext::Open(FRAME_SIZE, FRAME_SIZE); }
    static void TearDownTestSuite() { SharedHeadlessContext::Close(); }

    void SetUp() override
    {
        DeviceViewTest::SetUp();
        ASSERT_TRUE(SharedHeadlessContext::Get()) << "headless EGL context could not be opened: " << SharedHeadlessContext::Error();
        // Flat white light: a lit surface shows its albedo as it is.
        engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
        engine::RenderSettings::SetAmbientLight(glm::vec4(1));
    }

    // An orthographic camera straight above the model, so that a pixel shows the model-space x and z
    // under it, whatever the height of the surface there.
    engine::Camera& CameraAbove(const DeviceView& model)
    {
        engine::GameObject& object = engine::GameObject::Create("Render Camera");
        const glm::vec3 center = model.transform().position();
        object.transform().SetPosition(center + glm::vec3(0, 5, 0));
        object.transform().LookAt(center, glm::vec3(0, 0, 1));
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(0.75f);
        camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(BACKGROUND);
        return camera;
    }

    engine::Image Render(engine::Camera& camera)
    {
        camera.Render();
        return SharedHeadlessContext::Get()->ReadScreen();
    }

    // The pixel over a model-space point given by its share of the model's footprint in x and z.
    static engine::Color32 PixelAt(const engine::Image& frame, const engine::Camera& camera, const DeviceView& model, float u, float v)
    {
        const engine::Bounds footprint = model.ModelBounds(model.transform());
        const glm::vec3 local(footprint.min().x + u * footprint.size().x, footprint.max().y, footprint.min().z + v * footprint.size().z);
        const glm::vec3 screen = camera.WorldToScreenPoint(model.transform().TransformPoint(local));
        return frame.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

TEST_F(DeviceViewRenderTest, TheBodyWearsItsSkinAndShowsPoopWhereTheMaskIsDirty)
{
    DeviceManager& manager = MakeDevices(1);
    DeviceView& model = *ModelOf(*manager.CurrentDevice());
    const DeviceSkinProperties& skin = *DeviceDatabase::Instance()->GetSkinFromID("zof-sunset");
    const glm::vec4 bodyColor = DeviceSkinUtils::GetColorFromCell(skin.SkinTexture().get(), 1, 0);
    engine::Camera& camera = CameraAbove(model);

    // The mask's left half (u below 0.5) dirty, as the pooper hands it to the model's materials.
    engine::Texture2D mask(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            mask.SetPixel(x, y, x < 16 ? engine::Color32 { 0, 255, 255, 255 } : engine::Color32 { 255, 255, 255, 255 });
    mask.Apply();
    const auto materials = model.InstancedMaterials();
    ASSERT_FALSE(materials.empty());

    const engine::Image clean = Render(camera);
    for (engine::Material* material : materials) {
        material->SetTexture("_PoopTexture", &mask);
        material->SetFloat("_PoopThresshold", 0.5f);
    }
    const engine::Image dirty = Render(camera);

    // On the body between the screen and the buttons, and beside the buttons.
    struct Sample {
        float u, v;
        bool dirty;
    };
    for (const Sample sample :
        { Sample { 0.15f, 0.31f, true }, Sample { 0.85f, 0.31f, false }, Sample { 0.12f, 0.18f, true }, Sample { 0.88f, 0.18f, false } }) {
        SCOPED_TRACE("u " + std::to_string(sample.u) + " v " + std::to_string(sample.v));
        const engine::Color32 before = PixelAt(clean, camera, model, sample.u, sample.v);
        const engine::Color32 after = PixelAt(dirty, camera, model, sample.u, sample.v);
        EXPECT_TRUE(Near(before, bodyColor, 6)) << Describe(before) << " is not the skin's body colour";
        if (sample.dirty) {
            EXPECT_TRUE(Near(after, DeviceShaders::POOP_COLOR, 6)) << Describe(after);
        } else {
            EXPECT_TRUE(Near(after, bodyColor, 6)) << Describe(after) << " changed where the mask is clean";
        }
    }

    // Walking out over the body's near edge (the buttons' side): the body, a band of drop shadow, then the background.
    std::string walk;
    for (float v = 0.1f; v >= -0.2f; v -= 0.005f) {
        const engine::Color32 pixel = PixelAt(clean, camera, model, 0.7f, v);
        const char kind = Near(pixel, bodyColor, 12) ? 'b'
            : Near(pixel, BACKGROUND * 0.7f, 6)      ? 's'
            : Near(pixel, BACKGROUND, 3)             ? '.'
                                                     : '?';
        if (walk.empty() || walk.back() != kind)
            walk += kind;
    }
    EXPECT_EQ(walk.front(), 'b') << walk;
    EXPECT_NE(walk.find("s."), std::string::npos) << "no shadow between the body and the background: " << walk;
    EXPECT_EQ(walk.back(), '.') << walk;
}

} // namespace
