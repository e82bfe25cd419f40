#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/audio/Forward.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "hud/items/UIItemRow.h"

#include <vector>

// The experience window's level-up overlay: the new level over turning rays, the level's rewards as
// rows 0.3 s apart, then a tap; the rows leave 0.3 s apart and the overlay shrinks away.
class UIExperienceModalLevelUpPanel : public AbstractBehaviour {
public:
    static constexpr float ROW_INTERVAL = 0.3f;
    static constexpr float RAYS_DEGREES_PER_SECOND = 15;

    // Shows the level-up from `levelStart` to `levelEnd` and lists the rewards of `levelEnd`.
    void Play(int levelStart, int levelEnd);
    // Set once the overlay has shown its content and the player has tapped it away.
    bool IsComplete() const { return _isComplete; }
    // Backdrop clear, level and header panels at scale 0.
    void SetInitialValues();
    // The rows made for the rewards, in order (a reward without a card has none).
    const std::vector<engine::Ref<UIItemRow>>& Rows() const { return _rows; }
    bool IsWaitingForTap() const { return _waitingForTap; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Routine PlayRoutine();
    void SetPanelScale(const engine::Ref<engine::ui::CanvasGroup>& panel, float scale);

    std::vector<engine::Ref<engine::ui::RectTransform>> _rotatingBackgrounds;
    engine::Ref<engine::ui::CanvasGroup> _levelPanel;
    engine::Ref<engine::ui::CanvasGroup> _headerPanel;
    engine::Ref<engine::ui::CanvasGroup> _background;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::RectTransform> _rewardsPanel;
    engine::Ref<engine::audio::AudioSource> _sfxDing;

    float _rotation = 0;
    int _levelStart = 0;
    int _levelEnd = 0;
    bool _isComplete = false;
    bool _waitingForTap = false;
    std::vector<engine::Ref<UIItemRow>> _rows;
};
