/*
 * Checks the vertices and indices that images produce, without drawing them. A test configures an
 * image on a fresh canvas, has its mesh built either directly with Rebuild or through UpdateUi,
 * and then measures the result: ShapeOf reduces triangles to an area and a centroid, Edges reduces
 * vertices to the distinct positions along an axis. Covered are partial fills, effects that add
 * copies or move vertices, when a rebuild happens, and how a sliced sprite's border is sized and
 * snapped to pixels.
 */
#include "UiTest.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/effects/Outline.h"
#include "engine/ui/effects/Shadow.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Area and centre of gravity of a mesh. Together they tell where a fill lies without fixing how it
// is split into triangles.
struct MeshShape {
    float area = 0;
    glm::vec2 centroid { 0 };
};

// Adds up triangle areas from half the absolute cross product, so winding does not matter but
// overlapping triangles count twice. The centroid is the mean of the triangle centres weighted by
// area. An empty or flat mesh gives area 0 and keeps the centroid at (0, 0) instead of dividing by
// zero.
MeshShape ShapeOf(const VertexHelper& mesh)
{
    MeshShape shape;
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    glm::vec2 weighted { 0 };
    // Comparing i + 2 with the size covers an empty list without unsigned underflow and leaves out
    // an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec2 a = glm::vec2(vertices[indices[i]].position);
        glm::vec2 b = glm::vec2(vertices[indices[i + 1]].position);
        glm::vec2 c = glm::vec2(vertices[indices[i + 2]].position);
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        shape.area += area;
        weighted += (a + b + c) / 3.0f * area;
    }
    if (shape.area > 0)
        shape.centroid = weighted / shape.area;
    return shape;
}

class ImageTest : public UiTest {
protected:
    // The element is 100 x 100 with a centred pivot, so the mesh runs from -50 to 50 on both axes.
    // A call also makes a new canvas.
    ui::Image& MakeImage()
    {
        Canvas& canvas = MakeCanvas();
        RectTransform& element
            = MakeElement(canvas.transform(), "Image", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 100, 100 });
        return element.gameObject().AddComponent<ui::Image>();
    }
};

TEST_F(ImageTest, FilledImagesCoverTheirShareFromTheOrigin)
{
    struct Case {
        const char* name;
        ui::Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;        // share of the rectangle
        glm::vec2 centroid; // in the 100 x 100 rectangle centred on the origin
    };
    using Method = ui::Image::FillMethod;
    // The centroids follow from the covered region. A quarter from the left spans x from -50 to
    // -25, with its middle at -37.5. Clockwise from the bottom turns towards the left, so a
    // quarter pie is the lower left square around (-25, -25). Half of the corner fill is the
    // triangle (-50, -50), (-50, 50), (50, 50), whose centre is (-16.67, 16.67).
    const Case cases[] = {
        { "horizontal from the left", Method::Horizontal, 0, true, 0.25f, 0.25f, { -37.5f, 0 } },
        { "horizontal from the right", Method::Horizontal, 1, true, 0.25f, 0.25f, { 37.5f, 0 } },
        { "vertical from the bottom", Method::Vertical, 0, true, 0.5f, 0.5f, { 0, -25 } },
        { "vertical from the top", Method::Vertical, 1, true, 0.5f, 0.5f, { 0, 25 } },
        { "pie of a quarter from the bottom, clockwise", Method::Radial360, 0, true, 0.25f, 0.25f, { -25, -25 } },
        { "pie of a quarter from the bottom, counter-clockwise", Method::Radial360, 0, false, 0.25f, 0.25f, { 25, -25 } },
        { "pie of a half from the top, clockwise", Method::Radial360, 2, true, 0.5f, 0.5f, { 25, 0 } },
        { "full pie", Method::Radial360, 0, true, 1, 1, { 0, 0 } },
        { "half circle over the bottom edge", Method::Radial180, 0, true, 0.5f, 0.5f, { -25, 0 } },
        { "quarter from the bottom-left corner", Method::Radial90, 0, true, 0.5f, 0.5f, { -50 + 100 / 3.0f, 50 - 100 / 3.0f } },
        { "nothing at zero", Method::Radial360, 0, true, 0, 0, { 0, 0 } },
    };
    ui::Image& image = MakeImage();
    image.SetType(ui::Image::Type::Filled);
    for (const Case& test : cases) {
        image.SetFillMethod(test.method);
        image.SetFillOrigin(test.origin);
        image.SetFillClockwise(test.clockwise);
        image.SetFillAmount(test.amount);
        image.Rebuild();
        MeshShape shape = ShapeOf(image.Mesh());
        // The full rectangle has 100 * 100 = 10000 square units, so this turns the area into a
        // share.
        EXPECT_NEAR(shape.area / 10000, test.area, 1e-3f) << test.name;
        // An empty mesh has no centroid to compare.
        if (test.area > 0) {
            EXPECT_NEAR(shape.centroid.x, test.centroid.x, 0.05f) << test.name;
            EXPECT_NEAR(shape.centroid.y, test.centroid.y, 0.05f) << test.name;
        }
    }
}

TEST_F(ImageTest, FillAmountStaysInTheUnitRange)
{
    ui::Image& image = MakeImage();
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0);
    // Comparisons with NaN are false, so a clamp made of plain comparisons would let it through;
    // the setter has to turn it into 0.
    image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image.fillAmount(), 0);
}

TEST_F(ImageTest, ShadowAndOutlineDrawOffsetCopiesUnderneath)
{
    ui::Image& image = MakeImage();
    image.SetColor({ 1, 0, 0, 0.5f });
    auto& shadow = image.gameObject().AddComponent<Shadow>();
    shadow.SetEffectDistance({ 3, -4 });
    shadow.SetEffectColor({ 0, 0, 0, 0.8f });
    image.Rebuild();
    const auto& vertices = image.Mesh().Vertices();
    // Four vertices for the shadow's copy and four for the image itself, which therefore starts at
    // index 4.
    ASSERT_EQ(vertices.size(), 8u);
    // The copy comes first (drawn below) with the effect colour and the graphic's alpha.
    EXPECT_EQ(vertices[0].position - vertices[4].position, glm::vec3(3, -4, 0));
    // The effect's alpha is multiplied by the graphic's: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(vertices[0].color.a, 0.4f, 1e-6f);
    EXPECT_EQ(vertices[4].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(image.Mesh().currentIndexCount(), 12);

    shadow.SetEnabled(false);
    image.gameObject().AddComponent<Outline>();
    image.Rebuild();
    // Four outline copies and the image make five quads of 4 vertices. The disabled shadow adds
    // none, or there would be more than 20.
    EXPECT_EQ(image.Mesh().currentVertCount(), 20);
    // Each of the four copies is drawn with its own vertices, in all four diagonal directions.
    const auto& outlined = image.Mesh();
    std::set<std::pair<int, int>> offsets;
    for (std::size_t quad = 0; quad < 4; ++quad) {
        // A quad has 6 indices, and the set sorts them, so its first element is the lowest vertex
        // the copy uses: 0, 4, 8 and 12 for the four copies.
        const auto quadIndices = std::span(outlined.Indices()).subspan(quad * 6, 6);
        std::set<std::uint32_t> used(quadIndices.begin(), quadIndices.end());
        EXPECT_EQ(*used.begin(), quad * 4) << "copy " << quad << " uses its own block";
        // Vertex 16 is the first one of the image itself, drawn last. Offsets are cut to whole
        // numbers, so they have to reach a full unit for the four directions to stay distinct in
        // the set.
        glm::vec3 offset = outlined.Vertices()[quad * 4].position - outlined.Vertices()[16].position;
        offsets.insert({ static_cast<int>(offset.x), static_cast<int>(offset.y) });
    }
    EXPECT_EQ(offsets.size(), 4u);
}

// A modifier of its own: it sees the graphic's vertices after the graphic filled them.
class RaiseVertices final : public BaseMeshEffect {
public:
    int calls = 0;
    // Counting the calls shows how often the mesh was rebuilt. The lift of 1000 cannot be mistaken
    // for layout: an untouched vertex of the 100 unit image lies at 50 at most, a lifted one at
    // 950 or more.
    void ModifyMesh(VertexHelper& mesh) override
    {
        ++calls;
        for (auto& vertex : mesh.Vertices())
            vertex.position.y += 1000;
    }
    // Lets a test ask for a rebuild from outside, without changing any property.
    void MarkDirty() const { MarkGraphicDirty(); }
};

TEST_F(ImageTest, MeshModifiersChangeTheMeshAndMarkTheGraphic)
{
    ui::Image& image = MakeImage();
    // Builds the mesh once beforehand, so the dirty flag checked below comes from adding the
    // modifier and not from the new image.
    UpdateUi();
    auto& modifier = image.gameObject().AddComponent<RaiseVertices>();
    EXPECT_TRUE(image.IsVerticesDirty()) << "enabling a modifier asks for a rebuild";
    UpdateUi();
    EXPECT_EQ(modifier.calls, 1);
    for (const auto& vertex : image.Mesh().Vertices())
        EXPECT_GT(vertex.position.y, 900);
    UpdateUi();
    EXPECT_EQ(modifier.calls, 1) << "no rebuild without a change";
    modifier.MarkDirty();
    UpdateUi();
    EXPECT_EQ(modifier.calls, 2);
    image.rectTransform().SetSizeDelta({ 50, 50 });
    UpdateUi();
    EXPECT_EQ(modifier.calls, 3) << "a new size rebuilds";
}

// The distinct x (or y) positions of a mesh's vertices, low to high; with `toWorld`, where they land.
std::vector<float> Edges(const VertexHelper& mesh, int axis, const glm::mat4& toWorld = glm::mat4(1))
{
    std::vector<float> edges;
    for (const UIVertex& vertex : mesh.Vertices()) {
        const float at = (toWorld * glm::vec4(vertex.position, 1))[axis];
        if (std::none_of(edges.begin(), edges.end(), [&](float edge) { return std::abs(edge - at) < 1e-4f; }))
            edges.push_back(at);
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

// A 32 x 32 picture whose border is 8 at the sides, 4 at the bottom and 12 at the top.
class SlicedImageTest : public ImageTest {
protected:
    // The fixture owns the sprite, and a further call replaces and destroys it, so a reference
    // from an earlier call must not be used afterwards.
    Sprite& Framed(float pixelsPerUnit = 100)
    {
        _sprite = Sprite::Create(&_texture, { 0, 0, 32, 32 }, { 0.5f, 0.5f }, pixelsPerUnit);
        // The order is left, bottom, right, top, as the expected edges below show.
        _sprite->SetBorder({ 8, 4, 8, 12 });
        return *_sprite;
    }

private:
    // Declared before the sprite, which was given its address, so that it is destroyed after it.
    Texture2D _texture { 32, 32 };
    std::unique_ptr<Sprite> _sprite;
};

TEST_F(SlicedImageTest, TheBorderKeepsItsSizeWhileTheMiddleStretches)
{
    struct Case {
        const char* name;
        glm::vec2 size;
        float pixelsPerUnit;
        std::vector<float> xs, ys;
    };
    // At 200 pixels per unit the border halves to 4, 2, 4 and 6. In the 12 x 8 case the side
    // borders need 16 units and get 12, so both shrink to 6 and meet at 0. Vertically 4 + 12
    // shrinks by half to 2 and 6, with the cut at -2. The middle has no size left there, hence
    // three edges instead of four.
    const Case cases[] = {
        { "larger than the picture", { 200, 100 }, 100, { -100, -92, 92, 100 }, { -50, -46, 38, 50 } },
        { "a sprite of twice the canvas's pixels per unit", { 200, 100 }, 200, { -100, -96, 96, 100 }, { -50, -48, 44, 50 } },
        { "smaller than the border: both sides shrink alike", { 12, 8 }, 100, { -6, 0, 6 }, { -4, -2, 4 } },
    };
    ui::Image& image = MakeImage();
    image.SetType(ui::Image::Type::Sliced);
    for (const Case& test : cases) {
        image.SetSprite(&Framed(test.pixelsPerUnit));
        image.rectTransform().SetSizeDelta(test.size);
        UpdateUi();
        EXPECT_EQ(Edges(image.Mesh(), 0), test.xs) << test.name;
        EXPECT_EQ(Edges(image.Mesh(), 1), test.ys) << test.name;
    }
    // The picture's own edges are drawn from its border's texels.
    image.SetSprite(&Framed());
    image.rectTransform().SetSizeDelta({ 200, 100 });
    UpdateUi();
    std::vector<float> us, vs;
    for (const UIVertex& vertex : image.Mesh().Vertices()) {
        us.push_back(vertex.uv0.x);
        vs.push_back(vertex.uv0.y);
    }
    for (auto* list : { &us, &vs }) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    // The texture is 32 texels wide and high: 8 / 32 = 0.25 and 24 / 32 = 0.75 across, then 4 / 32
    // and (32 - 12) / 32 upwards. Stretching the image must not change these.
    EXPECT_EQ(us, (std::vector<float> { 0, 0.25f, 0.75f, 1 }));
    EXPECT_EQ(vs, (std::vector<float> { 0, 4 / 32.0f, 20 / 32.0f, 1 }));
}

// Drawn over the screen at a canvas scale that puts the rectangle between pixels, the slices' edges
// still lie on whole pixels and each border is a whole number of pixels wide, also after the image
// moves by a fraction of a pixel.
TEST_F(SlicedImageTest, OnAScaledCanvasTheSlicesLieOnWholePixels)
{
    ui::Image& image = MakeImage();
    image.SetType(ui::Image::Type::Sliced);
    image.SetSprite(&Framed());
    // At two thirds the width of 200.5 comes to about 133.67 pixels, so the rectangle cannot fit
    // the grid by itself.
    image.canvas()->SetScaleFactor(2 / 3.0f);
    RectTransform& element = image.rectTransform();
    element.SetSizeDelta({ 200.5f, 100.3f });
    // The first step moves the image by 0.25 units, about 0.17 pixels across; the last goes to
    // negative coordinates.
    for (glm::vec2 position : { glm::vec2(0.4f, 0.7f), glm::vec2(0.65f, 1.1f), glm::vec2(-13.3f, 2.2f) }) {
        element.SetAnchoredPosition(position);
        UpdateUi();
        // Pixel alignment shows after the canvas scale and position are applied, so the edges are
        // measured in world space.
        const glm::mat4& toWorld = image.transform().localToWorldMatrix();
        const std::vector<float> xs = Edges(image.Mesh(), 0, toWorld);
        const std::vector<float> ys = Edges(image.Mesh(), 1, toWorld);
        // Four edges are required before the border widths are read by index.
        ASSERT_EQ(xs.size(), 4u) << position.x;
        ASSERT_EQ(ys.size(), 4u) << position.x;
        for (float edge : xs)
            EXPECT_NEAR(edge, std::round(edge), 1e-3f) << "x at " << position.x;
        for (float edge : ys)
            EXPECT_NEAR(edge, std::round(edge), 1e-3f) << "y at " << position.y;
        // 8 and 12 pixels of the picture at two thirds: 5 and 8 pixels of the screen.
        EXPECT_NEAR(xs[1] - xs[0], 5, 1e-3f);
        EXPECT_NEAR(xs[3] - xs[2], 5, 1e-3f);
        // The bottom border of 4 becomes 2.67 pixels and rounds up to 3.
        EXPECT_NEAR(ys[1] - ys[0], 3, 1e-3f);
        EXPECT_NEAR(ys[3] - ys[2], 8, 1e-3f);
        // The outer edges may each shift by up to half a pixel when rounded, so the width may be
        // off by one in total.
        EXPECT_NEAR(xs[3] - xs[0], 200.5f * 2 / 3.0f, 1) << "the whole still covers its rectangle";
    }
}

// A canvas seen through a camera has no pixel grid to keep: the border is the picture's size in units.
TEST_F(SlicedImageTest, OnAWorldSpaceCanvasTheBorderIsNotRounded)
{
    ui::Image& image = MakeImage();
    image.canvas()->SetRenderMode(RenderMode::WorldSpace);
    // At this scale the 8 unit border is 0.104 world units wide; rounding it to whole units would
    // make it vanish. The edges below are in the image's own space, so the scale does not show in
    // them.
    image.canvas()->transform().SetLocalScale({ 0.013f, 0.013f, 1 });
    image.SetType(ui::Image::Type::Sliced);
    image.SetSprite(&Framed());
    image.rectTransform().SetAnchoredPosition({ 0.3f, 0.3f });
    UpdateUi();
    EXPECT_EQ(Edges(image.Mesh(), 0), (std::vector<float> { -50, -42, 42, 50 }));
    EXPECT_EQ(Edges(image.Mesh(), 1), (std::vector<float> { -50, -46, 38, 50 }));
}

} // namespace
