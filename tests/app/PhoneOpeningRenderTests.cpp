// The phone's first opening in the real main scene, drawn through EGL: the GL programs it draws with
// were made while the phone was away, so its frames compile none.
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/dialogue/DialogueSystem.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"
#include "tests/app/HeadlessGameTest.h"

namespace {

class PhoneOpeningRenderTest : public HeadlessGameTest<320, 180> { };

} // namespace

TEST_F(PhoneOpeningRenderTest, TheFirstOpeningCompilesNoShaderProgram)
{
    engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
    Frames(150);
    Phone* phone = Phone::Instance();
    ASSERT_NE(phone, nullptr);

    const std::uint64_t before = engine::Shader::ProgramsBuilt();
    phone->ShowHome();
    // Until the phone takes input, with its first-open message in the box beside it.
    for (int frame = 0; frame < 30 && phone->CurrentState() != Phone::State::Showing; ++frame)
        Frame();
    ASSERT_EQ(phone->CurrentState(), Phone::State::Showing);
    ASSERT_TRUE(DialogueSystem::IsRunning()) << "the first-open message plays";
    Frames(10);
    EXPECT_EQ(engine::Shader::ProgramsBuilt() - before, 0u);
}
