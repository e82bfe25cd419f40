// Cameras drawing small render textures go through tiles of a shared page; what ends up in the
// textures must be what drawing straight into them gives.

#include "HeadlessRenderTest.h"

#include "engine/render/Graphics.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextureAtlas.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

const Color32 WHITE { 255, 255, 255, 255 };

// How many pixels of two same-sized pictures differ, and by how much at most in any channel.
struct Difference {
    int pixels = 0;
    int largest = 0;
};

Difference Compare(const Image& a, const Image& b)
{
    Difference difference;
    if (a.width() != b.width() || a.height() != b.height())
        return { a.width() * a.height() + 1, 255 };
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const Color32 p = a.pixels()[i];
        const Color32 q = b.pixels()[i];
        const int largest = std::max({ std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a) });
        if (largest > 0)
            ++difference.pixels;
        difference.largest = std::max(difference.largest, largest);
    }
    return difference;
}

} // namespace

class RenderTextureAtlasTest : public HeadlessRenderTest {
protected:
    // A camera on its own layer far from the origin showing a pattern that reaches every edge of
    // its texture: stripes of colour over a background, and a white square in one corner. Nothing
    // overlaps (without a depth buffer the drawing order would decide).
    Camera& PatternCamera(RenderTexture& target, int layer, const glm::vec4& background, const glm::vec4& stripes)
    {
        const glm::vec3 far(500.0f + layer * 50.0f, 0, 0);
        Camera& camera = MakeCamera(far + glm::vec3(0, 0, -5), true);
        camera.SetOrthographicSize(1);
        camera.SetBackgroundColor(background);
        camera.SetCullingMask(1u << layer);
        camera.SetTargetTexture(&target);
        _made.push_back(&camera.gameObject());
        const float halfWidth = static_cast<float>(target.width()) / static_cast<float>(target.height());
        Mesh& quad = Keep(MeshBuilder::Quad({ 0.3f, 1.1f }));
        Material& stripe = MakeMaterial("Unlit/Color", stripes);
        for (int i = 0; i < 4; ++i)
            Made(MakeMeshObject("Stripe", quad, stripe, far + glm::vec3((-0.85f + i * 0.55f) * halfWidth, 0, 0))).SetLayer(layer);
        Made(MakeMeshObject("Corner", Keep(MeshBuilder::Quad({ 0.4f, 0.4f })), MakeMaterial("Unlit/Color", glm::vec4(1)),
                 far + glm::vec3(halfWidth - 0.2f, 0.8f, 0)))
            .SetLayer(layer);
        return camera;
    }

    GameObject& Made(GameObject& object)
    {
        _made.push_back(&object);
        return object;
    }
    // Takes everything made so far out of the scene.
    void PutAway()
    {
        for (GameObject* object : _made)
            object->SetActive(false);
        _made.clear();
    }
    std::vector<GameObject*> _made;

    struct Drawn {
        std::vector<Image> pictures; // each texture read back
        Image shown;                 // the textures shown small on screen (minified: mip levels)
    };

    // Draws `count` textures of one size through their cameras (neighbours in a page when paging
    // is on), then shows them shrunk on the screen with trilinear filtering.
    Drawn DrawTextures(bool paging, glm::ivec2 size, int depthBits, int count)
    {
        RenderTextureAtlas::SetEnabled(paging);
        std::vector<std::unique_ptr<RenderTexture>> textures;
        std::vector<Camera*> cameras;
        for (int i = 0; i < count; ++i) {
            textures.push_back(std::make_unique<RenderTexture>(size.x, size.y, depthBits));
            textures.back()->SetUseMipMap(true);
            textures.back()->SetFilterMode(FilterMode::Trilinear);
            const float shade = 0.2f + 0.15f * static_cast<float>(i);
            cameras.push_back(&PatternCamera(*textures.back(), 8 + i, { shade, 0, 1 - shade, 1 }, { 1, shade, 0, 1 }));
        }
        for (Camera* camera : cameras)
            camera->Render();

        Drawn drawn;
        Camera& screen = MakeCamera({ 0, 0, -5 }, true);
        Made(screen.gameObject());
        screen.SetOrthographicSize(8);
        screen.SetCullingMask(1u << 1);
        Mesh& quad = Keep(MeshBuilder::Quad({ 1.5f, 1.5f }));
        for (int i = 0; i < count; ++i) {
            Material& display = MakeMaterial("Unlit/Texture");
            display.SetMainTexture(textures[static_cast<std::size_t>(i)].get());
            Made(MakeMeshObject(
                     "Display", quad, display, { -6.0f + 2.0f * static_cast<float>(i % 6), -6.0f + 2.0f * static_cast<float>(i / 6), 0 }))
                .SetLayer(1);
        }
        drawn.shown = RenderAndRead(screen);
        for (const auto& texture : textures)
            drawn.pictures.push_back(texture->ReadPixels());
        PutAway();
        return drawn;
    }
};

TEST_F(RenderTextureAtlasTest, PagedTexturesReadBackSampleAndMipLikeDirectlyDrawnOnes)
{
    struct Case {
        glm::ivec2 size;
        int depthBits;
        int count; // more than a page holds makes it be copied out and reused mid-way
    };
    const Case cases[] = {
        { { 128, 128 }, 0, 10 },
        { { 64, 32 }, 24, 3 },
        { { 16, 16 }, 0, 18 },
    };
    for (const Case& test : cases) {
        const Drawn direct = DrawTextures(false, test.size, test.depthBits, test.count);
        const Drawn paged = DrawTextures(true, test.size, test.depthBits, test.count);
        ASSERT_EQ(paged.pictures.size(), direct.pictures.size());
        for (std::size_t i = 0; i < direct.pictures.size(); ++i) {
            ASSERT_EQ(paged.pictures[i].width(), test.size.x);
            ASSERT_EQ(paged.pictures[i].height(), test.size.y);
            // Edge texels carry their own picture, not a neighbouring tile's.
            EXPECT_EQ(paged.pictures[i].GetPixel(test.size.x - 1, test.size.y - 1), WHITE) << "texture " << i;
            const Difference difference = Compare(paged.pictures[i], direct.pictures[i]);
            EXPECT_EQ(difference.pixels, 0) << test.size.x << "x" << test.size.y << ", texture " << i << ": up to " << difference.largest
                                            << " apart";
        }
        const Difference shown = Compare(paged.shown, direct.shown);
        EXPECT_EQ(shown.pixels, 0) << test.size.x << "x" << test.size.y << " shown minified: up to " << shown.largest << " apart";
    }
}

TEST_F(RenderTextureAtlasTest, DrawingStraightIntoATextureStartsFromWhatItsCameraDrew)
{
    RenderTexture target(32, 32, 0);
    Camera& camera = PatternCamera(target, 9, { 0, 0, 1, 1 }, { 0, 1, 0, 1 });
    camera.Render();
    Material& halve = MakeMaterial("Hidden/BlitColor", { 0.5f, 0.5f, 0.5f, 1 });
    RenderTexture copy(32, 32, 0);
    Graphics::Blit(&target, &copy, nullptr);
    Graphics::Blit(&target, &target, &halve);

    Image halved = target.ReadPixels();
    Image original = copy.ReadPixels();
    ASSERT_EQ(original.GetPixel(31, 31), WHITE);
    for (auto [x, y] : { std::pair { 31, 31 }, std::pair { 0, 0 }, std::pair { 16, 5 } }) {
        const Color32 before = original.GetPixel(x, y);
        const Color32 after = halved.GetPixel(x, y);
        EXPECT_NEAR(after.r, before.r / 2, 1) << x << "," << y;
        EXPECT_NEAR(after.g, before.g / 2, 1) << x << "," << y;
        EXPECT_NEAR(after.b, before.b / 2, 1) << x << "," << y;
    }
}

TEST_F(RenderTextureAtlasTest, TexturesGoneBeforeTheCopyLeaveTheOthersIntact)
{
    auto doomed = std::make_unique<RenderTexture>(16, 16, 0);
    RenderTexture kept(16, 16, 0);
    Camera& first = PatternCamera(*doomed, 10, { 1, 0, 0, 1 }, { 1, 0, 0, 1 });
    Camera& second = PatternCamera(kept, 11, { 0, 1, 0, 1 }, { 0, 1, 0, 1 });
    first.Render();
    second.Render();
    first.SetTargetTexture(nullptr);
    doomed.reset();

    Image picture = kept.ReadPixels();
    EXPECT_EQ(picture.GetPixel(2, 2), (Color32 { 0, 255, 0, 255 }));
    EXPECT_EQ(picture.GetPixel(15, 15), WHITE);
}
