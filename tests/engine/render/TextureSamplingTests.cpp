// How pictures are sampled: the filter a folder's texture settings give the pictures below it, and
// textures that keep their texels whole when drawn larger while still averaging when drawn smaller.
#include "HeadlessRenderTest.h"

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

class TextureSamplingTest : public HeadlessRenderTest {
protected:
    // A 16 x 16 black and white checker (one texel per square) with mip levels.
    Texture2D& Checker()
    {
        _checker = std::make_unique<Texture2D>(16, 16, true);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                _checker->SetPixel(x, y, (x + y) % 2 ? Color32 { 255, 255, 255, 255 } : Color32 { 0, 0, 0, 255 });
        _checker->Apply();
        return *_checker;
    }

    // The texture on a square quad of `size` (the frame shows 2 x 2), seen straight on.
    Image Draw(Texture2D& texture, float size)
    {
        Material& material = MakeMaterial("Unlit/Texture");
        material.SetMainTexture(&texture);
        GameObject& quad = MakeMeshObject("Quad", Keep(MeshBuilder::Quad({ size, size })), material);
        Camera& camera = MakeCamera({ 0, 0, -5 }, true);
        camera.SetOrthographicSize(1);
        camera.SetBackgroundColor({ 1, 0, 0, 1 });
        Image frame = RenderAndRead(camera);
        DestroyImmediate(quad);
        DestroyImmediate(camera.gameObject());
        return frame;
    }

    // Pixels that are neither black nor white (the background excluded).
    static int MixedPixels(const Image& frame)
    {
        int mixed = 0;
        for (const Color32& pixel : frame.pixels()) {
            const bool background = pixel.r > 200 && pixel.g < 50 && pixel.b < 50;
            if (!background && !Near(pixel, { 0, 0, 0, 255 }, 8) && !Near(pixel, { 255, 255, 255, 255 }, 8))
                ++mixed;
        }
        return mixed;
    }

private:
    std::unique_ptr<Texture2D> _checker;
};

} // namespace

TEST_F(TextureSamplingTest, TheNearestFolderSettingsChooseAPicturesFilter)
{
    struct Case {
        const char* path;
        FilterMode expected;
        bool logsError;
    };
    const Case cases[] = {
        { "Sampling/Plain/dot", FilterMode::Bilinear, false },
        { "Sampling/Pixel/dot", FilterMode::Point, false },
        { "Sampling/Pixel/Deep/dot", FilterMode::Point, false },
        { "Sampling/Pixel/Smooth/dot", FilterMode::Trilinear, false },
        { "Sampling/Broken/Range/dot", FilterMode::Bilinear, true },
        { "Sampling/Broken/Text/dot", FilterMode::Bilinear, true },
        { "Sampling/Broken/Kind/dot", FilterMode::Bilinear, true },
    };
    for (const Case& c : cases) {
        LogCapture log;
        const Texture2D* texture = Texture2D::Load(c.path);
        ASSERT_NE(texture, nullptr) << c.path;
        EXPECT_EQ(texture->filterMode(), c.expected) << c.path;
        EXPECT_EQ(log.Contains(LogLevel::Error, "texture_settings"), c.logsError) << c.path;
        EXPECT_EQ(texture->GetPixel(0, 1).a, 255) << c.path << ": the picture itself loads as it is";
    }
}

TEST_F(TextureSamplingTest, MagnifiedTexelsStayWholeBlocksWhileMinifiedOnesStillAverage)
{
    Texture2D& checker = Checker();
    checker.SetFilterMode(FilterMode::Trilinear);

    // Drawn 16 times larger: smoothed, the squares' edges blend; kept whole, only black and white show.
    EXPECT_GT(MixedPixels(Draw(checker, 2)), 1000);
    checker.SetMagnifiesNearest(true);
    const Image sharp = Draw(checker, 2);
    EXPECT_EQ(MixedPixels(sharp), 0);
    // Each texel is a 16 x 16 block of the frame, the bottom-left one black.
    EXPECT_PRED3(Near, sharp.GetPixel(1, 1), (Color32 { 0, 0, 0, 255 }), 8);
    EXPECT_PRED3(Near, sharp.GetPixel(14, 14), (Color32 { 0, 0, 0, 255 }), 8);
    EXPECT_PRED3(Near, sharp.GetPixel(17, 1), (Color32 { 255, 255, 255, 255 }), 8);

    // Drawn at a quarter of its size the mip levels still average the squares to grey.
    const Image small = Draw(checker, 0.03125f);
    const Color32 centre = small.GetPixel(FRAME_SIZE / 2, FRAME_SIZE / 2);
    EXPECT_NEAR(centre.r, 128, 24) << Describe(centre);
}
