/*
 * Plays picture sequences on images and scrolls texture rectangles, then checks both components
 * when built in code and when read from a template. The fixture supplies four small sprites cut
 * from one texture and a helper that parses a prototype from JSON. Tests add the displaying
 * component first and the animating one second, advance time in fixed frames and read the result
 * from the image. The template test follows the longer path from text to prototype to instantiated
 * copy.
 */
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ObjectReader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RegisterTypes.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/sequencing/RawImageUVPanner.h"
#include "foundation/sequencing/UIImageSequencer.h"
#include "foundation/time/TimeManager.h"
#include "tests/support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace {

using engine::GameObject;

class ImageSequencerTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterFoundationTypes();
        // The texture is 8 wide, so it holds four sprites of 2 by 2 at x = 0, 2, 4 and 6.
        _texture = std::make_unique<engine::Texture2D>(8, 2);
        for (int i = 0; i < 4; ++i)
            _sprites.push_back(engine::Sprite::Create(_texture.get(), { 2.f * static_cast<float>(i), 0, 2, 2 }));
    }
    // A prototype read by the reader that templates and scenes go through.
    std::unique_ptr<GameObject> Read(const char* json)
    {
        // The reader keeps pointers into the entry until it has read the fields.
        const nlohmann::json entry = nlohmann::json::parse(json);
        engine::ObjectReader reader("test template");
        auto prototype = reader.Read(entry);
        // Reading happens in two passes: the first builds the objects and this one fills in their
        // fields. Without it the prototype would come back with default values.
        reader.ReadFields();
        return prototype;
    }

    // Declared before the sprites, which were created from a plain pointer to it. Members are
    // destroyed in reverse order, so the sprites go first.
    std::unique_ptr<engine::Texture2D> _texture;
    std::vector<std::unique_ptr<engine::Sprite>> _sprites;
};

TEST_F(ImageSequencerTest, TheImageShowsTheCurrentFramesPicture)
{
    auto& object = GameObject::Create("Frames");
    // Added before the sequencer, which reports an error when it finds no Image on being added.
    auto& image = object.AddComponent<engine::ui::Image>();
    auto& sequencer = object.AddComponent<UIImageSequencer>();
    for (int i = 0; i < 3; ++i)
        sequencer.sprites.emplace_back(_sprites[static_cast<std::size_t>(i)].get());
    sequencer.mode = AbstractSequencer::Mode::Pingpong;
    // A picture lasts 0.1 s, so the first frame of 0.05 s leaves picture 0 showing and each later
    // frame of 0.125 s moves on by one.
    sequencer.framesPerSecond = 10.f;
    EXPECT_EQ(sequencer.FrameCount(), 3);
    Frame(0.05f);
    EXPECT_EQ(image.sprite(), _sprites[0].get());
    std::vector<engine::Sprite*> shown;
    for (int i = 0; i < 5; ++i) {
        Frame(0.125f);
        shown.push_back(image.sprite());
        // Ties the picture to the reported index on every step, so the two can't drift apart.
        EXPECT_EQ(image.sprite(), _sprites[static_cast<std::size_t>(sequencer.CurrentFrameIndex())].get());
    }
    // Pingpong turns round at the last picture without showing it twice: 1, 2, 1, 0, 1.
    EXPECT_EQ(shown,
        (std::vector<engine::Sprite*> { _sprites[1].get(), _sprites[2].get(), _sprites[1].get(), _sprites[0].get(), _sprites[1].get() }));
}

TEST_F(ImageSequencerTest, WithoutAnImageTheSequencerSaysSoAndStillCounts)
{
    auto& object = GameObject::Create("NoImage");
    engine::LogCapture log;
    auto& sequencer = object.AddComponent<UIImageSequencer>();
    // The message names the object, so the faulty one can be found in a scene.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UIImageSequencer] NoImage has no Image"));
    sequencer.sprites.emplace_back(_sprites[0].get());
    sequencer.sprites.emplace_back(_sprites[1].get());
    Frames(3, 0.125f);
    // Mode and speed keep their defaults here, so the test asks only that the index has left 0.
    EXPECT_GT(sequencer.CurrentFrameIndex(), 0);
}

TEST_F(ImageSequencerTest, ThePannerMovesTheTextureRectangleByItsOwnTime)
{
    auto& object = GameObject::Create("Sky");
    auto& image = object.AddComponent<engine::ui::RawImage>();
    // A start other than 0 shows that the panner moves the existing rectangle and doesn't replace
    // its position. The size differs from 1 for the same reason.
    image.SetUvRect({ 0.25f, 0.5f, 2.f, 3.f });
    auto& panner = object.AddComponent<RawImageUVPanner>();
    panner.unitsPerSecond = { 0.5f, -1.f };
    // Four frames of 0.25 s make one second, so the movement equals unitsPerSecond. y ends at
    // -0.5, which shows that negative positions aren't wrapped.
    Frames(4, 0.25f);
    engine::ui::Rect rect = image.uvRect();
    EXPECT_NEAR(rect.x, 0.25f + 0.5f, 1e-5f);
    EXPECT_NEAR(rect.y, 0.5f - 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(rect.width, 2.f);
    EXPECT_FLOAT_EQ(rect.height, 3.f);

    // The panner's layer time, not the frame time: a stopped layer holds the texture still.
    TimeManager::SetAll(0.f);
    Frames(4, 0.25f);
    EXPECT_NEAR(image.uvRect().x, 0.75f, 1e-5f);
}

TEST_F(ImageSequencerTest, BothComponentsAreReadFromTemplates)
{
    // Templates can use a component only if the registry can create it from this name.
    EXPECT_NE(engine::TypeRegistry::Create("UIImageSequencer"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Create("RawImageUVPanner"), nullptr);
    auto prototype = Read(R"({
        "name": "Decor",
        "components": [
            { "type": "Image" },
            { "type": "UIImageSequencer", "fields": { "framesPerSecond": 4, "mode": 1000,
                "sprites": [ "Sprites/Screen/Care/care_ball", "Sprites/Screen/Care/care_book" ] } }
        ],
        "children": [ { "name": "Scroller", "components": [
            { "type": "RawImage" },
            { "type": "RawImageUVPanner", "fields": { "unitsPerSecond": [ 0.5, 0.25 ] } } ] } ]
    })");
    ASSERT_NE(prototype, nullptr);
    // The checks below read the copy and not the prototype, so they also show that the field
    // values survive instantiation.
    GameObject& copy = engine::Instantiate(*prototype);
    auto* sequencer = copy.GetComponent<UIImageSequencer>();
    ASSERT_NE(sequencer, nullptr);
    // The template stores the mode as a number, and 1000 must map to Pingpong.
    EXPECT_EQ(sequencer->mode, AbstractSequencer::Mode::Pingpong);
    EXPECT_FLOAT_EQ(sequencer->framesPerSecond, 4.f);
    ASSERT_EQ(sequencer->FrameCount(), 2);
    // Comparing pointers works because loading the same path again gives the same sprite.
    EXPECT_EQ(sequencer->sprites[1].Get(), engine::Sprite::Load("Sprites/Screen/Care/care_book"));
    // The template gives the Image no picture of its own; the sequencer sets one once a frame has
    // run.
    Frame();
    EXPECT_EQ(copy.GetComponent<engine::ui::Image>()->sprite(), engine::Sprite::Load("Sprites/Screen/Care/care_ball"));

    auto* panner = copy.transform().Children().front()->GetComponent<RawImageUVPanner>();
    ASSERT_NE(panner, nullptr);
    EXPECT_EQ(panner->unitsPerSecond, glm::vec2(0.5f, 0.25f));
}

} // namespace
