/*
 * Runs the intro as one long routine started on the first frame: wait for a tap, play the opening
 * dialogue, show the form, play the closing dialogue, then record completion and load the title
 * screen. Each step waits for the one before it by polling a flag or another system's running
 * state. Scene objects are fetched through references and checked, so a missing one skips its own
 * part and the rest goes on.
 */
#include "world/intro/SetupScene.h"

#include "data/save/PlayerData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/scenes/SceneLoader.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/dialogue/DialogueTypewriter.h"
#include "world/intro/IntroAnalytics.h"
#include "world/intro/SetupSceneForm.h"

#include <cmath>
#include <numbers>

void SetupScene::SetCanvasGroup(engine::ui::CanvasGroup* group, float alpha)
{
    if (!group)
        return;
    group->SetAlpha(alpha);
    // The group takes input only when practically opaque: at alpha 0.5 it can be seen but not
    // used, and at 0 it can't block what lies beneath.
    group->SetBlocksRaycasts(alpha >= 0.99f);
    group->SetInteractable(alpha >= 0.99f);
}

void SetupScene::StartDialogue(std::string_view group) { DialogueSystem::StartDialogue(group); }

// Waits for one input, runs the action once and ends; an empty action is allowed.
engine::Routine SetupScene::CheckInput(std::function<void()> action)
{
    co_await engine::WaitUntil { [] { return DialogueTypewriter::AnyInputDown(); } };
    if (action)
        action();
}

void SetupScene::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    SceneLoader::properties->loadingScreenKey = LOADING_SCREEN_KEY;
    StartRoutine(IntroRoutine());
}

engine::Routine SetupScene::IntroRoutine()
{
    if (engine::ui::CanvasGroup* background = _backgroundBlurred.Get())
        background->SetAlpha(0);
    SetCanvasGroup(_dialoguePanel.Get(), 0);
    co_await WaitForSeconds(1);

    // Cleared before the listener starts, so that a tap it reports can't be overwritten.
    _tapped = false;
    StartRoutine(CheckInput([this] { _tapped = true; }));
    // Until the tap the screen would look finished: the prompt pulses so the player knows to tap.
    float pulse = 0;
    while (!_tapped) {
        if (engine::ui::CanvasGroup* prompt = _tapPrompt.Get()) {
            // The wave runs from 0 to 1 and back over PROMPT_PULSE_TIME. The prompt therefore
            // starts at alpha 1, reaches PROMPT_ALPHA_LOW at half that time and is back at 1 at
            // the end.
            const float wave = 0.5f - 0.5f * std::cos(pulse / PROMPT_PULSE_TIME * 2 * std::numbers::pi_v<float>);
            prompt->SetAlpha(std::lerp(1.f, PROMPT_ALPHA_LOW, wave));
        }
        pulse += engine::Time::DeltaTime();
        co_await engine::WaitFrame {};
    }
    if (engine::ui::CanvasGroup* prompt = _tapPrompt.Get())
        prompt->SetAlpha(0);

    SetCanvasGroup(_backgroundBlurred.Get(), 1);
    SetCanvasGroup(_dialoguePanel.Get(), 1);
    StartDialogue(_dialogueStart);
    co_await engine::WaitWhile { [] { return DialogueSystem::IsRunning(); } };

    SetCanvasGroup(_dialoguePanel.Get(), 0);
    // Without a form the intro goes straight on to the closing dialogue.
    if (SetupSceneForm* form = _form.Get()) {
        form->Show();
        // The reference is tested on each poll, so a form destroyed while open ends the wait.
        co_await engine::WaitWhile { [this] { return _form && _form->IsRunning(); } };
    }

    SetCanvasGroup(_dialoguePanel.Get(), 1);
    StartDialogue(_dialogueEnd);
    co_await engine::WaitWhile { [] { return DialogueSystem::IsRunning(); } };

    // Set only once the closing dialogue is over, so leaving the intro earlier does not count as
    // completing it.
    PlayerData::Data().SetSetupSceneCompleted();

    // Awaited, so the steps below start only after the fade; the source is fetched again for each
    // volume step in case it has gone.
    co_await TweenValue(1, 0, 0.99f, Easing::Type::Linear, [this](float volume) {
        if (engine::audio::AudioSource* music = _musicSource.Get())
            music->SetVolume(volume);
    });

    // Written again just before the load, as these properties are shared and may have changed
    // since the first frame.
    SceneLoader::properties->loadingScreenKey = LOADING_SCREEN_KEY;
    if (IntroAnalytics* analytics = IntroAnalytics::Instance())
        analytics->PlayerIntroSceneCompleted();
    co_await WaitForSeconds(1);

    SceneLoader::LoadScene(Scenes::scene_titleScreen);
}

float SetupScene::TapPromptAlpha() const
{
    const engine::ui::CanvasGroup* prompt = _tapPrompt.Get();
    // A missing prompt reads as 0, the same as a hidden one.
    return prompt ? prompt->alpha() : 0.f;
}

// The tap flag is not visited, because IntroRoutine resets it on each run.
void SetupScene::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_backgroundBlurred", _backgroundBlurred);
    visitor.Field("_dialoguePanel", _dialoguePanel);
    visitor.Field("_tapPrompt", _tapPrompt);
    visitor.Field("_dialogueStart", _dialogueStart);
    visitor.Field("_dialogueEnd", _dialogueEnd);
    visitor.Field("_form", _form);
    visitor.Field("_musicSource", _musicSource);
}
