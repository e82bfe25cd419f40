// The phone's first opening in the real main scene, drawn through EGL: the GL programs it draws with
// were made while the phone was away, one a frame past the scene's first frames, so its frames
// compile none; and the warm-up that made them ends as the phone opens, whenever it does.
#include "data/save/PlayerData.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/core/UIWarmup.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/dialogue/DialogueSystem.h"
#include "phone/apps/home/PhoneHomeScreen.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"
#include "tests/app/HeadlessGameTest.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using engine::ui::UIWarmup;

// The scene's own first frames, each making several of the scene's own programs: its first draw,
// and its devices' a frame later (they start the frame after the one that made them).
constexpr std::uint64_t SCENE_OWN_FRAMES = 2;

class PhoneOpeningRenderTest : public HeadlessGameTest<320, 180> { };
// A suite of its own, on a context of its own: it finds no program made by another test.
class EarlyPhoneOpeningRenderTest : public HeadlessGameTest<320, 180> { };

// A phone opened after `openAfter` frames of the main scene (never for 0), its home shown until it
// takes input, its first-open message read if it plays, then put away again.
struct Opening {
    const char* name;
    int openAfter;
    // Whether the save has seen the first-open message: then the message box has no warm-up, and
    // every warm-up draw is the phone's.
    bool messageSeen;
    // Whether the phone is away again before the warm-up's first frame.
    bool awayBeforeTheWarmUp;
};

void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.name; }

class PhoneWarmupEndRenderTest : public HeadlessGameTest<320, 180>, public ::testing::WithParamInterface<Opening> { };

} // namespace

TEST_F(PhoneOpeningRenderTest, TheFirstOpeningCompilesNoShaderProgram)
{
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    // Every frame from the scene's load: the scene's own first frames make the scene's programs with
    // no warm-up draw beside them (none draws in the scene's first seconds), and no later frame makes
    // more than one program.
    while (engine::Time::FrameCount() < 200) {
        const std::uint64_t built = engine::Shader::ProgramsBuilt();
        const std::uint64_t drawn = UIWarmup::DrawsMade();
        Frame();
        const std::uint64_t frame = engine::Time::FrameCount();
        if (frame < UIWarmup::SCENE_START_FRAMES) {
            EXPECT_EQ(UIWarmup::DrawsMade() - drawn, 0u) << "frame " << frame;
        }
        if (frame > SCENE_OWN_FRAMES) {
            EXPECT_LE(engine::Shader::ProgramsBuilt() - built, 1u) << "frame " << frame;
        }
    }
    EXPECT_GT(UIWarmup::DrawsMade(), 0u) << "the warm-up drew past the scene's first seconds";
    Phone* phone = Phone::Instance();
    ASSERT_NE(phone, nullptr);

    const std::uint64_t before = engine::Shader::ProgramsBuilt();
    // Until the phone takes input, with its first-open message in the box beside it.
    ASSERT_TRUE(ShowThePhonesHome(*phone, 30));
    ASSERT_TRUE(DialogueSystem::IsRunning()) << "the first-open message plays";
    Frames(10);
    EXPECT_EQ(engine::Shader::ProgramsBuilt() - before, 0u);
}

TEST_F(EarlyPhoneOpeningRenderTest, AnOpeningBeforeTheWarmUpMakesWhatItDrawsWithAndDrawsAsEver)
{
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    Frames(static_cast<int>(engine::ui::UIWarmup::SCENE_START_FRAMES) - 5);
    Phone* phone = Phone::Instance();
    ASSERT_NE(phone, nullptr);

    const std::uint64_t before = engine::Shader::ProgramsBuilt();
    ASSERT_TRUE(ShowThePhonesHome(*phone, 30));
    Frames(60);
    // The scene's first frames made the scene's own programs only.
    EXPECT_GT(engine::Shader::ProgramsBuilt() - before, 0u);
    // The warm-up gave way: the phone draws into its view's picture of the screen's size.
    ASSERT_NE(phone->Camera(), nullptr);
    const engine::RenderTexture* target = phone->Camera()->targetTexture();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), FRAME_WIDTH);
    EXPECT_EQ(target->height(), FRAME_HEIGHT);
    EXPECT_EQ(phone->CurrentState(), Phone::State::Showing);
}

TEST_P(PhoneWarmupEndRenderTest, TheWarmUpDrawsNothingOnceThePhoneHasOpened)
{
    const Opening& opening = GetParam();
    if (opening.messageSeen)
        PlayerData::Data().RegisterTextMessageViewed(PhoneUI::Home::PhoneHomeScreen::FIRST_OPEN_MESSAGE);
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    // Long enough for the whole warm-up to have drawn.
    const std::uint64_t end = UIWarmup::SCENE_START_FRAMES * 2;
    if (opening.openAfter == 0) {
        Frames(static_cast<int>(end));
        EXPECT_GT(UIWarmup::DrawsMade(), 0u) << "a phone left away is warmed up";
        return;
    }
    Frames(opening.openAfter);
    Phone* phone = Phone::Instance();
    ASSERT_NE(phone, nullptr);

    const std::uint64_t drawnBefore = UIWarmup::DrawsMade();
    EXPECT_EQ(drawnBefore > 0, engine::Time::FrameCount() > UIWarmup::SCENE_START_FRAMES)
        << "opened in frame " << engine::Time::FrameCount() << ", with the warm-up under way or still to come";
    ASSERT_TRUE(ShowThePhonesHome(*phone, 30));
    EXPECT_EQ(DialogueSystem::IsRunning(), !opening.messageSeen) << "the first-open message plays unless seen";
    for (int frame = 0; frame < 60 && DialogueSystem::IsRunning(); ++frame) {
        DialogueSystem::Continue();
        Frame();
    }
    ASSERT_FALSE(DialogueSystem::IsRunning());
    phone->Hide();
    for (int frame = 0; frame < 60 && phone->CurrentState() != Phone::State::Hidden; ++frame)
        Frame();
    ASSERT_EQ(phone->CurrentState(), Phone::State::Hidden);
    EXPECT_EQ(engine::Time::FrameCount() < UIWarmup::SCENE_START_FRAMES, opening.awayBeforeTheWarmUp)
        << "away again in frame " << engine::Time::FrameCount();

    while (engine::Time::FrameCount() < end)
        Frame();
    EXPECT_EQ(UIWarmup::DrawsMade() - drawnBefore, 0u) << "warm-up draws after the opening";
}

INSTANTIATE_TEST_SUITE_P(Openings, PhoneWarmupEndRenderTest,
    ::testing::Values(Opening { "NeverOpened", 0, true, false }, Opening { "OpenedAndPutAwayBeforeTheWarmUp", 20, true, true },
        Opening { "OpenedItsMessageReadAndPutAwayBeforeTheWarmUp", 20, false, true },
        Opening { "OpenedBeforeTheWarmUpAndPutAwayInIt", 110, true, false },
        Opening { "OpenedInTheWarmUpAndPutAway", static_cast<int>(UIWarmup::SCENE_START_FRAMES) + 10, true, false }),
    [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });
