// Every authored text of the launch scenes and of the main scene's HUD, windows and phone, and every
// line of the message box, stays inside its box (and on the face of the button under it) in every
// language of the term table; the consent popup in every language of its own table. The texts of grey
// buttons and of rows that cannot be used now read on their fill, and in every language no letter lies
// under or against a control beside it.
#include "app/RegisterGameTypes.h"
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Selectable.h"
#include "foundation/scenes/SceneTable.h"
#include "foundation/scenes/SceneUtility.h"
#include "hud/dialogue/DialogueTypewriter.h"
#include "hud/dialogue/TextMessageGUI.h"
#include "hud/goals/UIGoalListRow.h"
#include "hud/text/UITextCharacterHider.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "phone/buttons/AbstractPhoneButton.h"
#include "phone/shell/Phone.h"
#include "phone/stack/PhoneScreenManager.h"
#include "services/gdpr/localization/LocalizationSettings.h"
#include "services/gdpr/ui/GdprConsentPopupWindow.h"
#include "tests/phone/TextFit.h"
#include "tests/support/RuntimeTest.h"

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The path of an object from its root, for failures.
std::string PathOf(const engine::GameObject& object)
{
    std::string path = object.Name();
    for (const engine::Transform* parent = object.transform().parent(); parent; parent = parent->parent())
        path = parent->gameObject().Name() + "/" + path;
    return path;
}

class EveryTextFitsTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        engine::Log::SetConsoleEnabled(false);
        RegisterGameTypes();
        SceneTable::Install();
    }

    // The main scene with a phone up on its home screen.
    void OpenThePhoneInTheMainScene(Phone*& phone, PhoneScreenManager*& manager)
    {
        ASSERT_NE(engine::SceneManager::Instance().LoadScene(SceneUtility::GetIndex(Scenes::scene_main)), nullptr);
        Frames(10);
        const engine::GameObject* prototype = engine::Templates::Load("Phone/Phone");
        ASSERT_NE(prototype, nullptr);
        phone = engine::Instantiate(*prototype).GetComponent<Phone>();
        ASSERT_NE(phone, nullptr);
        Frame();
        phone->ShowHome();
        Frames(60);
        manager = phone->gameObject().GetComponentInChildren<PhoneScreenManager>();
        ASSERT_NE(manager, nullptr);
    }

    // A goal list row sizes its description's box to the description (the goal list's own tests check
    // those rows in every language), so the template's box says nothing.
    static bool LaidOutByItsRow(const Localizer& localizer)
    {
        for (const engine::Transform* at = &localizer.transform(); at; at = at->parent())
            if (at->gameObject().GetComponent<UIGoalListRow>())
                return true;
        return false;
    }

    // The texts under `roots` whose term is authored (not filled in by code), active or not.
    static std::vector<Localizer*> AuthoredTexts(const std::vector<engine::GameObject*>& roots)
    {
        std::vector<Localizer*> found;
        for (engine::GameObject* root : roots)
            for (Localizer* localizer : root->GetComponentsInChildren<Localizer>(true))
                if (localizer->Text().Enabled() && !localizer->Text().Key().empty() && localizer->GetComponent<engine::ui::Text>()
                    && !LaidOutByItsRow(*localizer))
                    found.push_back(localizer);
        return found;
    }

    // Whether `object` waits among the phone's spare screens, unsized and piled on the others: each app
    // is looked at while it is shown.
    static bool InSpareScreen(const engine::Transform& object)
    {
        for (const engine::Transform* at = &object; at; at = at->parent())
            if (at->gameObject().Name() == "[Spare Screens]")
                return true;
        return false;
    }

    static std::vector<Localizer*> Shown(std::vector<Localizer*> texts)
    {
        std::erase_if(texts, [](const Localizer* text) { return InSpareScreen(text->transform()); });
        return texts;
    }

    // Each text in each language: what spills, by path and language (empty when all fit).
    std::vector<std::string> Spills(const std::vector<Localizer*>& texts)
    {
        std::vector<std::string> spills;
        std::set<Localizer*> started;
        const std::vector<std::string> languages = Localizer::GetLanguageNames();
        for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
            Localizer::SetLanguage(language);
            Frame();
            for (Localizer* localizer : texts) {
                // An inactive object's localizer has not woken yet; it is laid out as it will be shown.
                if (!localizer->gameObject().activeInHierarchy()) {
                    if (started.insert(localizer).second)
                        localizer->InitProcessors();
                    localizer->UpdateLocalisation();
                }
                const auto& text = *localizer->GetComponent<engine::ui::Text>();
                if (std::string spill = TextSpill(text); !spill.empty())
                    spills.push_back(languages[static_cast<std::size_t>(language)] + ": " + PathOf(text.gameObject()) + ": " + spill);
            }
        }
        Localizer::SetLanguage(0);
        return spills;
    }

    std::vector<engine::GameObject*> LoadedRoots() const
    {
        std::vector<engine::GameObject*> roots;
        for (int i = 0; i < engine::SceneManager::Instance().sceneCount(); ++i)
            for (engine::GameObject* root : engine::SceneManager::Instance().GetSceneAt(i)->GetRootGameObjects())
                roots.push_back(root);
        return roots;
    }

    // Each term of `keys` shown on `text` by `show` in every language: what spills, by language and key.
    static std::vector<std::string> TermSpills(engine::ui::Text& text, Localizer& localizer, const std::vector<std::string>& keys,
        const std::function<void(const std::string&)>& show)
    {
        std::vector<std::string> spills;
        const std::vector<std::string> languages = Localizer::GetLanguageNames();
        for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
            Localizer::SetLanguage(language);
            for (const std::string& key : keys) {
                show(key);
                localizer.UpdateLocalisation();
                if (std::string spill = TextSpill(text); !spill.empty())
                    spills.push_back(languages[static_cast<std::size_t>(language)] + ": " + key + ": " + spill);
            }
        }
        Localizer::SetLanguage(0);
        return spills;
    }

    static std::vector<std::string> KeysStartingWith(std::string_view prefix)
    {
        std::vector<std::string> keys;
        for (const std::string& key : Localizer::GetAllTermKeys())
            if (key.starts_with(prefix))
                keys.push_back(key);
        return keys;
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string joined;
        for (const std::string& line : lines)
            joined += line + "\n";
        return joined;
    }
};

TEST_F(EveryTextFitsTest, TheLaunchScenesAndTheMainScene)
{
    for (Scenes scene : { Scenes::scene_start, Scenes::scene_playerIntro, Scenes::scene_titleScreen, Scenes::scene_main }) {
        ASSERT_NE(engine::SceneManager::Instance().LoadScene(SceneUtility::GetIndex(scene)), nullptr);
        Frames(10);
        EXPECT_EQ(Joined(Spills(Shown(AuthoredTexts(LoadedRoots())))), "") << EnumUtils<Scenes>::GetName(scene);
    }
}

TEST_F(EveryTextFitsTest, EveryPhoneApp)
{
    Phone* phone = nullptr;
    PhoneScreenManager* manager = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenThePhoneInTheMainScene(phone, manager));
    for (PhoneScreen screen : EnumUtils<PhoneScreen>::GetValues()) {
        manager->GoToScreenInstantly(screen);
        Frames(3);
        EXPECT_EQ(Joined(Spills(Shown(AuthoredTexts({ &phone->gameObject() })))), "") << EnumUtils<PhoneScreen>::GetName(screen);
    }
}

// The text of a grey button (the look of a control that cannot be pressed now, or of a tag, tinted or
// not) and every text of a row that cannot be used now (seen through the cover over it) reads against
// its fill, at a contrast of 4.5 to 1 at least, in the main scene's HUD and windows and in every phone
// app; the settings app with the daily reminders and each reminder off, so that its covers show.
TEST_F(EveryTextFitsTest, TheTextOfEveryGreyButtonAndDisabledRowReadsOnItsFill)
{
    PlayerData::Data().SetAreRemindersEnabled(false);
    for (int reminder = 0; reminder < 3; ++reminder) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(PlayerData::Data().GetReminderTime(reminder)).count();
        PlayerData::Data().SetReminder(reminder, false, static_cast<int>(minutes / 60 % 24), static_cast<int>(minutes % 60));
    }
    Phone* phone = nullptr;
    PhoneScreenManager* manager = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenThePhoneInTheMainScene(phone, manager));

    constexpr float READABLE = 4.5f;
    std::set<std::string> checked;
    std::set<std::string> faint;
    auto look = [&] {
        for (engine::GameObject* root : LoadedRoots())
            for (engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>(true)) {
                const engine::ui::Image* picture = InSpareScreen(text->transform()) ? nullptr : PictureUnder(*text);
                if (!picture || (picture->sprite()->resourcePath() != "UI/Buttons/button_grey" && CoversOver(*text).empty()))
                    continue;
                if (const std::optional<float> ratio = LeastContrastOnFace(*text)) {
                    checked.insert(PathOf(text->gameObject()));
                    if (*ratio < READABLE)
                        faint.insert(PathOf(text->gameObject()) + " '" + text->text() + "': " + std::to_string(*ratio));
                }
            }
    };
    look();
    for (PhoneScreen screen : EnumUtils<PhoneScreen>::GetValues()) {
        manager->GoToScreenInstantly(screen);
        Frames(3);
        look();
    }
    EXPECT_EQ(Joined({ faint.begin(), faint.end() }), "");
    // The gifts app's two, the rewards app's collect, the items app's use, the doubler's advert, the
    // avatar app's two tags and the settings app's three reminders (their labels and times) at least.
    EXPECT_GE(checked.size(), 13u) << Joined({ checked.begin(), checked.end() });
}

// In every language no letter of a text shown lies under a control that is not its own, or against
// its edge, on the launch scenes, the main scene and every phone app: a label mirrored into the room of
// the button beside it loses its first letters under the button, and a label that only just clears it
// reads as run into it. Each language is looked at as the game opens in it.
TEST_F(EveryTextFitsTest, NoLetterLiesUnderOrAgainstAnotherControlInEveryLanguage)
{
    const std::vector<std::string> languages = Localizer::GetLanguageNames();
    ASSERT_GE(languages.size(), 3u);
    std::set<std::string> covered;
    std::size_t looked = 0;
    auto look = [&](const std::string& where) {
        std::vector<ControlFace> controls;
        for (engine::GameObject* root : LoadedRoots()) {
            for (const engine::ui::Selectable* control : root->GetComponentsInChildren<engine::ui::Selectable>())
                if (control->isActiveAndEnabled() && !InSpareScreen(control->transform()))
                    controls.push_back({ &control->transform(),
                        control->targetGraphic() ? control->targetGraphic() : control->GetComponent<engine::ui::Graphic>() });
            for (const AbstractPhoneButton* control : root->GetComponentsInChildren<AbstractPhoneButton>())
                if (control->isActiveAndEnabled() && !InSpareScreen(control->transform()))
                    controls.push_back({ &control->transform(), control->GetComponent<engine::ui::Graphic>() });
            // A control that cannot be used now often shows as a greyed plate in its place.
            for (const engine::ui::Image* plate : root->GetComponentsInChildren<engine::ui::Image>())
                if (plate->isActiveAndEnabled() && plate->sprite() && plate->sprite()->resourcePath() == "UI/Buttons/button_grey"
                    && !InSpareScreen(plate->transform()))
                    controls.push_back({ &plate->transform(), plate });
        }
        for (engine::GameObject* root : LoadedRoots())
            for (const engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>()) {
                if (!text->isActiveAndEnabled() || text->text().empty() || InSpareScreen(text->transform()))
                    continue;
                ++looked;
                if (std::string why = LetterUnderControl(*text, controls); !why.empty())
                    covered.insert(where + ": " + PathOf(text->gameObject()) + ": " + why);
            }
    };
    for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
        ASSERT_TRUE(Localizer::TrySetLanguage(language));
        const std::string& name = languages[static_cast<std::size_t>(language)];
        for (Scenes scene : { Scenes::scene_start, Scenes::scene_playerIntro, Scenes::scene_titleScreen }) {
            ASSERT_NE(engine::SceneManager::Instance().LoadScene(SceneUtility::GetIndex(scene)), nullptr);
            Frames(10);
            look(name + ": " + std::string(EnumUtils<Scenes>::GetName(scene)));
        }
        Phone* phone = nullptr;
        PhoneScreenManager* manager = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenThePhoneInTheMainScene(phone, manager));
        look(name + ": scene_main");
        // Each app as it settles, its pages faded in.
        for (PhoneScreen screen : EnumUtils<PhoneScreen>::GetValues()) {
            manager->GoToScreenInstantly(screen);
            Frames(30);
            look(name + ": " + std::string(EnumUtils<PhoneScreen>::GetName(screen)));
        }
        // With an account linked the social app shows its greeting and the follow panels.
        PlayerData::Data().SetTwitterUserData("7", "standin_player", "token", "secret");
        manager->GoToScreenInstantly(PhoneScreen::Social);
        Frames(30);
        look(name + ": Social, linked");
        PlayerData::Data().SetTwitterUserData("", "", "", "");
    }
    EXPECT_EQ(Joined({ covered.begin(), covered.end() }), "");
    EXPECT_GT(looked, 300u);
    Localizer::SetLanguage(0);
}

// The consent popup has a text table of its own: each of its languages, by the code its column names.
TEST_F(EveryTextFitsTest, TheConsentPopupInEachOfItsLanguages)
{
    using Vantry::Gdpr::UI::GdprConsentPopupWindow;
    const engine::GameObject* prototype = engine::Templates::Load(GdprConsentPopupWindow::TEMPLATE_PATH);
    ASSERT_NE(prototype, nullptr);
    auto* popup = engine::Instantiate(*prototype).GetComponent<GdprConsentPopupWindow>();
    ASSERT_NE(popup, nullptr);
    Frame();
    ASSERT_NE(popup->Localization.Get(), nullptr);
    std::vector<std::string> codes;
    for (const std::string& header : popup->Localization->Headers())
        if (const auto open = header.rfind('['); open != std::string::npos && header.ends_with(']'))
            codes.push_back(header.substr(open + 1, header.size() - open - 2));
    ASSERT_GE(codes.size(), 3u);
    std::vector<std::string> spills;
    for (const std::string& code : codes) {
        popup->SetLanguage(code);
        Frame();
        for (const engine::ui::Text* label : { popup->TitleLabel.Get(), popup->MessageLabel.Get(), popup->AgeLabel.Get(),
                 popup->PrivacyButtonLabel.Get(), popup->YesButtonLabel.Get(), popup->NoButtonLabel.Get() }) {
            ASSERT_NE(label, nullptr);
            if (std::string spill = TextSpill(*label); !spill.empty())
                spills.push_back(code + ": " + spill);
        }
    }
    EXPECT_EQ(Joined(spills), "");
}

// Each dialogue line ("group/<dialogue>/<n>") as the message box shows it: broken to the box's width, the
// lines within its height.
TEST_F(EveryTextFitsTest, EveryLineOfTheMessageBox)
{
    ASSERT_NE(engine::SceneManager::Instance().LoadScene(SceneUtility::GetIndex(Scenes::scene_main)), nullptr);
    Frames(10);
    TextMessageGUI* box = nullptr;
    for (engine::GameObject* root : LoadedRoots())
        if (TextMessageGUI* found = root->GetComponentInChildren<TextMessageGUI>(true))
            box = found;
    ASSERT_NE(box, nullptr);
    // The typed text is the one whose characters the box hides and shows.
    UITextCharacterHider* hider = box->gameObject().GetComponentInChildren<UITextCharacterHider>(true);
    ASSERT_NE(hider, nullptr);
    auto* text = hider->GetComponent<engine::ui::Text>();
    auto* localizer = hider->GetComponent<Localizer>();
    ASSERT_TRUE(text && localizer);
    localizer->InitProcessors();

    const std::vector<std::string> lines = KeysStartingWith("group/");
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> spills
        = TermSpills(*text, *localizer, lines, [&](const std::string& key) { DialogueTypewriter::ShowLine(text, localizer, key); });
    EXPECT_EQ(Joined(spills), "");
}

} // namespace
