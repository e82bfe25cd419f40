#pragma once

#include "engine/audio/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"
#include "foundation/time/AbstractBehaviour.h"

#include <functional>
#include <string>
#include <string_view>

class SetupSceneForm;

// The player-intro scene's controller. After a tap (a pulsing prompt says one is awaited) it plays the
// opening dialogue, the name-and-avatar
// form and the closing dialogue, then marks the setup as completed, fades its music out and loads the
// title scene behind the logo loading screen.
class SetupScene : public AbstractBehaviour {
public:
    static constexpr const char* LOADING_SCREEN_KEY = "SCENE_LOADER_DEFAULT_LOADING_SCREEN_WITH_LOGO";
    // One rise and fall of the tap prompt's alpha, and its faintest value.
    static constexpr float PROMPT_PULSE_TIME = 1.6f;
    static constexpr float PROMPT_ALPHA_LOW = 0.35f;

    // Alpha, and pointer blocking and interaction exactly when it is at least 0.99.
    static void SetCanvasGroup(engine::ui::CanvasGroup* group, float alpha);
    static void StartDialogue(std::string_view group);
    // Calls action once, in the first frame in which a key, button or touch goes down.
    engine::Routine CheckInput(std::function<void()> action);

    // The tap prompt's alpha now (0 while no tap is awaited).
    float TapPromptAlpha() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine IntroRoutine();

    engine::Ref<engine::ui::CanvasGroup> _backgroundBlurred;
    engine::Ref<engine::ui::CanvasGroup> _dialoguePanel;
    engine::Ref<engine::ui::CanvasGroup> _tapPrompt;
    std::string _dialogueStart = "group/intro/start";
    std::string _dialogueEnd = "group/intro/end";
    engine::Ref<SetupSceneForm> _form;
    engine::Ref<engine::audio::AudioSource> _musicSource;
    bool _tapped = false;
};
