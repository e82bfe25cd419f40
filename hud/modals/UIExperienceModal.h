#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "hud/modals/UIExperienceModalLevelUpPanel.h"

#include "engine/audio/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// The experience window: the level, the experience bar filling with a rising tone and, when the gain
// completes the level, the level-up overlay with the new level's rewards; then it raises UI_UpdateLevel
// and closes. It only shows what the player record has already granted. Its end is seen through
// IsModalVisible.
class UIExperienceModal : public AbstractBehaviour {
public:
    static constexpr float BAR_TIME = 1.2f;
    static constexpr float BAR_TIME_MIN = 0.4f;
    static constexpr float TONE_FADE_TIME = 0.1f;

    // True while at least one experience window lives (from its first frame to its destruction).
    static bool IsModalVisible();
    static int ModalCount();

    void Setup(int levelStart, int experienceStart, int experienceGained);
    // The values of one bar segment: the level, the experience within it and the gain still to add.
    void SetupWithValues(int levelStart, int experienceStart, int experienceGained);

    float ExperienceProgress() const { return _experienceProgress; }
    float ExperienceProgressNew() const { return _experienceProgressNew; }
    int LevelTarget() const { return _experienceLevelTargetValue; }
    int ShownLevel() const { return _levelStartValue; }
    // How many bar moves have started, and the length of the last.
    int BarMoves() const { return _barMoves; }
    float LastBarTime() const { return _lastBarTime; }
    UIExperienceModalLevelUpPanel* LevelUpPanel() const { return _levelUpPanel.Get(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine OpenRoutine();
    engine::Routine BarMove(
        float startPercent, float endPercent, int startExperience, int endExperience, int startGain, int endGain, float time);
    void SetAnimationRoutine(engine::Routine routine);
    static void SetScale(const engine::Ref<engine::ui::RectTransform>& rect, float scale);
    engine::RoutineHandle ScaleTo(const engine::Ref<engine::ui::RectTransform>& rect, float from, float to, float time, Easing::Type ease);

    engine::Ref<engine::ui::RectTransform> _modalPanel;
    engine::Ref<engine::ui::RectTransform> _avatarPanel;
    engine::Ref<engine::ui::RectTransform> _experiencePanel;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _barCurrent;
    engine::Ref<engine::ui::Image> _barTarget;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _experienceCurrentText;
    engine::Ref<engine::ui::Text> _experienceTargetText;
    engine::Ref<engine::ui::Text> _experienceGainedText;
    engine::Ref<engine::audio::AudioSource> _barValueSfx;
    engine::Ref<engine::audio::AudioSource> _showSfx;
    engine::Ref<UIExperienceModalLevelUpPanel> _levelUpPanel;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _backgroundCanvasGroup;
    engine::RoutineHandle _animationRoutine;

    int _levelStartValue = 0;
    int _experienceStartValue = 0;
    int _experienceGainedValue = 0;
    int _experienceLevelTargetValue = 0;
    float _experienceProgress = 0;
    float _experienceProgressNew = 0;
    bool _barSfxIsPlaying = false;
    float _barSfxValue = 0;
    // Counted in the live count: set on the first frame, so that a window gone before it lowers nothing.
    bool _counted = false;
    int _barMoves = 0;
    float _lastBarTime = 0;
};
