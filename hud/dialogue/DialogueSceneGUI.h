#pragma once

#include "engine/anim/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"
#include "hud/Forward.h"
#include "hud/dialogue/DialogueCharacterMood.h"
#include "hud/dialogue/DialogueThumbnail.h"
#include "hud/dialogue/SubtitleDelays.h"
#include "localisation/Forward.h"

#include <string>

// The player-intro scene's full-screen dialogue box: a text panel that scales in, the same typewriter
// and thumbnails as the message box, talk sounds from the character's animation states, and no
// events. It stays shown once a dialogue has started.
class DialogueSceneGUI : public AbstractBehaviour {
public:
    using SubtitleDelays = ::SubtitleDelays;

    void OnMoodChanged(DialogueCharacterMood mood);
    void SetCurrentThumbnail(DialogueThumbnail* thumbnail);
    DialogueThumbnail* CurrentThumbnail() const { return _currentThumbnail.Get(); }
    bool IsVisible() const { return _isVisible; }
    bool IsTalking() const { return _isTalking; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // The text's Localizer and hider and the thumbnails, looked up again when missing.
    void TakeTextComponents();
    void OnDialogueStarted();
    void OnDialogueMessage(const std::string& key);
    engine::Routine LineRoutine(std::string key);

    bool skipOnInput = true;
    bool waitForInput = true;
    engine::Ref<engine::ui::RectTransform> dialogueTextPanel;
    engine::Ref<engine::ui::Text> dialogueText;
    engine::Ref<engine::ui::RectTransform> waitIcon;
    engine::Ref<engine::Animator> characterAnimator;
    DialogueCharacterMood _startMood = DialogueCharacterMood::Normal;
    engine::Ref<engine::ui::RectTransform> choicesPanel;
    engine::Ref<engine::ui::RectTransform> _thumbnailPanel;
    SubtitleDelays _subtitleDelays { 0.025f, 0.5f, 0.1f };

    engine::Ref<Localizer> _textLocalizer;
    engine::Ref<UITextCharacterHider> _textCharacterHider;
    engine::Ref<DialogueThumbnailReference> _thumbnails;
    engine::Ref<DialogueThumbnail> _currentThumbnail;
    DialogueCharacterMood _currentMood = DialogueCharacterMood::Normal;
    bool _isTalking = false;
    bool _previousIsTalking = false;
    float _thumbnailValue = 0;
    float _visibleValue = 0;
    bool _isVisible = false;
};
