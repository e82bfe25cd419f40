/*
 * Plays the packaged intro scene on a new save, from the first tap through the opening dialogue,
 * the avatar and name form and the closing dialogue to the title screen. The fixture loads the
 * scene with a scripted input backend, finds the form's parts by name and offers helpers that tap,
 * wait and read dialogue. Most form tests begin with ToTheForm, which has to run on a freshly
 * loaded scene. Results are read from the scene's objects, PlayerData and the log. Name rules are
 * tested on their own first, without a scene.
 */
#include "data/catalogues/AvatarItemProperties.h"
#include "data/save/PlayerData.h"
#include "data/save/PlayerNameRule.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/core/RegisterFoundationTypes.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/SceneTable.h"
#include "hud/RegisterHudTypes.h"
#include "hud/dialogue/DialogueSystem.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"
#include "localisation/RegisterTypes.h"
#include "tests/support/RuntimeTest.h"
#include "world/RegisterWorldTypes.h"
#include "world/avatar/AvatarSystem.h"
#include "world/avatar/PlayerAvatar.h"
#include "world/avatar/PlayerAvatarReferences.h"
#include "world/intro/SetupScene.h"
#include "world/intro/SetupSceneForm.h"
#include "world/intro/SetupSceneFormGroup.h"
#include "world/intro/SetupSceneFormGroupName.h"

#include <algorithm>
#include <string>

namespace {

// The packaged intro scene, on a new player's save, driven by key presses as a player's taps.
class SetupSceneTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The four registrations come before the load because the scene's components are created
        // by type name.
        RegisterFoundationTypes();
        RegisterLocalisationTypes();
        RegisterHudTypes();
        RegisterWorldTypes();
        SceneTable::Install();
        run().UseAssets(ZOFZOF_ASSETS_DIR);
        // Installed before the scene is loaded, so the scene runs on scripted keys from its first
        // frame.
        input = &engine::input::ScriptedInputBackend::Install();
        ASSERT_NE(engine::SceneManager::Instance().LoadSceneFile("Scenes/scene_playerIntro", engine::LoadSceneMode::Single), nullptr);
        form = engine::GameObject::Find("Form")->GetComponent<SetupSceneForm>();
        field = engine::GameObject::Find("NameField")->GetComponent<engine::ui::InputField>();
        label = engine::GameObject::Find("NameLabel")->GetComponent<engine::ui::Text>();
        dialogue = engine::GameObject::Find("DialogueCanvas")->GetComponent<engine::ui::CanvasGroup>();
        // A fatal failure here keeps the test body from running, so the tests use these pointers
        // unchecked.
        ASSERT_TRUE(form && field && label && dialogue);
        Frame();
    }

    // Turns seconds into frames at 30 a second. The added half rounds to the nearest frame, since
    // the cast alone would drop the fraction: 1.2 s gives 36 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 30 + 0.5f)); }
    void Tap()
    {
        // The key stays down for one frame and up for the next, so the press and the release are
        // each seen. A tap therefore takes two frames, which the timed tests have to count.
        input->KeyDown(engine::input::KeyCode::Space);
        Frame();
        input->KeyUp(engine::input::KeyCode::Space);
        Frame();
    }
    // Taps through the running dialogue, a line at a time.
    void ReadDialogue()
    {
        // The limit of 40 taps turns a dialogue that does not end into a failed check instead of
        // an endless loop. The half second before each tap gives the line time to appear.
        for (int taps = 0; taps < 40 && DialogueSystem::IsRunning(); ++taps) {
            Seconds(0.5f);
            Tap();
        }
        ASSERT_FALSE(DialogueSystem::IsRunning());
    }
    void ToTheForm()
    {
        // Waits past the first second, in which taps are not counted.
        Seconds(1.2f);
        Tap();
        ASSERT_TRUE(DialogueSystem::IsRunning());
        ReadDialogue();
        Seconds(1.5f); // the form moves in and its button pops up
        ASSERT_TRUE(form->IsRunning());
    }
    // Rows are named after their slot, as in Row_Hair. Gives null when the scene has no such row.
    SetupSceneFormGroup* Row(const std::string& slot) const
    {
        engine::GameObject* row = engine::GameObject::Find("Row_" + slot);
        return row ? row->GetComponent<SetupSceneFormGroup>() : nullptr;
    }

    engine::input::ScriptedInputBackend* input = nullptr;
    SetupSceneForm* form = nullptr;
    engine::ui::InputField* field = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::CanvasGroup* dialogue = nullptr;
};

} // namespace

TEST(SetupSceneFormNameTest, NamesAreTrimmedOneTo24CharactersAndHoldOneThatDraws)
{
    struct Case {
        const char* typed;
        bool valid;
        const char* kept;
    };
    // The limit counts characters after trimming: the letters a to x are 24 and pass, even with
    // six spaces around them, and a to y are 25 and fail. The 25 accented letters fail by the same
    // count, though they take more bytes.
    for (const Case& c : {
             Case { "", false, "" },
             Case { " ", false, "" },
             Case { "\t \u3000\u00a0\n", false, "" },
             Case { "A", true, "A" },
             Case { "  Ada Lovelace  ", true, "Ada Lovelace" },
             Case { "<b>Zo</b>{star}", true, "<b>Zo</b>{star}" },
             Case { "abcdefghijklmnopqrstuvwx", true, "abcdefghijklmnopqrstuvwx" },
             Case { "   abcdefghijklmnopqrstuvwx   ", true, "abcdefghijklmnopqrstuvwx" },
             Case { "abcdefghijklmnopqrstuvwxy", false, "abcdefghijklmnopqrstuvwxy" },
             Case { "éèêëēėęÿüûùúūçćčñńàáâäæãå", false, "éèêëēėęÿüûùúūçćčñńàáâäæãå" },
             Case { "ゾフゾフ", true, "ゾフゾフ" },
             Case { "7", true, "7" },
             Case { "\u2605", true, "\u2605" },
             // Nothing but direction marks, zero-width characters or marks on their own shows as nothing.
             Case { "\u202e\u200f\u061c\u2068\u2069", false, "\u202e\u200f\u061c\u2068\u2069" },
             Case { " \u200e ", false, "\u200e" },
             Case { "\u200d\u200c\u00ad", false, "\u200d\u200c\u00ad" },
             Case { "\u0301\u3164", false, "\u0301\u3164" },
             Case { "\u202eAda", true, "\u202eAda" },
         }) {
        EXPECT_EQ(PlayerNameRule::IsValid(c.typed), c.valid) << '"' << c.typed << '"';
        // Trim removes white space at the ends, including the no-break and the ideographic space,
        // and nothing else. It does not shorten a name that is too long, and it keeps a direction
        // mark.
        EXPECT_EQ(PlayerNameRule::Trim(c.typed), c.kept) << '"' << c.typed << '"';
    }
}

// Taps in the first second are not counted; the first one after it starts the opening dialogue.
TEST_F(SetupSceneTest, TheFirstTapAfterASecondStartsTheOpeningDialogue)
{
    EXPECT_EQ(SceneLoader::properties->loadingScreenKey, "SCENE_LOADER_DEFAULT_LOADING_SCREEN_WITH_LOGO");
    Seconds(0.5f);
    Tap();
    // The wait is over by now, so a tap that had been stored for later would have started the
    // dialogue.
    Seconds(1);
    EXPECT_FALSE(DialogueSystem::IsRunning()) << "the tap during the wait is not counted";
    EXPECT_LT(dialogue->alpha(), 0.5f);
    Tap();
    EXPECT_TRUE(DialogueSystem::IsRunning());
    EXPECT_EQ(dialogue->alpha(), 1);
    EXPECT_FALSE(form->IsRunning());
    ReadDialogue();
    Frame();
    // The form starts by itself within a frame or so of the last line, with no further tap.
    EXPECT_TRUE(form->IsRunning()) << "the form follows the opening dialogue";
    EXPECT_EQ(dialogue->alpha(), 0);
}

// The first screen shows that a tap is awaited: the prompt appears once taps count, pulses (never
// fully away), and goes with the tap.
TEST_F(SetupSceneTest, APulsingPromptShowsWhileTheFirstTapIsAwaited)
{
    const SetupScene* scene = engine::GameObject::Find("SetupScene")->GetComponent<SetupScene>();
    ASSERT_NE(scene, nullptr);
    const engine::ui::Text* prompt = engine::GameObject::Find("TapPrompt")->GetComponent<engine::ui::Text>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(scene->TapPromptAlpha(), 0) << "not while taps do not count yet";
    Seconds(1.1f);
    // Starting from the opposite ends, the first sample sets both values.
    float lowest = 1, highest = 0;
    // Two frames more than one full pulse are sampled, so both the brightest and the faintest
    // moment fall inside.
    for (int frame = 0; frame < static_cast<int>(SetupScene::PROMPT_PULSE_TIME * 30) + 2; ++frame) {
        Frame();
        lowest = std::min(lowest, scene->TapPromptAlpha());
        highest = std::max(highest, scene->TapPromptAlpha());
    }
    EXPECT_GT(highest, 0.95f);
    EXPECT_LT(lowest, 0.5f) << "it pulses";
    // The margin allows for rounding at the bottom of the pulse.
    EXPECT_GE(lowest, SetupScene::PROMPT_ALPHA_LOW - 0.01f) << "and stays in sight";
    EXPECT_FALSE(prompt->text().empty());
    // A missing translation would also give a text that is not empty, so it is ruled out
    // separately.
    EXPECT_NE(prompt->text(), Localizer::DEFAULT_MISSING_TERM_STRING);
    Tap();
    EXPECT_EQ(scene->TapPromptAlpha(), 0);
    EXPECT_TRUE(DialogueSystem::IsRunning());
}

// An empty or blank name is refused (the label turns red, nothing is saved, the form stays); a valid
// one is saved trimmed, then the closing dialogue plays, and only after it the setup counts as done.
TEST_F(SetupSceneTest, ANameIsRequiredAndTheSetupIsDoneAfterTheClosingDialogue)
{
    ToTheForm();
    const std::string before = PlayerData::Data().PlayerName();
    // The cases are no text at all, plain spaces, and a tab with an ideographic space, which all
    // trim to nothing.
    for (const char* refused : { "", "   ", "\t\u3000" }) {
        field->SetText(refused);
        form->OnSubmitClicked();
        // Half a second is long enough for a wrongly accepted name to have started closing the
        // form.
        Seconds(0.5f);
        EXPECT_EQ(label->color(), glm::vec4(0.86f, 0.2f, 0.2f, 1)) << '"' << refused << '"';
        EXPECT_EQ(PlayerData::Data().PlayerName(), before);
        EXPECT_TRUE(form->IsRunning());
        EXPECT_FALSE(DialogueSystem::IsRunning());
    }

    field->SetText("  Ada <b>  ");
    form->OnSubmitClicked();
    // A valid name also takes back the red left by the refused ones.
    EXPECT_EQ(label->color(), glm::vec4(0.23f, 0.2f, 0.25f, 1));
    // No frame has run since the click, so the name is stored by the click itself. Text that looks
    // like markup is kept.
    EXPECT_EQ(PlayerData::Data().PlayerName(), "Ada <b>") << "saved at once, trimmed, as typed otherwise";
    Seconds(0.6f);
    EXPECT_FALSE(form->IsRunning());
    EXPECT_TRUE(DialogueSystem::IsRunning()) << "the closing dialogue";
    EXPECT_FALSE(PlayerData::Data().HasSetupSceneBeenCompleted()) << "not before the closing dialogue has been read";

    // The log is captured before the dialogue is read, so a scene load that came too early would
    // be found as well.
    engine::LogCapture log;
    ReadDialogue();
    Frame();
    EXPECT_TRUE(PlayerData::Data().HasSetupSceneBeenCompleted());
    // The load has to fall between about 1.8 and 2.2 seconds after the dialogue: it is absent at
    // this point and there 12 frames later.
    Seconds(1.8f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "[SceneLoader] Loading Scene: scene_titleScreen")) << "the music fades first";
    Seconds(0.4f);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "[SceneLoader] Loading Scene: scene_titleScreen"));
}

// The field stops at the rule's length: a longer name cannot be typed, so none is refused for it.
TEST_F(SetupSceneTest, TheNameFieldTakesAsManyCharactersAsTheRuleAllows)
{
    ToTheForm();
    EXPECT_EQ(field->characterLimit(), PlayerNameRule::MAX_CHARACTERS);
    field->SetText("");
    // The field is selected before it is given typed text, as it would be for a player.
    field->OnSelect();
    // Of these 26 letters the field takes the first 24, up to x. It is then full, so the two
    // accented letters that follow are dropped.
    field->OnTextInput("abcdefghijklmnopqrstuvwxyz");
    field->OnTextInput("éè");
    EXPECT_EQ(field->text(), "abcdefghijklmnopqrstuvwx") << "the characters past the rule's length are not taken";
    field->SetText("ゾフゾフゾフゾフゾフゾフゾフゾフゾフゾフゾフゾフゾフ");
    // Each of these characters takes three bytes in UTF-8, so 24 of them fill 72 bytes; a limit on
    // bytes would stop at 8.
    EXPECT_EQ(engine::Utf8::Length(field->text()), 24u) << "counted in characters, not bytes";
    field->SetText("abcdefghijklmnopqrstuvwxyz");
    // Text set from code is cut to the same length, so the submitted name passes the rule and is
    // not refused.
    form->OnSubmitClicked();
    EXPECT_EQ(label->color(), glm::vec4(0.23f, 0.2f, 0.25f, 1));
    EXPECT_EQ(PlayerData::Data().PlayerName(), "abcdefghijklmnopqrstuvwx");
}

// A row steps through the player's unlocked items of its slot, wrapping at both ends; every step saves
// the slot and rebuilds the avatar beside the form with a nudge.
TEST_F(SetupSceneTest, RowsWrapAndSaveEveryStep)
{
    ToTheForm();
    SetupSceneFormGroup* hair = Row("Hair");
    ASSERT_NE(hair, nullptr);
    ASSERT_EQ(hair->Items().size(), 2u) << "a new player owns no hair and the short hair";
    ASSERT_EQ(hair->CurrentItem()->ID(), "hair_short") << "the saved item is chosen";
    // With two items the indices are 0 and 1, so a single step to the right already has to wrap.
    ASSERT_EQ(hair->Index(), 1) << "and it is the last choice";
    PlayerAvatar* avatar = AvatarSystem::Instance()->Avatar();
    engine::Animator* animator = avatar->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);

    hair->OnRightClick();
    EXPECT_EQ(hair->Index(), 0) << "right from the last wraps to the first";
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Hair), "hair_none");
    EXPECT_EQ(avatar->Data().Get(AvatarSlot::Hair), "hair_none");
    // Checked before a frame runs, while the animator has not yet used up the trigger.
    EXPECT_TRUE(animator->IsTriggerSet("OnNudge"));
    Frame();
    const engine::Transform* hairItems = avatar->References()->GetSlotTransform(AvatarSlot::Hair);
    int shown = 0;
    // Inactive children are left out, so only items that are switched on count as shown.
    for (int i = 0; i < hairItems->childCount(); ++i)
        shown += hairItems->GetChild(i).gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 0) << "the avatar shows no hair";

    // Gives the first step's labels time to finish sliding before the next step adds another.
    Seconds(0.5f);
    hair->OnLeftClick();
    // From 0 one step left wraps to 1, the same end the row started from.
    EXPECT_EQ(hair->Index(), 1) << "left from the first wraps to the last";
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Hair), "hair_short");
    Localizer* name = hair->CurrentName()->gameObject().GetComponentInChildren<Localizer>();
    EXPECT_EQ(name->Text().Key(), "avatar/items/hair_short/name");
    Seconds(0.5f);
    // Each step brings in a new label, so one left over would make this count grow with every
    // click.
    EXPECT_EQ(hair->gameObject().GetComponentsInChildren<SetupSceneFormGroupName>().size(), 1u) << "the old labels slid out and went";

    SetupSceneFormGroup* skin = Row("SkinColor");
    ASSERT_NE(skin, nullptr);
    skin->OnRightClick();
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::SkinColor), skin->CurrentItem()->ID());
    const Localizer* title = engine::GameObject::Find("Row_SkinColor")->transform().Find("Title")->gameObject().GetComponent<Localizer>();
    // The title's key uses the slot's name in lower case.
    EXPECT_EQ(title->Text().Key(), "avatar/group/skincolor");
}

// The form's pieces stand inside its frame's border: the rows' arrows on both sides and the labels at
// the left; and each row's title ends before the row's left arrow.
TEST_F(SetupSceneTest, TheFormsPiecesStandInsideItsFrame)
{
    ToTheForm();
    const engine::Transform* panel = form->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const auto* frame = panel->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_TRUE(frame && frame->sprite());
    const engine::ui::RectTransform& frameBox = frame->rectTransform();
    // The border's width in world units, as the frame draws it.
    const auto frameCorners = frameBox.GetWorldCorners();
    // World units for one unit of the frame's own rectangle: its width on the canvas in world
    // space, divided by its width in the rectangle.
    const float unit = (frameCorners[2].x - frameCorners[0].x) / frameBox.rect().width;
    // The sprite's border is in pixels, so it is first divided by the pixels per unit and then
    // scaled to world units. As an example, 20 pixels at 2 per unit and a scale of 0.5 give 5.
    const glm::vec4 border = frame->sprite()->border() / frame->pixelsPerUnit() * unit;
    // With no border the checks below would only compare against the frame's outer edge.
    ASSERT_GT(border.x, 0);
    const float insideLeft = frameCorners[0].x + border.x;
    const float insideRight = frameCorners[2].x - border.z;
    // Gives an element's left and right edge in world space, from its lower left and upper right
    // corners. Elements with different parents can be compared this way.
    auto span = [](const engine::Transform& element) {
        const auto corners = element.gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        return std::pair { corners[0].x, corners[2].x };
    };
    for (const char* slot : { "Hair", "HairColor", "SkinColor", "FaceEyes", "EyeColor", "FaceMouth", "Shirt", "Accessory" }) {
        const engine::Transform& row = Row(slot)->transform();
        const auto [leftArrowLeft, leftArrowRight] = span(*row.Find("Chooser/ButtonLeft"));
        const auto [rightArrowLeft, rightArrowRight] = span(*row.Find("Chooser/ButtonRight"));
        const auto [titleLeft, titleRight] = span(*row.Find("Title"));
        EXPECT_LE(rightArrowRight, insideRight) << slot << "'s right arrow";
        EXPECT_GE(titleLeft, insideLeft) << slot << "'s title";
        // Touching is allowed, overlapping is not.
        EXPECT_LE(titleRight, leftArrowLeft) << slot << "'s title runs under its left arrow";
    }
    // The name's label and field are not in a row, so they are looked up by name and checked
    // against both sides.
    for (const char* piece : { "NameLabel", "NameField" }) {
        const auto [left, right] = span(engine::GameObject::Find(piece)->transform());
        EXPECT_GE(left, insideLeft) << piece;
        EXPECT_LE(right, insideRight) << piece;
    }
}
