/*
 * Turns DialogueSystem's events into the intro's text box. The started event makes the box
 * visible, and each message event starts a LineRoutine that shows the text, reads the line's
 * metadata, applies its picture and mood and then types the line out. The routine and its helpers
 * only change state such as _isTalking and _currentThumbnail; OnFrame carries that state over to
 * the animator flag and the panel scales.
 */
#include "hud/dialogue/DialogueSceneGUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/math/MathUtils.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/dialogue/DialogueThumbnailReference.h"
#include "hud/dialogue/DialogueTypewriter.h"
#include "hud/text/UITextCharacterHider.h"
#include "localisation/Localizer.h"
#include "localisation/LocalizerTextProcessor.h"

// Handlers are joined here and left in OnDisabled, built from the same object and method both
// times so that Leave names the handler that Join added.
void DialogueSceneGUI::OnEnabled()
{
    AbstractBehaviour::OnEnabled();
    TakeTextComponents();
    DialogueSystem::OnDialogueStartedEvent.Join(engine::Handler<>(this, &DialogueSceneGUI::OnDialogueStarted));
    DialogueSystem::OnDialogueMessageEvent.Join(engine::Handler<const std::string&>(this, &DialogueSceneGUI::OnDialogueMessage));
}

// Runs on enabling and again for every line, so components added or replaced in between are picked
// up. Without a dialogueText the localizer and hider keep their former values.
void DialogueSceneGUI::TakeTextComponents()
{
    if (engine::ui::Text* text = dialogueText.Get()) {
        _textLocalizer = engine::Ref(text->gameObject().GetComponent<Localizer>());
        _textCharacterHider = engine::Ref(text->gameObject().GetComponent<UITextCharacterHider>());
    }
    _thumbnails = engine::Ref(gameObject().GetComponent<DialogueThumbnailReference>());
}

void DialogueSceneGUI::OnDisabled()
{
    AbstractBehaviour::OnDisabled();
    DialogueSystem::OnDialogueStartedEvent.Leave(engine::Handler<>(this, &DialogueSceneGUI::OnDialogueStarted));
    DialogueSystem::OnDialogueMessageEvent.Leave(engine::Handler<const std::string&>(this, &DialogueSceneGUI::OnDialogueMessage));
}

void DialogueSceneGUI::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    for (engine::ui::RectTransform* hidden : { dialogueTextPanel.Get(), choicesPanel.Get(), waitIcon.Get() }) {
        if (hidden)
            hidden->gameObject().SetActive(false);
    }
    // The start mood is pushed to the animator directly, because OnMoodChanged would drop it when
    // it equals _currentMood: with both at Normal, no trigger would be sent.
    _currentMood = _startMood;
    if (engine::Animator* animator = characterAnimator.Get()) {
        animator->SetInteger("Mood", static_cast<int>(_startMood));
        animator->SetTrigger("OnMoodChanged");
    }
}

void DialogueSceneGUI::OnDialogueStarted() { _isVisible = true; }

void DialogueSceneGUI::OnDialogueMessage(const std::string& key) { StartRoutine(LineRoutine(key)); }

// Takes the key by value: the routine outlives the event call, whose string reference may be gone
// by the first resumption.
engine::Routine DialogueSceneGUI::LineRoutine(std::string key)
{
    TakeTextComponents();
    if (engine::ui::RectTransform* panel = dialogueTextPanel.Get())
        panel->gameObject().SetActive(true);
    DialogueTypewriter::ShowLine(dialogueText.Get(), _textLocalizer.Get(), key);
    // Reset before the routine first yields, so the new text does not spend a frame with the count
    // left by the previous line.
    if (UITextCharacterHider* hider = _textCharacterHider.Get())
        hider->SetCount(0);
    co_await engine::WaitFrame {};

    // The intro runs no events: only the picture, the mood and the grants of the line.
    const DialogueMetadata metadata = DialogueSystem::ParseMetadata(Localizer::GetTermMetadata(key), key);
    // With a scripted button this holds the line back for about a second of scaled time, so the
    // picture, the mood and the typing come after the press. Without one it goes straight on.
    co_await metadata.Play();
    DialogueThumbnailReference* thumbnails = _thumbnails.Get();
    SetCurrentThumbnail(thumbnails ? thumbnails->GetThumbnail(metadata.imageName) : nullptr);
    OnMoodChanged(metadata.mood);

    co_await DialogueTypewriter::Type(
        *this, { dialogueText, _textCharacterHider, waitIcon, _subtitleDelays, skipOnInput, waitForInput }, _isTalking);
}

void DialogueSceneGUI::OnMoodChanged(DialogueCharacterMood mood)
{
    // A repeated mood sends no trigger, so two Happy lines in a row do not restart the mood's
    // animation.
    if (mood == _currentMood)
        return;
    _currentMood = mood;
    if (engine::Animator* animator = characterAnimator.Get()) {
        // The integer goes in before the trigger, so that a transition fired by the trigger finds
        // the new mood.
        animator->SetInteger("Mood", static_cast<int>(mood));
        animator->SetTrigger("OnMoodChanged");
    }
}

// Swaps the picture, with null meaning none. Going from nothing to A plays the show sound; from A
// to B, hide then show; from B to null, hide alone. Passing the current thumbnail again changes
// nothing and plays nothing.
void DialogueSceneGUI::SetCurrentThumbnail(DialogueThumbnail* thumbnail)
{
    DialogueThumbnail* current = _currentThumbnail.Get();
    if (thumbnail == current)
        return;
    // Only the reference is dropped; the thumbnail's object is left active, so the picture stays
    // in the frame while OnFrame scales the frame down.
    if (!thumbnail) {
        AudioManager::PlaySFX("icon_hide");
        _currentThumbnail.Reset();
        return;
    }
    if (current)
        AudioManager::PlaySFX("icon_hide");
    AudioManager::PlaySFX("icon_show");
    // Must come before SetActive below, or the new picture would be switched off with the others.
    if (DialogueThumbnailReference* thumbnails = _thumbnails.Get())
        thumbnails->DisableAll();
    _currentThumbnail = engine::Ref(thumbnail);
    thumbnail->gameObject().SetActive(true);
    // Starting from 0 makes the frame pop in again even when it was already fully open for the
    // previous picture.
    _thumbnailValue = 0;
}

void DialogueSceneGUI::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // The animator is told only when the flag flips, by comparing it with the value last sent.
    if (_isTalking != _previousIsTalking) {
        if (engine::Animator* animator = characterAnimator.Get())
            animator->SetBool("IsTalking", _isTalking);
        _previousIsTalking = _isTalking;
    }
    _visibleValue = MathUtils::FrameLerp(_visibleValue, 0.3f, _isVisible);
    if (engine::ui::RectTransform* panel = dialogueTextPanel.Get()) {
        // Nothing in this class sets _isVisible back to false, so SineOut applies only until the
        // first dialogue starts.
        const float scale = Easing::Ease(_isVisible ? Easing::Type::BackOut : Easing::Type::SineOut, 0, 1, _visibleValue);
        panel->transform().SetLocalScale(glm::vec3(scale));
    }
    const bool current = _currentThumbnail.Get() != nullptr;
    // Appearing and disappearing use different times and curves: 1.1 with ElasticOut while there
    // is a thumbnail, 0.3 with BackOut once there is none.
    _thumbnailValue = MathUtils::FrameLerp(_thumbnailValue, current ? 1.1f : 0.3f, current);
    if (engine::ui::RectTransform* frame = _thumbnailPanel.Get()) {
        const float scale = Easing::Ease(current ? Easing::Type::ElasticOut : Easing::Type::BackOut, 0, 1, _thumbnailValue);
        frame->transform().SetLocalScale(glm::vec3(scale));
    }
}

void DialogueSceneGUI::Fields(engine::FieldVisitor& visitor)
{
    // Only the configured settings and references are visited; run-time state such as the current
    // mood and thumbnail is not.
    AbstractBehaviour::Fields(visitor);
    visitor.Field("skipOnInput", skipOnInput);
    visitor.Field("waitForInput", waitForInput);
    visitor.Field("dialogueTextPanel", dialogueTextPanel);
    visitor.Field("dialogueText", dialogueText);
    visitor.Field("waitIcon", waitIcon);
    visitor.Field("characterAnimator", characterAnimator);
    visitor.Field("_startMood", _startMood);
    visitor.Field("choicesPanel", choicesPanel);
    visitor.Field("_thumbnailPanel", _thumbnailPanel);
    visitor.Field("_subtitleDelays", _subtitleDelays);
}
