// What a player of each language of the term table sees, drawn through EGL and compared with reference
// pictures: the HUD's goal list, the phone's home (its first-open message typed beside it), the
// settings app with the language list open, and the consent popup in that language.
#include "data/save/PlayerData.h"
#include "data/vocabulary/ProgressFlag.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Dropdown.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/dialogue/DialogueSystem.h"
#include "localisation/Localizer.h"
#include "localisation/SystemLanguage.h"
#include "pet/CreatureDataContainer.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"
#include "services/gdpr/ui/GdprConsentPopupWindow.h"
#include "tests/app/HeadlessGameTest.h"
#include "tests/support/SharedHeadlessContext.h"

#include <string>

namespace {

struct LanguageCase {
    const char* language; // as the term table names it
    const char* code;     // as the consent popup's table names it
    const char* name;     // in the pictures' names
};

class LanguageRenderTest : public HeadlessGameTest<960, 540>, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void TearDown() override
    {
        Brackle::Localisation::SystemLanguage::SetOverride(std::nullopt);
        HeadlessGameTest::TearDown();
    }

    // A player past the tutorial's first steps, in the main scene in the case's language.
    void StartTheMainScene()
    {
        Brackle::Localisation::SystemLanguage::SetOverride(std::string(GetParam().language));
        ReadyAPlayerPastTheFirstSteps();
        engine::SceneManager::Instance().Start(SceneUtility::GetIndex(Scenes::scene_main));
        Frames(150);
        ASSERT_EQ(Localizer::CurrentLanguageName(), GetParam().language);
    }

    std::string Picture(const char* what) const { return std::string("language_") + what + "_" + GetParam().name; }
};

} // namespace

TEST_P(LanguageRenderTest, TheGoalListThePhonesHomeAndTheLanguageList)
{
    ASSERT_NO_FATAL_FAILURE(StartTheMainScene());
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), Picture("goal_list"));

    Phone* phone = Phone::Instance();
    ASSERT_NE(phone, nullptr);
    ASSERT_TRUE(ShowThePhonesHome(*phone, 60));
    ASSERT_TRUE(DialogueSystem::IsRunning()) << "the first-open message plays";
    Frames(90);
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), Picture("phone_home"));

    for (int line = 0; line < 20 && DialogueSystem::IsRunning(); ++line) {
        DialogueSystem::Continue();
        Frames(20);
    }
    ASSERT_FALSE(DialogueSystem::IsRunning());
    auto* manager = phone->gameObject().GetComponentInChildren<PhoneScreenManager>();
    ASSERT_NE(manager, nullptr);
    manager->GoToScreenInstantly(PhoneScreen::Settings);
    Frames(30);
    engine::ui::Dropdown* languages = nullptr;
    for (engine::ui::Dropdown* dropdown : phone->gameObject().GetComponentsInChildren<engine::ui::Dropdown>())
        if (dropdown->gameObject().Name() == "Languages")
            languages = dropdown;
    ASSERT_NE(languages, nullptr);
    languages->Show();
    Frames(30);
    ASSERT_TRUE(languages->IsExpanded());
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), Picture("language_list"));
}

TEST_P(LanguageRenderTest, TheConsentPopup)
{
    ASSERT_NO_FATAL_FAILURE(StartTheMainScene());
    Vantry::Gdpr::UI::GdprConsentPopupWindow::Show(GetParam().code, { [](bool) { } });
    Frames(60);
    ASSERT_TRUE(Vantry::Gdpr::UI::GdprConsentPopupWindow::IsOpen());
    ExpectMatchesReference(SharedHeadlessContext::Get()->ReadScreen(), Picture("consent"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageRenderTest,
    ::testing::Values(
        LanguageCase { "English", "en", "english" }, LanguageCase { "French", "fr", "french" }, LanguageCase { "Arabic", "ar", "arabic" }),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });
