/*
 * Loads materials, sprites, sprite sheets, models, meshes and templates by resource path and
 * checks what comes back: the values from the files, null for content that is missing or
 * malformed, and logged errors that name the path. Loaded objects are shared, so several checks
 * compare pointers instead of contents. The model tests also instantiate the loaded tree, draw it
 * with an orthographic camera and read the centre pixel, which shows facing, culling and blending.
 * Each LogCapture is created ahead of the load whose errors it has to see.
 */
#include "HeadlessRenderTest.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Templates.h"

using namespace engine;

class AssetTest : public HeadlessRenderTest { };

// The texture is compared by pointer: the material must hold the very object that Texture2D::Load
// returns for that path. Offset and scale belong to a texture property, so they are asked for by
// the name _MainTex.
TEST_F(AssetTest, MaterialFileSetsShaderAndProperties)
{
    Material* material = Material::Load("Materials/tinted");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shaderName(), "Unlit/Texture");
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.3f);
    EXPECT_EQ(material->GetTexture("_MainTex"), Texture2D::Load("Sprites/sheet"));
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), glm::vec2(2, 1));
    EXPECT_EQ(Material::Load("Materials/tinted"), material) << "loaded once";

    // A copy is a material of its own: its name gains an "(Instance)" suffix while the property
    // values carry over.
    Material copy(*material);
    EXPECT_EQ(copy.Name(), "Materials/tinted (Instance)");
    EXPECT_EQ(copy.GetColor("_Color"), material->GetColor("_Color"));
}

// All three paths give null, but only the unreadable file is checked for an error in the log. The
// last path climbs out of the resource folder and must give null as well.
TEST_F(AssetTest, BrokenOrMissingMaterialFilesGiveNull)
{
    LogCapture log;
    EXPECT_EQ(Material::Load("Materials/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Materials/broken"));
    EXPECT_EQ(Material::Load("Materials/none_such"), nullptr);
    EXPECT_EQ(Material::Load("../outside"), nullptr);
}

// HasProperty is true before anything has been set, so it answers from what the shader declares,
// not from what the material stores. A value set on the material then takes the place of the
// default: 0.6 becomes 2.
TEST_F(AssetTest, UnsetPropertiesReadTheShaderDefaults)
{
    Material material("Skybox/Gradient");
    EXPECT_TRUE(material.HasProperty("_SkyColor"));
    EXPECT_FALSE(material.HasProperty("_Nothing"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Exponent"), 0.6f);
    material.SetFloat("_Exponent", 2);
    EXPECT_FLOAT_EQ(material.GetFloat("_Exponent"), 2);
}

TEST_F(AssetTest, SpriteSheetFramesCountRowsFromTheTop)
{
    LogCapture log;
    SpriteSheet* sheet = SpriteSheet::Load("Sprites/sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->frames().size(), 2u) << "the frame without a full rect is skipped";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprites/sheet"));

    // The part after # picks one frame of the sheet. Rect y is measured from the bottom of the
    // picture: a frame 2 high that starts at row 0 from the top of this 4 high picture gets y = 4
    // - 0 - 2 = 2.
    Sprite* red = Sprite::Load("Sprites/sheet#red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->rect(), glm::vec4(0, 2, 2, 2));
    EXPECT_EQ(red->pivot(), glm::vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(red->pixelsPerUnit(), 2);
    const Color32 pixel = red->texture()->GetPixel(static_cast<int>(red->rect().x), static_cast<int>(red->rect().y));
    EXPECT_EQ(pixel, (Color32 { 255, 0, 0, 255 }));
    // Size is in world units: 2 pixels at 2 pixels per unit make 1.
    EXPECT_EQ(red->size(), glm::vec2(1, 1));
    EXPECT_EQ(sheet->FramesOf("red").size(), 0u) << "state frames are named red_0...";
    EXPECT_EQ(Sprite::Load("Sprites/sheet#nothing"), nullptr);

    // Without a # the same path gives the whole picture as one sprite, still with the sheet's
    // pixels per unit.
    Sprite* whole = Sprite::Load("Sprites/sheet");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect(), glm::vec4(0, 0, 4, 4));
    EXPECT_FLOAT_EQ(whole->pixelsPerUnit(), 2);
}

// A whole picture's nine-slice border comes from its sidecar, kept inside the picture; a sidecar that
// describes something else gives none, and one whose border is not four numbers is reported.
TEST_F(AssetTest, AWholePicturesBorderComesFromItsSidecar)
{
    // x and z of the border are the two horizontal insets. The sprite itself must load in every
    // case; a bad sidecar costs only the border.
    struct Case {
        const char* path;
        glm::vec4 border;
        bool reported;
    };
    // In the wide case 3 + 3 = 6 is more than the 4 pixels available, so the insets come down to 2
    // and 2, which together fill the width exactly.
    const Case cases[] = {
        { "Sprites/Borders/framed", { 1, 0, 2, 1 }, false },
        { "Sprites/Borders/wide", { 2, 0, 2, 0 }, false }, // 3 and 3 across a picture 4 wide
        { "Sprites/Borders/described", { 0, 0, 0, 0 }, false }, { "Sprites/Borders/broken", { 0, 0, 0, 0 }, true },
        { "Sprites/orientation", { 0, 0, 0, 0 }, false }, // no sidecar
    };
    for (const Case& test : cases) {
        // A new capture for each case, so an error from one picture cannot count for the next. The
        // comparison below also fails when an error is logged for a case that should have none.
        LogCapture log;
        Sprite* sprite = Sprite::Load(test.path);
        ASSERT_NE(sprite, nullptr) << test.path;
        EXPECT_EQ(sprite->border(), test.border) << test.path;
        EXPECT_EQ(log.Contains(LogLevel::Error, test.path), test.reported) << test.path;
    }
}

TEST_F(AssetTest, GltfModelBecomesANamedTreeMirroredIntoOurSpace)
{
    const Model* model = ModelLoader::Load("Models/plate");
    ASSERT_NE(model, nullptr);
    GameObject& root = model->Instantiate();
    Transform* plate = root.transform().Find("Root/Plate");
    ASSERT_NE(plate, nullptr);
    // The mirroring flips the sign of x. A flip alone would reverse the triangles' winding and
    // turn the plate inside out, which is what the two renders below look for.
    EXPECT_EQ(plate->localPosition(), glm::vec3(-1, 0, 0)) << "glTF's +X is our -X";
    auto* renderer = plate->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color"), glm::vec4(1, 0.5f, 0, 1));
    Mesh* mesh = plate->gameObject().GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "PlateMesh");
    EXPECT_EQ(mesh->triangleCount(), 2);

    // The plate faces glTF's +Z; after mirroring it must still face +Z, so only a camera on the +Z
    // side sees it (back faces are culled).
    RenderSettings::SetAmbientLight({ 1, 1, 1, 1 });
    // The camera keeps its default direction, +Z, and stands at x = -1 so that the plate is at the
    // centre of the frame. It sees the culled back, so the pixel is the black background.
    Camera& behind = MakeCamera({ -1, 0, -5 }, true);
    behind.SetOrthographicSize(1);
    Image fromBehind = RenderAndRead(behind);
    EXPECT_PRED3(Near, fromBehind.GetPixel(FRAME_SIZE / 2, FRAME_SIZE / 2), (Color32 { 0, 0, 0, 255 }), 2);
    Camera& inFront = MakeCamera({ -1, 0, 5 }, true);
    inFront.SetOrthographicSize(1);
    // From z = 5 the camera has to be turned round to face the plate. With white ambient light the
    // material colour arrives unchanged: 0.5 x 255 = 127.5, read as 128, with 3 of tolerance.
    inFront.transform().LookAt({ -1, 0, 0 });
    Image fromFront = RenderAndRead(inFront);
    EXPECT_PRED3(Near, fromFront.GetPixel(FRAME_SIZE / 2, FRAME_SIZE / 2), (Color32 { 255, 128, 0, 255 }), 3);
}

TEST_F(AssetTest, BlendedModelMaterialsDrawSeeThrough)
{
    const Model* glass = ModelLoader::Load("Models/glass_plate");
    const Model* plate = ModelLoader::Load("Models/plate");
    ASSERT_NE(glass, nullptr);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(glass->materials.front()->shaderName(), "Lit/Transparent");
    // The queue decides the drawing order: the glass must come in the transparent range to blend
    // over what is already drawn.
    EXPECT_GE(glass->materials.front()->renderQueue(), RENDER_QUEUE_TRANSPARENT);
    EXPECT_EQ(plate->materials.front()->shaderName(), "Lit") << "opaque materials stay opaque";

    // Seen against a white background, the glass tints it rather than covering it.
    RenderSettings::SetAmbientLight({ 1, 1, 1, 1 });
    GameObject& root = glass->Instantiate();
    Camera& camera = MakeCamera({ -1, 0, 5 }, true);
    camera.SetOrthographicSize(1);
    camera.SetBackgroundColor({ 1, 1, 1, 1 });
    camera.transform().LookAt({ -1, 0, 0 });
    // Worked out per channel: red 0.4 x 0.5 + 0.6 = 0.8, or 204; green 0.4 x 0.8 + 0.6 = 0.92, or
    // 235; blue 0.4 + 0.6 = 1, or 255.
    Image seen = RenderAndRead(camera);
    // 0.4 x (0.5, 0.8, 1) + 0.6 x white.
    EXPECT_PRED3(Near, seen.GetPixel(FRAME_SIZE / 2, FRAME_SIZE / 2), (Color32 { 204, 235, 255, 255 }), 3);
    engine::Destroy(root);
}

TEST_F(AssetTest, TemplatesPlaceModelsByResourcePath)
{
    RegisterRenderTypes();
    GameObject* prototype = Templates::Load("Templates/placed_plate");
    ASSERT_NE(prototype, nullptr);
    GameObject& shelf = Instantiate(*prototype);
    // The first Plate is the template's entry; Root/Plate below it is the tree that the model
    // brings. The entry's position stays on the entry's own node, apart from the offset inside the
    // model.
    Transform* plate = shelf.transform().Find("Plate/Root/Plate");
    ASSERT_NE(plate, nullptr) << "the model's tree under the entry's name";
    EXPECT_EQ(shelf.transform().Find("Plate")->localPosition(), glm::vec3(0, 1, 0));
    auto* renderer = plate->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // This pointer comparison holds only if loading the model again returns the one already
    // loaded, and if instantiating a template does not clone materials.
    EXPECT_EQ(renderer->sharedMaterial(), ModelLoader::Load("Models/plate")->materials.front().get())
        << "copies share the model's materials";
    EXPECT_EQ(plate->gameObject().GetComponent<MeshFilter>()->sharedMesh()->Name(), "PlateMesh");
}

TEST_F(AssetTest, MalformedModelsAndUnknownMeshesGiveNull)
{
    LogCapture log;
    EXPECT_EQ(ModelLoader::Load("Models/truncated"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Models/truncated"));
    // A mesh inside a model is addressed as the model path, # and the mesh name. A good model with
    // an unknown mesh name still gives null, as does an unknown name under Builtin.
    EXPECT_EQ(Mesh::Load("Models/plate#NoSuchMesh"), nullptr);
    ASSERT_NE(Mesh::Load("Models/plate#PlateMesh"), nullptr);
    EXPECT_EQ(Mesh::Load("Models/plate#PlateMesh")->resourcePath(), "Models/plate#PlateMesh");
    ASSERT_NE(Mesh::Load("Builtin/Sphere"), nullptr);
    EXPECT_EQ(Mesh::Load("Builtin/Teapot"), nullptr);
}
