/*
 * Turns the dialogue runner's notifications into routines: a start fades and slides the box in, a
 * message types one line, the end fades the box out. A line can arrive while the box is still
 * sliding in, so it waits for _isReadyForText, which the show sets last and the hide clears first.
 * The typewriter writes _isTalking, and OnFrame turns that into the animator's flag and the talk
 * sounds. After-events collect in _eventsAfterDialogue until a hide has finished its fade.
 */
#include "hud/dialogue/TextMessageGUI.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UIWarmup.h"
#include "engine/ui/text/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/core/AbstractTitleScene.h"
#include "foundation/math/MathUtils.h"
#include "hud/dialogue/DialogueSystem.h"
#include "hud/dialogue/DialogueThumbnail.h"
#include "hud/dialogue/DialogueThumbnailReference.h"
#include "hud/dialogue/DialogueTypewriter.h"
#include "hud/text/UITextCharacterHider.h"
#include "localisation/Localizer.h"

#include <memory>
#include <span>

namespace {

// The z angle the thumbnail frame starts with; SetCurrentThumbnail flips its sign for each new
// picture, so they lean to alternate sides.
constexpr float THUMBNAIL_TILT = 3;
// How far from their resting places the bubble (in y) and the character (in x) begin their slide.
constexpr float SLIDE_DISTANCE = 200;

} // namespace

void TextMessageGUI::OnCreated()
{
    AbstractBehaviour::OnCreated();
    _createdFrame = engine::Time::FrameCount();
    // A title loads the main scene from its own creation, so it is there by now if it ever is; looked
    // up once here, since a walk of the whole scene in the frame of a message's first show is felt.
    _titleScene = engine::Ref(engine::FindObjectOfType<AbstractTitleScene>(true));
    if (engine::ui::Canvas* canvas = _canvas.Get())
        canvas->gameObject().SetActive(true);
    _thumbnails = engine::Ref(gameObject().GetComponent<DialogueThumbnailReference>());
    if (engine::ui::Text* text = dialogueText.Get()) {
        _textLocalizer = engine::Ref(text->gameObject().GetComponent<Localizer>());
        _textCharacterHider = engine::Ref(text->gameObject().GetComponent<UITextCharacterHider>());
    }
    // The box starts transparent and lets touches through; ShowRoutine changes both once the title
    // is gone.
    SetInteractable(false);
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(0);
    // The authored positions are the resting places of the slide. They are read here, before
    // PlaceSliding first moves the two, because afterwards the rects may hold a position from the
    // middle of a slide.
    if (engine::ui::RectTransform* bubble = _speechBubbleRect.Get())
        _speechBubblePosition = bubble->anchoredPosition();
    if (engine::ui::RectTransform* character = _characterRect.Get())
        _characterPosition = character->anchoredPosition();
    if (engine::ui::RectTransform* frame = _thumbnailRect.Get()) {
        glm::vec3 angles = frame->transform().localEulerAngles();
        frame->transform().SetLocalEulerAngles({ angles.x, angles.y, THUMBNAIL_TILT });
    }
}

void TextMessageGUI::OnFirstFrame()
{
    AbstractBehaviour::OnFirstFrame();
    if (engine::ui::RectTransform* icon = waitIcon.Get())
        icon->gameObject().SetActive(false);
}

void TextMessageGUI::OnEnabled()
{
    AbstractBehaviour::OnEnabled();
    // Each Join needs a Leave with the same object and method in OnDisabled; a handler added to
    // one list belongs in the other too.
    DialogueSystem::OnDialogueStartedEvent.Join(engine::Handler<>(this, &TextMessageGUI::OnDialogueStarted));
    DialogueSystem::OnDialogueMessageEvent.Join(engine::Handler<const std::string&>(this, &TextMessageGUI::OnDialogueMessage));
    DialogueSystem::OnDialogueEndedEvent.Join(engine::Handler<>(this, &TextMessageGUI::OnDialogueEnded));
    DialogueSystem::OnDialoguePrepareEvent.Join(engine::Handler<const std::vector<std::string>&>(this, &TextMessageGUI::OnDialoguePrepare));
}

void TextMessageGUI::OnDisabled()
{
    AbstractBehaviour::OnDisabled();
    DialogueSystem::OnDialogueStartedEvent.Leave(engine::Handler<>(this, &TextMessageGUI::OnDialogueStarted));
    DialogueSystem::OnDialogueMessageEvent.Leave(engine::Handler<const std::string&>(this, &TextMessageGUI::OnDialogueMessage));
    DialogueSystem::OnDialogueEndedEvent.Leave(engine::Handler<>(this, &TextMessageGUI::OnDialogueEnded));
    DialogueSystem::OnDialoguePrepareEvent.Leave(
        engine::Handler<const std::vector<std::string>&>(this, &TextMessageGUI::OnDialoguePrepare));
}

void TextMessageGUI::SetInteractable(bool interactable)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(interactable);
        group->SetBlocksRaycasts(interactable);
    }
}

void TextMessageGUI::OnDialogueStarted()
{
    // A box that shows makes what it draws with; one that has shown needs no warm-up afterwards.
    _drawingWarmed = true;
    _drawingWarmup.Stop();
    // Clears the last dialogue's picture before the new box shows, so that its first line starts
    // without one.
    SetCurrentThumbnail(nullptr);
    StopVisibility();
    _visibilityRoutine = StartRoutine(ShowRoutine());
}

// Stopping first matters when a dialogue ends during the slide in: otherwise the show and the hide
// would both drive the group's alpha.
void TextMessageGUI::OnDialogueEnded()
{
    StopVisibility();
    _visibilityRoutine = StartRoutine(HideRoutine());
}

void TextMessageGUI::StopVisibility()
{
    // The tweens go with the routine that started them: a fade left running would drive the next box
    // to its own end (a hide's to nothing, under a box that still takes every touch).
    _visibilityRoutine.Stop();
    _fadeTween.Stop();
    _slideTween.Stop();
}

// LineRoutine takes its key by value, because the routine runs on for many frames after this
// notification, and the string the reference names, has gone out of reach.
void TextMessageGUI::OnDialogueMessage(const std::string& key) { StartRoutine(LineRoutine(key)); }

void TextMessageGUI::OnDialoguePrepare(const std::vector<std::string>& keys)
{
    // The glyphs are prepared on every call, since each dialogue has its own lines; only the
    // drawing warm-up below happens once.
    for (const std::string& key : keys)
        DialogueTypewriter::PrepareLine(dialogueText.Get(), _textLocalizer.Get(), key);
    // Without a canvas or a graphics context the flag stays false, so a later prepare can still
    // start the warm-up.
    if (_drawingWarmed || !_canvas || !engine::Graphics::HasContext())
        return;
    _drawingWarmed = true;
    _drawingWarmup = StartRoutine(WarmDrawing());
}

engine::Routine TextMessageGUI::WarmDrawing()
{
    const std::vector<engine::ui::UIWarmup::StandIn> standIns = engine::ui::UIWarmup::StandIns(
        gameObject().GetComponentsInChildren<engine::ui::Graphic>(true), engine::ui::UIWarmup::Forms::AsShownAndFading);
    const std::unique_ptr<engine::RenderTexture> screen = engine::ui::UIWarmup::ScreenPicture();
    for (const engine::ui::UIWarmup::StandIn& standIn : standIns) {
        while (!engine::ui::UIWarmup::TakeTurn(_createdFrame + engine::ui::UIWarmup::SCENE_START_FRAMES))
            co_await engine::WaitFrame {};
        // Looked up again after the wait, as the canvas may have gone in the meantime.
        engine::ui::Canvas* canvas = _canvas.Get();
        if (!canvas)
            co_return;
        engine::ui::UIWarmup::DrawOverlay(std::span(&standIn, 1), *canvas, *screen);
    }
}

// Places both parts for a slide value from 0 (fully out) to 1 (at rest). With the bubble resting
// at y = 50, out is y = -150, and a value of 0.25 gives -150 + 200 * 0.25 = -100.
void TextMessageGUI::PlaceSliding(float value)
{
    if (engine::ui::RectTransform* bubble = _speechBubbleRect.Get()) {
        const glm::vec2 out = _speechBubblePosition - glm::vec2(0, SLIDE_DISTANCE);
        bubble->SetAnchoredPosition(out + (_speechBubblePosition - out) * value);
    }
    if (engine::ui::RectTransform* character = _characterRect.Get()) {
        const glm::vec2 out = _characterPosition - glm::vec2(SLIDE_DISTANCE, 0);
        character->SetAnchoredPosition(out + (_characterPosition - out) * value);
    }
}

engine::Routine TextMessageGUI::ShowRoutine()
{
    // Set before the wait for the title, so IsRunning already answers true while the box is still
    // invisible.
    _isRunning = true;
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (group)
        group->SetAlpha(0);
    while (_titleScene)
        co_await engine::WaitFrame {};
    // From here the box takes every touch inside it, so that a tap that reads on reaches nothing
    // under it; the box still hidden behind the title leaves the title's touches alone.
    SetInteractable(true);
    AudioManager::PlaySFX("text_message_start");
    // Moves both parts out before the tweens start, so that they are not seen at rest first.
    PlaceSliding(0);
    _fadeTween = TweenValue(0, 1, 0.15f, Easing::Type::Linear, [this](float value) {
        if (engine::ui::CanvasGroup* fading = _canvasGroup.Get())
            fading->SetAlpha(value);
    });
    _slideTween = TweenValue(0, 1, 0.3f, Easing::Type::SineOut, [this](float value) { PlaceSliding(value); });
    // The slide takes 0.3 seconds and the fade 0.15, so waiting for the slide covers both. Only
    // then may a waiting LineRoutine go on.
    co_await _slideTween;
    _isReadyForText = true;
}

engine::Routine TextMessageGUI::HideRoutine()
{
    SetCurrentThumbnail(nullptr);
    // Cleared before the fade, so that a line of a following dialogue waits for that dialogue's
    // own show.
    _isReadyForText = false;
    _fadeTween = TweenValue(1, 0, 0.29f, Easing::Type::Linear, [this](float value) {
        if (engine::ui::CanvasGroup* fading = _canvasGroup.Get())
            fading->SetAlpha(value);
    });
    co_await _fadeTween;
    std::vector<DialogueEvent> events;
    // The queue is emptied into a local list before any event runs: each queued event runs once,
    // and a push made meanwhile cannot invalidate the loop.
    events.swap(_eventsAfterDialogue);
    for (DialogueEvent event : events)
        DialogueSystem::RunEvent(event);
    _isRunning = false;
    SetInteractable(false);
}

void TextMessageGUI::ShowLineText(const std::string& key) { DialogueTypewriter::ShowLine(dialogueText.Get(), _textLocalizer.Get(), key); }

// Carries one line from its key to the tap that reads on: text in place but hidden, waits for the
// box, then metadata, picture, mood and typing.
engine::Routine TextMessageGUI::LineRoutine(std::string key)
{
    UITextCharacterHider* hider = _textCharacterHider.Get();
    ShowLineText(key);
    // The whole line is already in the text, so no character may show until the typewriter raises
    // the count.
    if (hider)
        hider->SetCount(0);
    co_await engine::WaitFrame {};
    while (!_isReadyForText)
        co_await engine::WaitFrame {};
    while (_titleScene)
        co_await engine::WaitFrame {};

    // Parsing grants the line's gifts and sets its progress flags, so it comes after the waits,
    // when the box is ready for the player to see.
    const DialogueMetadata metadata = DialogueSystem::ParseMetadata(Localizer::GetTermMetadata(key), key);
    co_await metadata.Play();
    DialogueSystem::RunEvent(metadata.immediateEvent);
    // None is kept out of the queue, so HideRoutine runs only real events.
    if (metadata.afterEvent != DialogueEvent::None)
        _eventsAfterDialogue.push_back(metadata.afterEvent);
    DialogueThumbnailReference* thumbnails = _thumbnails.Get();
    // A line without an image has an empty name, for which GetThumbnail returns null without
    // logging; the previous line's picture then goes away.
    SetCurrentThumbnail(thumbnails ? thumbnails->GetThumbnail(metadata.imageName) : nullptr);
    OnMoodChanged(metadata.mood);

    // Type writes _isTalking through the reference while OnFrame reads it. It ends in
    // DialogueSystem::Continue, so the next line or the end of the dialogue is set off from inside
    // this routine.
    co_await DialogueTypewriter::Type(
        *this, { dialogueText, _textCharacterHider, waitIcon, _subtitleDelays, skipOnInput, waitForInput }, _isTalking);
}

void TextMessageGUI::OnMoodChanged(DialogueCharacterMood mood)
{
    // Only a change reaches the animator: three lines of the same mood in a row fire the trigger
    // once at most. The mood is also kept from one dialogue to the next.
    if (mood == _currentMood)
        return;
    _currentMood = mood;
    if (engine::Animator* animator = _characterAnimator.Get()) {
        // The integer goes first, so that the trigger's transition finds the new mood in place.
        animator->SetInteger("Mood", static_cast<int>(mood));
        animator->SetTrigger("OnMoodChanged");
    }
}

void TextMessageGUI::SetCurrentThumbnail(DialogueThumbnail* thumbnail)
{
    // Two lines in a row with the same picture leave it standing instead of popping it up again.
    if (thumbnail == _currentThumbnail.Get())
        return;
    if (!thumbnail) {
        // The picture shrinks away with the frame and stays active.
        _currentThumbnail.Reset();
        return;
    }
    // A picture that was dismissed is still active, so the others are switched off before the new
    // one is turned on; otherwise both would show in the frame.
    if (DialogueThumbnailReference* thumbnails = _thumbnails.Get())
        thumbnails->DisableAll();
    _currentThumbnail = engine::Ref(thumbnail);
    thumbnail->gameObject().SetActive(true);
    // Restarts the pop-up from nothing, even if the frame was still at full size for the previous
    // picture.
    _thumbnailValue = 0;
    if (engine::ui::RectTransform* frame = _thumbnailRect.Get()) {
        glm::vec3 angles = frame->transform().localEulerAngles();
        frame->transform().SetLocalEulerAngles({ angles.x, angles.y, -angles.z });
    }
}

void TextMessageGUI::PlayTalkSound()
{
    if (_typingAudioClips.empty())
        return;
    // The source is looked up at the first sound and added if the object has none, then reused.
    if (!_audioSource) {
        _audioSource = engine::Ref(gameObject().GetComponent<engine::audio::AudioSource>());
        if (!_audioSource)
            _audioSource = engine::Ref(&gameObject().AddComponent<engine::audio::AudioSource>());
    }
    engine::Random& random = engine::Services::Rng();
    const std::string& clip = _typingAudioClips[static_cast<std::size_t>(random.Range(0, static_cast<int>(_typingAudioClips.size())))];
    engine::audio::AudioSource* source = _audioSource.Get();
    source->SetClip(clip);
    // A random pitch within a tenth of normal keeps repeated clips from sounding identical.
    source->SetPitch(random.Range(0.9f, 1.1f));
    source->Play();
}

void TextMessageGUI::OnFrame()
{
    AbstractBehaviour::OnFrame();
    // The animator hears of changes only, which includes the typewriter's pauses, where _isTalking
    // drops for a moment.
    if (_isTalking != _previousIsTalking) {
        if (engine::Animator* animator = _characterAnimator.Get())
            animator->SetBool("IsTalking", _isTalking);
        _previousIsTalking = _isTalking;
    }
    const double now = engine::Time::TimeSinceStart();
    // A negative time means no sound yet, so the first one plays at once. After a sound at 2.00
    // the next comes in the first frame later than 2.09; at 60 frames a second that is the sixth,
    // at 2.10.
    if (_isTalking && (_previousTalkSoundTime < 0 || now > _previousTalkSoundTime + TALK_SOUND_INTERVAL)) {
        PlayTalkSound();
        ++_talkSoundCount;
        _previousTalkSoundTime = now;
    }
    // Asked through the Ref every frame, so the frame shrinks as soon as there is no current
    // thumbnail.
    const bool current = _currentThumbnail.Get() != nullptr;
    _thumbnailValue = MathUtils::FrameLerp(_thumbnailValue, current ? 1.1f : 0.3f, current);
    if (engine::ui::RectTransform* frame = _thumbnailRect.Get()) {
        // Both directions share _thumbnailValue and differ in the curve: ElasticOut swings around
        // full size as a picture arrives, BackOut shapes its leaving.
        const float scale = Easing::Ease(current ? Easing::Type::ElasticOut : Easing::Type::BackOut, 0, 1, _thumbnailValue);
        frame->transform().SetLocalScale(glm::vec3(scale));
    }
}

// Hands the visitor the authored settings and references only. The title, thumbnails, localizer
// and hider are looked up in OnCreated, and the flags and tweens start from their defaults.
void TextMessageGUI::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("skipOnInput", skipOnInput);
    visitor.Field("waitForInput", waitForInput);
    visitor.Field("_canvas", _canvas);
    visitor.Field("_canvasGroup", _canvasGroup);
    visitor.Field("_speechBubbleRect", _speechBubbleRect);
    visitor.Field("dialogueText", dialogueText);
    visitor.Field("waitIcon", waitIcon);
    visitor.Field("_characterRect", _characterRect);
    visitor.Field("_characterAnimator", _characterAnimator);
    visitor.Field("_thumbnailRect", _thumbnailRect);
    visitor.Field("_typingAudioClips", _typingAudioClips);
    visitor.Field("_subtitleDelays", _subtitleDelays);
}
