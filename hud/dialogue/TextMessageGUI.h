#pragma once

#include "engine/anim/Forward.h"
#include "engine/audio/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "hud/Forward.h"
#include "hud/dialogue/DialogueCharacterMood.h"
#include "hud/dialogue/DialogueEvent.h"
#include "hud/dialogue/DialogueThumbnail.h"
#include "hud/dialogue/SubtitleDelays.h"
#include "localisation/Forward.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

class AbstractTitleScene;

// The main scene's message box: a speaking character and a speech bubble slide in over the game, each
// line of the running dialogue is typed out with talk sounds, a thumbnail may pop up beside it, and
// the line's events run (the immediate one as the line starts, the after-events once the box has closed).
// While it shows, the box takes every touch inside it: neither a tap that reads on nor a press begun
// there before it came reaches what lies under it.
class TextMessageGUI : public AbstractBehaviour {
public:
    using SubtitleDelays = ::SubtitleDelays;

    static constexpr float TALK_SOUND_INTERVAL = 0.09f;

    bool IsRunning() const { return _isRunning; }
    bool IsTalking() const { return _isTalking; }
    void SetInteractable(bool interactable);
    void OnMoodChanged(DialogueCharacterMood mood);
    void SetCurrentThumbnail(DialogueThumbnail* thumbnail);
    void PlayTalkSound();
    DialogueThumbnail* CurrentThumbnail() const { return _currentThumbnail.Get(); }
    // How many talk sounds the box has played.
    int TalkSoundCount() const { return _talkSoundCount; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void OnDialogueStarted();
    void OnDialogueMessage(const std::string& key);
    void OnDialogueEnded();
    // Rasterises the glyphs of the lines as the box will show them, and starts the box's warm-up
    // (once per box).
    void OnDialoguePrepare(const std::vector<std::string>& keys);
    // Draws what the box draws with ahead of its first show, one stand-in a frame past the scene's
    // first frames (its GL programs and driver variants); the box's first show ends it.
    engine::Routine WarmDrawing();
    // Stops the show or hide under way with the tweens it started.
    void StopVisibility();
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    engine::Routine LineRoutine(std::string key);
    void ShowLineText(const std::string& key);
    void PlaceSliding(float value);

    bool skipOnInput = true;
    bool waitForInput = true;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::RectTransform> _speechBubbleRect;
    engine::Ref<engine::ui::Text> dialogueText;
    engine::Ref<engine::ui::RectTransform> waitIcon;
    engine::Ref<engine::ui::RectTransform> _characterRect;
    engine::Ref<engine::Animator> _characterAnimator;
    engine::Ref<engine::ui::RectTransform> _thumbnailRect;
    std::vector<std::string> _typingAudioClips;
    SubtitleDelays _subtitleDelays;

    // The title the box waits for before it shows; null once it is gone.
    engine::Ref<AbstractTitleScene> _titleScene;
    engine::Ref<DialogueThumbnailReference> _thumbnails;
    engine::Ref<DialogueThumbnail> _currentThumbnail;
    engine::Ref<Localizer> _textLocalizer;
    engine::Ref<UITextCharacterHider> _textCharacterHider;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    float _thumbnailValue = 0;
    engine::RoutineHandle _visibilityRoutine;
    engine::RoutineHandle _fadeTween;
    engine::RoutineHandle _slideTween;
    engine::RoutineHandle _drawingWarmup;
    bool _isTalking = false;
    bool _previousIsTalking = false;
    double _previousTalkSoundTime = -1;
    int _talkSoundCount = 0;
    bool _isRunning = false;
    bool _isReadyForText = false;
    bool _drawingWarmed = false;
    std::uint64_t _createdFrame = 0;
    DialogueCharacterMood _currentMood = DialogueCharacterMood::Normal;
    std::vector<DialogueEvent> _eventsAfterDialogue;
    glm::vec2 _speechBubblePosition { 0 };
    glm::vec2 _characterPosition { 0 };
};
