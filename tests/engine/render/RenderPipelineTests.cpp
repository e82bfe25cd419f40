/*
 * Drives the render pipeline through small scenes and checks the pixels that come back. The
 * typical test puts a flat quad before the camera from FrontCamera, draws it with RenderAndRead
 * and compares a few pixels with a pure colour; blue there means that only the background was
 * drawn. Many tests change one thing between two draws, so that state wrongly kept from the first
 * would show in the second. The longer tests draw the same objects in two ways and expect equal
 * pictures. PNG reading and writing is checked here as well.
 */
#include "HeadlessRenderTest.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace engine;

namespace {

const Color32 RED { 255, 0, 0, 255 };
const Color32 GREEN { 0, 255, 0, 255 };
const Color32 BLUE { 0, 0, 255, 255 };

// In a 256 pixel frame this is (128, 128), just right of and above the exact middle, as rows count
// from the bottom.
Color32 Centre(const Image& image) { return image.GetPixel(image.width() / 2, image.height() / 2); }

} // namespace

class RenderPipelineTest : public HeadlessRenderTest {
protected:
    // An orthographic camera showing the square -1..1 around the origin, over a blue background.
    Camera& FrontCamera()
    {
        // Two units across 256 pixels make 128 pixels to a unit, so world x falls on column 128 +
        // 128 * x. Each call makes another camera, which the tests with several cameras rely on.
        Camera& camera = MakeCamera({ 0, 0, -5 }, true);
        camera.SetOrthographicSize(1);
        camera.SetBackgroundColor({ 0, 0, 1, 1 });
        return camera;
    }
};

TEST_F(RenderPipelineTest, ReadbackRunsFromTheBottomRowUp)
{
    Camera& camera = FrontCamera();
    // One unit high and raised by 0.5, the quad covers y from 0 to 1. Row 4 near the bottom must
    // then show the background and row 251 near the top the quad.
    Mesh& quad = Keep(MeshBuilder::Quad({ 2, 1 }));
    MakeMeshObject("TopHalf", quad, MakeMaterial("Unlit/Color", { 1, 0, 0, 1 }), { 0, 0.5f, 0 });

    Image frame = RenderAndRead(camera);

    EXPECT_PRED3(Near, frame.GetPixel(FRAME_SIZE / 2, 4), BLUE, 6) << Describe(frame.GetPixel(FRAME_SIZE / 2, 4));
    EXPECT_PRED3(Near, frame.GetPixel(FRAME_SIZE / 2, FRAME_SIZE - 5), RED, 6) << Describe(frame.GetPixel(FRAME_SIZE / 2, FRAME_SIZE - 5));
}

TEST_F(RenderPipelineTest, PngFilesStoreTheTopRowFirst)
{
    // orientation.png was written by hand: a red top row over a blue bottom row.
    auto bytes = Resources::LoadBytes("Sprites/orientation", { ".png" });
    ASSERT_TRUE(bytes);
    auto decoded = PngCodec::Decode(*bytes);
    ASSERT_TRUE(decoded);
    // Images count rows from the bottom while the file stores the top row first, so decoding has
    // to flip them: row 0 is the file's last row.
    EXPECT_EQ(decoded->GetPixel(0, 0), BLUE);
    EXPECT_EQ(decoded->GetPixel(0, 1), RED);

    // A round trip alone would also pass if both directions forgot the flip; the two checks above,
    // on a file not made by the encoder, rule that out.
    auto again = PngCodec::Decode(PngCodec::Encode(*decoded));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels(), decoded->pixels());
}

TEST_F(RenderPipelineTest, MalformedPngBytesGiveNoImage)
{
    auto bytes = Resources::LoadBytes("Sprites/orientation", { ".png" });
    ASSERT_TRUE(bytes);
    // The first half still begins with a valid PNG signature, so the decoder has to notice that
    // data is missing. The repeated byte and the empty input already fail at the signature.
    std::vector<std::uint8_t> truncated(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(bytes->size() / 2));
    std::vector<std::uint8_t> garbage(64, 0x42);
    EXPECT_FALSE(PngCodec::Decode(truncated));
    EXPECT_FALSE(PngCodec::Decode(garbage));
    EXPECT_FALSE(PngCodec::Decode({}));
}

TEST_F(RenderPipelineTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone)
{
    Camera& camera = FrontCamera();
    Mesh& quad = Keep(MeshBuilder::Quad({ 1, 2 }));
    Material& shared = MakeMaterial("Unlit/Color", { 0, 1, 0, 1 });
    auto& left = MakeMeshObject("Left", quad, shared, { -0.5f, 0, 0 });
    MakeMeshObject("Right", quad, shared, { 0.5f, 0, 0 });

    auto* renderer = left.GetComponent<MeshRenderer>();
    // The first call gives the renderer a copy of the shared material and later calls return that
    // same copy. The renderer's shared material then names the copy too, while the other object
    // keeps the original.
    Material* own = renderer->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(renderer->material(), own);
    EXPECT_EQ(renderer->sharedMaterial(), own);
    own->SetColor({ 1, 0, 0, 1 });

    EXPECT_EQ(shared.color(), glm::vec4(0, 1, 0, 1));
    Image frame = RenderAndRead(camera);
    // Columns 64 and 192 are the middles of the two quads, which are centred at x -0.5 and 0.5.
    EXPECT_PRED3(Near, frame.GetPixel(FRAME_SIZE / 4, FRAME_SIZE / 2), RED, 6);
    EXPECT_PRED3(Near, frame.GetPixel(3 * FRAME_SIZE / 4, FRAME_SIZE / 2), GREEN, 6);
}

TEST_F(RenderPipelineTest, CullingMaskDecidesWhichLayersAreDrawn)
{
    struct Case {
        std::uint32_t mask;
        int layer;
        bool drawn;
    };
    // Bit n of the mask admits layer n: 1 << 8 shows layer 8 but not 14, ~(1 << 9) shows every
    // layer except 9, and 0 shows none.
    const Case cases[] = {
        { 0xffffffffu, 0, true },
        { 1u << 8, 8, true },
        { 1u << 8, 14, false },
        { 0, 0, false },
        { ~(1u << 9), 9, false },
        { (1u << 14) | (1u << 15), 15, true },
    };
    Camera& camera = FrontCamera();
    Mesh& quad = Keep(MeshBuilder::Quad({ 2, 2 }));
    auto& object = MakeMeshObject("Quad", quad, MakeMaterial("Unlit/Color", { 1, 0, 0, 1 }));
    // One camera and one object go through all the cases, so a changed mask or layer has to reach
    // the very next draw.
    for (const Case& test : cases) {
        camera.SetCullingMask(test.mask);
        object.SetLayer(test.layer);
        Color32 centre = Centre(RenderAndRead(camera));
        EXPECT_PRED3(Near, centre, test.drawn ? RED : BLUE, 6) << "mask " << test.mask << ", layer " << test.layer;
    }
}

TEST_F(RenderPipelineTest, DisabledRenderersAndInactiveObjectsAreNotDrawn)
{
    Camera& camera = FrontCamera();
    Mesh& quad = Keep(MeshBuilder::Quad({ 2, 2 }));
    auto& object = MakeMeshObject("Quad", quad, MakeMaterial("Unlit/Color", { 1, 0, 0, 1 }));

    // The two switches are tried separately: the component off on an active object, then the
    // component on under an inactive object. The red picture at the end shows that the blue ones
    // did not come from a quad that never draws.
    object.GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), BLUE, 6);
    object.GetComponent<MeshRenderer>()->SetEnabled(true);
    object.SetActive(false);
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), BLUE, 6);
    object.SetActive(true);
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), RED, 6);
}

// Cameras pick their renderers by layer from a list kept beside the renderers: each change of an
// object's layer and each renderer leaving or joining the list reaches every camera's next picture.
TEST_F(RenderPipelineTest, EachCameraDrawsItsLayersThroughChangesOfLayersAndRenderers)
{
    Camera& first = FrontCamera();
    first.SetCullingMask(1u << 1);
    Camera& second = FrontCamera();
    second.SetCullingMask(1u << 2);
    Camera& every = FrontCamera();
    every.SetCullingMask(~0u);
    // Three columns, each two thirds of a unit wide and centred at -2/3, 0 and 2/3, fill the view
    // from -1 to 1 without overlap.
    Mesh& column = Keep(MeshBuilder::Quad({ 2.f / 3, 2 }));
    Material& red = MakeMaterial("Unlit/Color", { 1, 0, 0, 1 });
    GameObject* columns[3];
    for (int i = 0; i < 3; ++i)
        columns[i] = &MakeMeshObject("Column", column, red, { static_cast<float>(i - 1) * 2.f / 3, 0, 0 });
    auto renderer = [&](int i) { return columns[i]->GetComponent<MeshRenderer>(); };
    columns[0]->SetLayer(1);
    columns[1]->SetLayer(2);
    columns[2]->SetLayer(1);
    // Which of the three columns a camera shows, left to right: 'x' drawn, '.' not.
    auto shown = [&](Camera& camera) {
        const Image frame = RenderAndRead(camera);
        std::string columnsShown;
        // Samples the middle of each third: (2 * i + 1) * 256 / 6 gives columns 42, 128 and 213.
        for (int i = 0; i < 3; ++i)
            columnsShown += Near(frame.GetPixel((2 * i + 1) * FRAME_SIZE / 6, FRAME_SIZE / 2), RED, 6) ? 'x' : '.';
        return columnsShown;
    };
    auto expect = [&](const char* step, const char* byFirst, const char* bySecond, const char* byEvery) {
        // The layers are a list of their own beside the renderers, paired by position, so the two
        // must have equal lengths after each step.
        EXPECT_EQ(Renderer::ActiveRendererLayers().size(), Renderer::ActiveRenderers().size()) << step;
        EXPECT_EQ(shown(first), byFirst) << step;
        EXPECT_EQ(shown(second), bySecond) << step;
        EXPECT_EQ(shown(every), byEvery) << step;
    };

    expect("at first", "x.x", ".x.", "xxx");
    columns[1]->SetLayer(1);
    expect("middle to layer 1", "xxx", "...", "xxx");
    columns[1]->SetLayer(2);
    expect("middle back to layer 2", "x.x", ".x.", "xxx");
    renderer(0)->SetEnabled(false);
    expect("left disabled", "..x", ".x.", ".xx");
    renderer(0)->SetEnabled(true);
    expect("left enabled again, now last", "x.x", ".x.", "xxx");
    columns[2]->SetActive(false);
    expect("right inactive", "x..", ".x.", "xx.");
    // The layer changes while the renderer is out of the list, so the new value has to be picked
    // up when it joins again.
    columns[2]->SetLayer(2);
    columns[2]->SetActive(true);
    expect("right to layer 2 while inactive, then active", "x..", ".xx", "xxx");
    // A 32-bit mask has bits 0 to 31, so layers 40 and -1 match no camera, not even one with all
    // bits set. Shifting a 32-bit value by such an amount is undefined in C++, so the layer's
    // range has to be tested before any shift.
    columns[0]->SetLayer(40);
    expect("left on a layer no mask can name", "...", ".xx", ".xx");
    columns[0]->SetLayer(-1);
    expect("left on a negative layer", "...", ".xx", ".xx");
    // Destroy is followed by a frame, so that the object is gone before the next check.
    Destroy(*columns[1]);
    Frame();
    expect("middle destroyed", "...", "..x", "..x");
    // Given no position, it stands at the origin, in the middle third that the destroyed column
    // left empty.
    GameObject& added = MakeMeshObject("Column", column, red);
    added.SetLayer(1);
    columns[0]->SetLayer(1);
    expect("a new middle on layer 1, left back on it", "xx.", "..x", "xxx");
}

TEST_F(RenderPipelineTest, UpdatedTextureBytesReachTheNextDraw)
{
    Camera& camera = FrontCamera();
    Texture2D mask(32, 32);
    Material& material = MakeMaterial("Unlit/Texture");
    material.SetMainTexture(&mask);
    MakeMeshObject("Quad", Keep(MeshBuilder::Quad({ 2, 2 })), material);

    // One texture object is filled three times, so each fill has to be uploaded again; otherwise
    // the draw would still show the previous colour.
    for (Color32 color : { RED, GREEN, BLUE }) {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 32 * 32; ++i)
            bytes.insert(bytes.end(), { color.r, color.g, color.b, color.a });
        ASSERT_TRUE(mask.SetPixelData(bytes));
        mask.Apply();
        EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), color, 6) << Describe(color);
    }
    // The texture needs 32 * 32 * 4 = 4096 bytes, so a list of ten is refused.
    EXPECT_FALSE(mask.SetPixelData(std::vector<std::uint8_t>(10)));
}

TEST_F(RenderPipelineTest, FogFollowsItsModeWithDistance)
{
    struct Case {
        FogMode mode;
        float density;
        float start;
        float end;
        int expectedRed; // a white quad 10 units away in black fog
    };
    // The expected red is 255 times the share of the quad's light left after 10 units. Linear fog
    // from 0 to 20 leaves (20 - 10) / 20 = 0.5, or 128; a start of 10 leaves the quad clear and an
    // end of 10 hides it. Exponential fog leaves exp(-0.1 * 10) = 0.368, or 94. The squared mode
    // agrees at that density, since 1 squared is 1, so only the last row tells the two apart:
    // exp(-0.25) = 0.779, or 199.
    const Case cases[] = {
        { FogMode::Linear, 0, 0, 20, 128 },
        { FogMode::Linear, 0, 10, 30, 255 },
        { FogMode::Linear, 0, 0, 10, 0 },
        { FogMode::Exponential, 0.1f, 0, 0, 94 },
        { FogMode::ExponentialSquared, 0.1f, 0, 0, 94 },
        { FogMode::ExponentialSquared, 0.05f, 0, 0, 199 },
    };
    Camera& camera = MakeCamera({ 0, 0, -10 }, true);
    camera.SetOrthographicSize(1);
    MakeMeshObject("Quad", Keep(MeshBuilder::Quad({ 2, 2 })), MakeMaterial("Unlit/Color", { 1, 1, 1, 1 }));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({ 0, 0, 0, 1 });
    for (const Case& test : cases) {
        RenderSettings::SetFogMode(test.mode);
        RenderSettings::SetFogDensity(test.density);
        RenderSettings::SetFogStartDistance(test.start);
        RenderSettings::SetFogEndDistance(test.end);
        Color32 centre = Centre(RenderAndRead(camera));
        EXPECT_NEAR(centre.r, test.expectedRed, 3) << "mode " << static_cast<int>(test.mode) << " density " << test.density;
    }
    // Turning fog off must win over the mode and distances still set by the last case.
    RenderSettings::SetFog(false);
    EXPECT_EQ(Centre(RenderAndRead(camera)).r, 255);
}

TEST_F(RenderPipelineTest, ImageEffectsRunInComponentOrder)
{
    ShaderSource addRed;
    addRed.vertex = BuiltinShaders::BlitVertex();
    addRed.fragment = R"(
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) + vec4(0.5, 0.0, 0.0, 0.0); }
)";
    addRed.state.depthTest = CompareFunction::Always;
    addRed.state.cull = CullMode::Off;
    ShaderRegistry::Register("Test/AddRed", addRed);
    Material& add = MakeMaterial("Test/AddRed");
    Material& halve = MakeMaterial("Hidden/BlitColor", { 0.5f, 0.5f, 0.5f, 1 });

    Camera& camera = FrontCamera();
    camera.SetBackgroundColor({ 0, 0, 0, 1 });
    // Adding and halving do not commute, so the red that is left shows which effect ran first.
    // Further down the materials are swapped and the components stay in place.
    auto& first = camera.gameObject().AddComponent<ImageEffect>();
    auto& second = camera.gameObject().AddComponent<ImageEffect>();
    first.SetMaterial(&add);
    second.SetMaterial(&halve);
    EXPECT_NEAR(Centre(RenderAndRead(camera)).r, 64, 2); // (0 + 0.5) * 0.5

    first.SetMaterial(&halve);
    second.SetMaterial(&add);
    EXPECT_NEAR(Centre(RenderAndRead(camera)).r, 128, 2); // 0 * 0.5 + 0.5

    // With the adding effect off, only the halving of black remains. A disabled effect must pass
    // the picture on instead of blanking or repeating a step.
    second.SetEnabled(false);
    EXPECT_NEAR(Centre(RenderAndRead(camera)).r, 0, 2);
}

TEST_F(RenderPipelineTest, ImageEffectsAddedOrRemovedAfterAFrameTakePartInTheNext)
{
    Material& halve = MakeMaterial("Hidden/BlitColor", { 0.5f, 0.5f, 0.5f, 1 });
    Camera& camera = FrontCamera();
    camera.SetBackgroundColor({ 1, 1, 1, 1 });
    // A draw without effects comes first, so that a list of effects remembered from it would be
    // out of date below. Each effect halves white once, so red tells how many ran: 255 for none,
    // 128 for one, 64 for two.
    EXPECT_NEAR(Centre(RenderAndRead(camera)).r, 255, 2);

    auto& first = camera.gameObject().AddComponent<ImageEffect>();
    first.SetMaterial(&halve);
    EXPECT_NEAR(Centre(RenderAndRead(camera)).r, 128, 2);
    camera.gameObject().AddComponent<ImageEffect>().SetMaterial(&halve);
    EXPECT_NEAR(Centre(RenderAndRead(camera)).r, 64, 2);

    DestroyImmediate(first);
    EXPECT_NEAR(Centre(RenderAndRead(camera)).r, 128, 2);
    // An effect elsewhere changes nothing here.
    FrontCamera().gameObject().AddComponent<ImageEffect>().SetMaterial(&halve);
    EXPECT_NEAR(Centre(RenderAndRead(camera)).r, 128, 2);
}

TEST_F(RenderPipelineTest, RenderTextureShownOnAMeshCarriesWhatItsCameraSaw)
{
    RenderTexture target(16, 16, 0);
    target.SetFilterMode(FilterMode::Point);
    Camera& inner = MakeCamera({ 50, 0, -5 }, true);
    inner.SetBackgroundColor({ 0, 1, 0, 1 });
    inner.SetTargetTexture(&target);
    // Nothing stands on layer 3, so the texture receives only the green background.
    inner.SetCullingMask(1u << 3);
    // Drawn by hand before the other camera, whose quad samples this texture.
    inner.Render();
    Image picture = target.ReadPixels();
    ASSERT_EQ(picture.width(), 16);
    EXPECT_PRED3(Near, picture.GetPixel(8, 8), GREEN, 2);

    Camera& camera = FrontCamera();
    camera.SetCullingMask(~(1u << 3));
    Material& display = MakeMaterial("Unlit/Texture");
    display.SetMainTexture(&target);
    MakeMeshObject("Display", Keep(MeshBuilder::Quad({ 2, 2 })), display);
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), GREEN, 2);

    Texture2D copy(1, 1);
    // The texture starts as 1 by 1, so reading has to resize it to the source's 16 by 16 as well
    // as fill it.
    copy.ReadPixels(target);
    EXPECT_EQ(copy.width(), 16);
    EXPECT_PRED3(Near, copy.GetPixel(3, 3), GREEN, 2);
}

TEST_F(RenderPipelineTest, BlitThroughAMaterialAndOntoItself)
{
    RenderTexture target(8, 8, 0);
    Graphics::Clear(&target, { 1, 1, 1, 1 });
    Material& halve = MakeMaterial("Hidden/BlitColor", { 0.5f, 1, 1, 1 });
    // OpenGL leaves the result undefined when a draw samples the texture it writes to, so a blit
    // onto its own source needs a copy in between. Two passes show that each one starts from the
    // last result: red goes 255, 128, 64, while green is multiplied by 1 and stays 255.
    Graphics::Blit(&target, &target, &halve);
    Graphics::Blit(&target, &target, &halve);
    Color32 pixel = target.ReadPixels().GetPixel(4, 4);
    EXPECT_NEAR(pixel.r, 64, 2);
    EXPECT_EQ(pixel.g, 255);
}

TEST_F(RenderPipelineTest, ScreenshotWritesTheLastFrameAsPng)
{
    Camera& camera = FrontCamera();
    camera.Render();
    const auto path = dataFolder() / "frame.png";
    std::string error;
    ASSERT_TRUE(context().Screenshot(path, &error)) << error;
    // Decoding the written file checks the picture itself, not merely that a file appeared.
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto decoded = PngCodec::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), FRAME_SIZE);
    EXPECT_PRED3(Near, Centre(*decoded), BLUE, 2);

    // The parent folder does not exist, so the write must fail and give a message.
    EXPECT_FALSE(context().Screenshot(dataFolder() / "missing-folder" / "frame.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RenderPipelineTest, MaterialWithAnUnknownShaderDrawsTheErrorColour)
{
    Camera& camera = FrontCamera();
    LogCapture log;
    MakeMeshObject("Quad", Keep(MeshBuilder::Quad({ 2, 2 })), MakeMaterial("No/Such/Shader"));
    // The quad is still drawn, in magenta, so a wrong shader name shows in the picture instead of
    // leaving a gap.
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), (Color32 { 255, 0, 255, 255 }), 2);
}

TEST_F(RenderPipelineTest, MirroredObjectsKeepTheirOutsideInFront)
{
    Camera& camera = FrontCamera();
    auto& object = MakeMeshObject("Mirrored", Keep(MeshBuilder::Quad({ 2, 2 })), MakeMaterial("Unlit/Color", { 1, 0, 0, 1 }));
    // A negative scale on one axis reverses the winding of the triangles on screen. The pipeline
    // has to swap the side it culls for such objects, or the quad would vanish.
    object.transform().SetLocalScale({ -1, 1, 1 });
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), RED, 6);
    object.transform().SetLocalScale({ 1, 1, 1 });
    // A half turn is no mirroring, as the winding rule stays the same; here the quad's back really
    // does face the camera and must be culled.
    object.transform().SetEulerAngles({ 0, 180, 0 });
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), BLUE, 6) << "a quad seen from behind is culled";
}

TEST_F(RenderPipelineTest, MaterialsWithoutATextureShowTheirColourAndTakeOneWhenGiven)
{
    Camera& camera = FrontCamera();
    Texture2D red(4, 4);
    red.Fill(RED);
    red.Apply();
    // With no texture set, the sampled value has to act as white for the material's green to come
    // through unchanged.
    MakeMeshObject("Quad", Keep(MeshBuilder::Quad({ 2, 2 })), MakeMaterial("Unlit/Texture", { 0, 1, 0, 1 }));
    Material& lit = MakeMaterial("Unlit/Texture", { 1, 1, 1, 1 });
    // Stands one unit nearer to the camera than the first quad, so it hides that one as soon as it
    // is active.
    auto& second = MakeMeshObject("Second", Keep(MeshBuilder::Quad({ 2, 2 })), lit, { 0, 0, -1 });
    second.SetActive(false);
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), GREEN, 2);

    second.SetActive(true);
    lit.SetMainTexture(&red);
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), RED, 2);
    // If the red texture were still bound, the blue set next would multiply with it to black, so a
    // blue picture proves that the texture is gone.
    lit.SetMainTexture(nullptr);
    lit.SetColor({ 0, 0, 1, 1 });
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), BLUE, 2);
}

// Cameras leave out renderers wholly outside their view, and the picture stays what drawing them
// gives: a box swept across each side of the view, the near and the far plane of straight, turned and
// orthographic cameras looks exactly as the same box with bounds no view leaves out, and is left out
// once it is clear of the view by more than its size.
TEST_F(RenderPipelineTest, RenderersOutsideTheViewAreLeftOutAndThePictureStaysTheSame)
{
    struct View {
        const char* name;
        glm::vec3 position;
        glm::vec3 angles;
        bool orthographic;
    };
    const View views[] = {
        { "straight", { 0, 0, -5 }, { 0, 0, 0 }, false },
        { "turned", { 1, 2, -6 }, { 20, 30, 10 }, false },
        { "orthographic", { 0, 0, -5 }, { -15, 40, 0 }, true },
    };
    constexpr float HALF = 0.25f; // the box's half size
    constexpr float DEPTH = 4;     // how far ahead the sides are crossed
    constexpr float HALF_ANGLE = 25;
    Mesh& box = Keep(MeshBuilder::Box({ 2 * HALF, 2 * HALF, 2 * HALF }));
    // The same triangles, with two vertices no triangle uses stretching its bounds far around the
    // centre of the view, so that no test of the bounds can leave it out: the picture to compare with.
    Mesh& unbounded = Keep(std::make_unique<Mesh>("Unbounded box"));
    // Runs again for each position of the box, as the two extra vertices must lie around the
    // view's centre given in the box's own space. The vertex count does not change, so the
    // triangles, normals and texture coordinates set once below stay valid.
    auto boundAround = [&](const glm::vec3& centre) {
        auto vertices = box.vertices();
        vertices.push_back(centre - glm::vec3(100));
        vertices.push_back(centre + glm::vec3(100));
        unbounded.SetVertices(vertices);
    };
    {
        // The two extra vertices need entries in these lists too. The vertices are set before the
        // triangles, since indices are refused when they go beyond the vertex list.
        auto normals = box.normals();
        auto uvs = box.uv();
        normals.resize(normals.size() + 2, glm::vec3(0, 0, 1));
        uvs.resize(uvs.size() + 2, glm::vec2(0));
        boundAround(glm::vec3(0));
        unbounded.SetNormals(normals);
        unbounded.SetUVs(0, uvs);
        unbounded.SetTriangles(box.GetTriangles(0));
    }
    auto& object = MakeMeshObject("Box", box, MakeMaterial("Unlit/Color", { 1, 0, 0, 1 }));
    auto* filter = object.GetComponent<MeshFilter>();
    // Turned about two axes, the box has world bounds larger than itself, so near an edge the
    // bounds may touch the view while no pixel of the box does.
    object.transform().SetEulerAngles({ 30, 45, 0 });
    for (const View& view : views) {
        Camera& camera = MakeCamera(view.position, view.orthographic);
        camera.SetBackgroundColor({ 0, 0, 1, 1 });
        camera.SetOrthographicSize(1.5f);
        camera.SetFieldOfView(2 * HALF_ANGLE);
        camera.SetFarClipPlane(9);
        camera.transform().SetEulerAngles(view.angles);
        const glm::vec3 right = camera.transform().right();
        const glm::vec3 up = camera.transform().up();
        const glm::vec3 forward = camera.transform().forward();
        // One distance serves for all four sides below, which holds only for a square frame.
        ASSERT_FLOAT_EQ(camera.aspect(), 1);
        // Where each side lies at DEPTH, and how far a box must be beyond it to be clear of the view:
        // the turned box's world bounds reach up to sqrt(3) * sqrt(3) * HALF from its centre.
        const float halfSide = view.orthographic ? 1.5f : DEPTH * std::tan(glm::radians(HALF_ANGLE));
        // Comes to 0.75 + 0.1 = 0.85, the last part being a margin on top of the bounds' reach.
        const float clear = 3 * HALF + 0.1f;
        struct Sweep {
            const char* side;
            glm::vec3 along; // in camera space, from the view's inside outwards
            float edge;      // how far along from the view's centre at DEPTH the side is
        };
        // Each edge is measured from the point 4 units ahead of the camera. The far plane at 9
        // lies 5 beyond it; the sides lie 4 * tan(25 degrees), about 1.87, away in perspective and
        // 1.5 in the orthographic view.
        const Sweep sweeps[] = {
            { "right", { 1, 0, 0 }, halfSide },
            { "left", { -1, 0, 0 }, halfSide },
            { "top", { 0, 1, 0 }, halfSide },
            { "bottom", { 0, -1, 0 }, halfSide },
            { "far", { 0, 0, 1 }, 9 - DEPTH },
            { "near", { 0, 0, -1 }, DEPTH - camera.nearClipPlane() },
        };
        for (const Sweep& sweep : sweeps) {
            int shown = 0;
            int leftOut = 0;
            // Starts 0.75 inside the edge and ends about 1.35 beyond it, in steps of 0.1, so each
            // sweep passes from a box that is seen to one that must be left out.
            for (float step = sweep.edge - 3 * HALF; step < sweep.edge + clear + 0.5f; step += 0.1f) {
                const glm::vec3 local = glm::vec3(0, 0, DEPTH) + sweep.along * step;
                // Builds the position from the camera's own axes, so the same sweeps fit the
                // turned views.
                object.transform().SetPosition(view.position + right * local.x + up * local.y + forward * local.z);
                const glm::vec3 viewCentre = view.position + forward * DEPTH;
                // Mesh vertices are in the object's space, so the view's centre is carried back
                // through the inverse of its matrix. This has to follow the move above, because
                // the matrix depends on the position.
                boundAround(glm::vec3(glm::inverse(object.transform().localToWorldMatrix()) * glm::vec4(viewCentre, 1)));
                filter->SetSharedMesh(&unbounded);
                const Image whole = RenderAndRead(camera);
                filter->SetSharedMesh(&box);
                // Reset right before the draw, so that the count covers this one render and 0
                // means the box was left out.
                RenderPipeline::ResetDrawCallCount();
                camera.Render();
                const bool drawn = RenderPipeline::drawCallCount() > 0;
                const Image frame = context().ReadScreen();
                // Judged on the comparison picture: the box is red on blue, so one pixel with
                // strong red is enough.
                const bool visible = std::any_of(whole.pixels().begin(), whole.pixels().end(), [](Color32 pixel) { return pixel.r > 128; });
                // Must hold when the box was left out too: then the comparison picture may not
                // contain a single pixel of it.
                EXPECT_TRUE(frame.pixels() == whole.pixels())
                    << view.name << " camera, " << sweep.side << ": the box at " << step << (drawn ? " drew differently" : " was left out");
                // Across a slanting side (perspective) the box is nearer to it than along the sweep.
                const bool slanting = !view.orthographic && sweep.along.z == 0;
                // The side leans by 25 degrees from the view's axis, so the distance to it is the
                // distance swept times cos(25 degrees), about 0.91: one unit along the sweep is
                // 0.91 from the side.
                const float beyond = (step - sweep.edge) * (slanting ? std::cos(glm::radians(HALF_ANGLE)) : 1);
                // Between the edge and this limit the box may be drawn or left out, as long as the
                // picture is right. Only beyond it is leaving out required.
                if (beyond > clear) {
                    EXPECT_FALSE(drawn) << view.name << " camera, " << sweep.side << ": the box clear of the view at " << step
                                        << " was drawn";
                }
                shown += visible;
                leftOut += !drawn;
            }
            // Without these two checks a sweep that never met the view, or never left it, would
            // pass without testing anything.
            EXPECT_GT(shown, 0) << view.name << " camera, " << sweep.side;
            EXPECT_GT(leftOut, 0) << view.name << " camera, " << sweep.side;
        }
        camera.gameObject().SetActive(false);
    }
}

// Lit objects drawn one after another through one material each get the normals of their own
// pose: each half of the picture of two differently turned and stretched spheres, one of them in
// two sub-meshes, is what the object drawn alone by a pipeline that assumes nothing gives.
TEST_F(RenderPipelineTest, LitObjectsDrawnOneAfterAnotherEachTakeTheirOwnNormals)
{
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({ 40, -60, 0 });
    sun.AddComponent<Light>();
    RenderSettings::SetAmbientLight({ 0.1f, 0.1f, 0.1f, 1 });
    Camera& camera = FrontCamera();
    camera.SetOrthographicSize(2);
    Material& lit = MakeMaterial("Lit", { 1, 1, 1, 1 });
    Mesh& sphere = Keep(MeshBuilder::Sphere(0.9f));
    // The same sphere in two sub-meshes: its first and second half of the triangles.
    Mesh& halves = Keep(std::make_unique<Mesh>(sphere));
    {
        const auto& triangles = sphere.GetTriangles(0);
        // Dividing by 6 before multiplying by 3 gives a cut at a whole triangle near the half: 30
        // indices are cut at 15, and 33 also at 15, which leaves 18 for the second part. The list
        // read here belongs to the sphere, so filling the other mesh does not disturb it.
        const auto middle = triangles.begin() + static_cast<std::ptrdiff_t>(triangles.size() / 6 * 3);
        halves.SetSubMeshCount(2);
        halves.SetTriangles({ triangles.begin(), middle }, 0);
        halves.SetTriangles({ middle, triangles.end() }, 1);
    }
    auto& left = MakeMeshObject("Left", sphere, lit, { -1, 0, 0 });
    left.transform().SetEulerAngles({ 0, 0, 35 });
    // With a scale that differs by axis, normals turn differently from positions, so normals
    // computed for the other object would shade this one visibly wrong.
    left.transform().SetLocalScale({ 1, 0.5f, 1 });
    auto& right = MakeMeshObject("Right", halves, lit, { 1, 0, 0 });
    right.transform().SetEulerAngles({ 20, -50, -30 });
    right.transform().SetLocalScale({ 0.5f, 1, 0.8f });

    const Image both = RenderAndRead(camera);
    right.SetActive(false);
    // Drops what the pipeline remembers from earlier draws, so the picture of the single object
    // cannot inherit values set for the other one.
    RenderPipeline::InvalidateState();
    const Image leftAlone = RenderAndRead(camera);
    right.SetActive(true);
    left.SetActive(false);
    RenderPipeline::InvalidateState();
    const Image rightAlone = RenderAndRead(camera);
    int shaded = 0;
    for (int y = 0; y < FRAME_SIZE; ++y) {
        for (int x = 0; x < FRAME_SIZE; ++x) {
            // The view runs from x -2 to 2 and the spheres, of radius 0.9 at most, are centred at
            // -1 and 1. Neither crosses the middle, so each half can be compared with the picture
            // of its own object.
            const Image& alone = x < FRAME_SIZE / 2 ? leftAlone : rightAlone;
            ASSERT_EQ(both.GetPixel(x, y), alone.GetPixel(x, y)) << "at " << x << ", " << y;
            shaded += !(alone.GetPixel(x, y) == BLUE);
        }
    }
    // More than 65536 / 8 = 8192 pixels must differ from the background, so two empty pictures
    // cannot pass as equal.
    EXPECT_GT(shaded, FRAME_SIZE * FRAME_SIZE / 8);
}

// A material's values reach the uniforms they name through every change of either side: a value
// set after the first draw, another shader, the shader's source replaced by one with other uniforms,
// a texture's offset, two materials taking turns, and a copy made after its source was drawn.
TEST_F(RenderPipelineTest, MaterialValuesFollowTheirUniformsThroughChangesOfEitherSide)
{
    // Every source declares the same uniforms; the colour it draws decides which of them are live.
    auto drawing = [](const std::string& colour) {
        ShaderSource source;
        source.vertex = "out vec2 v_uv;\nvoid main() { v_uv = a_uv0; gl_Position = ZfObjectToClip(a_position); }\n";
        // In _MainTex_ST the first two numbers scale the texture coordinates and the last two
        // shift them.
        source.fragment = "uniform vec4 _A;\nuniform vec4 _B;\nuniform float _Mix;\nuniform sampler2D _MainTex;\n"
                          "uniform vec4 _MainTex_ST;\nin vec2 v_uv;\nout vec4 fragColor;\nvoid main() {\n"
                          "    vec4 sampled = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw);\n"
                          "    fragColor = ("
            + colour + ") * sampled;\n}\n";
        source.properties = { { "_A", ShaderPropertyType::Color, { 1, 0, 0, 1 }, "white" },
            { "_B", ShaderPropertyType::Color, { 0, 1, 0, 1 }, "white" }, { "_Mix", ShaderPropertyType::Float, glm::vec4(0), "white" },
            { "_MainTex", ShaderPropertyType::Texture, glm::vec4(0), "white" } };
        return source;
    };
    // Both shaders mix the same two colours in opposite order and _Mix defaults to 0, so the first
    // shows _A, the second shows _B, and a change of shader alone changes the colour.
    ShaderRegistry::Register("Test/PickA", drawing("mix(_A, _B, _Mix)"));
    ShaderRegistry::Register("Test/PickB", drawing("mix(_B, _A, _Mix)"));
    Camera& camera = FrontCamera();
    Material& material = MakeMaterial("Test/PickA", glm::vec4(1));
    Material& other = MakeMaterial("Test/PickA", glm::vec4(1));
    other.SetColor("_A", { 1, 1, 0, 1 });
    auto& object = MakeMeshObject("Quad", Keep(MeshBuilder::Quad({ 2, 2 })), material);
    auto* renderer = object.GetComponent<MeshRenderer>();
    const Color32 WHITE { 255, 255, 255, 255 };
    const Color32 YELLOW { 255, 255, 0, 255 };
    // Left half black, right half white, to see the texture's offset.
    Texture2D halves(2, 1);
    halves.SetPixel(0, 0, { 0, 0, 0, 255 });
    halves.SetPixel(1, 0, WHITE);
    halves.SetFilterMode(FilterMode::Point);
    halves.SetWrapMode(TextureWrapMode::Repeat);
    halves.Apply();

    // Only _B is set on the material here; _A stays unset so that the first draw has to take the
    // shader's red default.
    material.SetColor("_B", { 0, 0, 1, 1 });
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), RED, 2) << "the shader's default for _A";
    material.SetColor("_A", { 1, 1, 1, 1 });
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), WHITE, 2) << "_A set after the first draw";
    material.SetShader("Test/PickB");
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), BLUE, 2) << "_B under the other shader";
    // The new source goes in under the same name while the material keeps using it. It reads
    // neither _A nor _Mix, so uniform positions found for the old program may not fit the new one
    // and have to be looked up again.
    ShaderRegistry::Register("Test/PickB", drawing("_B"));
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), BLUE, 2) << "_B, once the source reads no other colour";
    ShaderRegistry::Register("Test/PickB", drawing("_A"));
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), WHITE, 2) << "_A, once the source reads no other colour";
    material.SetShader("Test/PickA");
    // A mix of 1 turns mix(_A, _B, _Mix) from white into the blue of _B. The material had no value
    // of its own for _Mix before this draw.
    material.SetFloat("_Mix", 1);
    EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), BLUE, 2) << "_Mix added";
    // From here on the picture is blue times the texture: one half black, the other blue.
    material.SetTexture("_MainTex", &halves);
    const Image whole = RenderAndRead(camera);
    // Half of a repeating two-pixel texture is one pixel: the left sample at 0.25 moves to 0.75,
    // and the right one at 0.75 moves to 1.25, which wraps to 0.25.
    material.SetTextureOffset("_MainTex", { 0.5f, 0 });
    const Image shifted = RenderAndRead(camera);
    const int y = FRAME_SIZE / 2;
    const int left = FRAME_SIZE / 4;
    const int right = 3 * FRAME_SIZE / 4;
    EXPECT_FALSE(Near(whole.GetPixel(left, y), whole.GetPixel(right, y), 2)) << "the texture's two halves";
    EXPECT_TRUE(Near(whole.GetPixel(left, y), BLUE, 2) || Near(whole.GetPixel(right, y), BLUE, 2));
    EXPECT_PRED3(Near, shifted.GetPixel(left, y), whole.GetPixel(right, y), 2) << "the offset swaps the halves";
    EXPECT_PRED3(Near, shifted.GetPixel(right, y), whole.GetPixel(left, y), 2);
    // Two rounds make each material draw after the other more than once, so neither may rely on
    // uniforms still holding its own values. The other material has no texture and must show plain
    // yellow, without the black half.
    for (int turn = 0; turn < 2; ++turn) {
        renderer->SetSharedMaterial(&other);
        EXPECT_PRED3(Near, Centre(RenderAndRead(camera)), YELLOW, 2) << "the other material, turn " << turn;
        renderer->SetSharedMaterial(&material);
        EXPECT_TRUE(RenderAndRead(camera).pixels() == shifted.pixels()) << "turn " << turn;
    }
    // From this call on the renderer draws with a copy, which must take over the colours, the mix,
    // the texture and its offset.
    Material* own = renderer->material();
    ASSERT_NE(own, &material);
    EXPECT_TRUE(RenderAndRead(camera).pixels() == shifted.pixels()) << "the copy draws as its source";
    // These changes go to the source, which the renderer no longer uses, so a copy that still
    // shared its values would draw a different picture.
    material.SetTextureOffset("_MainTex", { 0, 0 });
    material.SetColor("_B", { 0, 1, 0, 1 });
    EXPECT_TRUE(RenderAndRead(camera).pixels() == shifted.pixels()) << "the copy keeps its own values";
}
