#pragma once

#include "data/vocabulary/CreaturePreference.h"
#include "pet/Forward.h"
#include "pet/GameResults.h"
#include "screens/Forward.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/framework/Doubler.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <optional>
#include <vector>

// The screen after every minigame: it shows the game's changes to the creature's needs, counts out the
// pixels earned (which also count as experience), offers the reward doubler, then applies the result
// to the creature, counts the goals and returns to the map place of the game's family. It reads no
// buttons and always runs to its end; the creature changes only once the doubler has answered, or
// when the game is closed before that: the result earned so far is then paid as the game quits.
class GameEndScreen : public AbstractScreen {
public:
    // The alpha of a part not yet revealed.
    static constexpr float FADED_ALPHA = 0.25f;

    enum class State : int {
        Stats = 0,
        StatsReadyToContinue = 1,
        Currency = 2,
        CurrencyDoubling = 3,
        CurrencyEnding = 4,
        Exiting = 5,
    };

    // Stores the finished game's result; the screen runs from its first frame.
    void Setup(const GameResults& gameResult) { _gameResult = gameResult; }
    const std::optional<GameResults>& GameResult() const { return _gameResult; }
    State CurrentState() const { return _state; }
    int ShownCurrency() const { return _currentCurrency; }
    int ShownExperience() const { return _currentExperience; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnFirstFrame() override;
    void OnScreenUpdate() override { AbstractScreen::OnScreenUpdate(); }
    void OnScreenExit() override;
    void OnAppQuit() override;

private:
    using ImageRow = std::vector<engine::Ref<engine::ui::Image>>;

    engine::Routine Run();
    engine::Routine StatsRoutine();
    engine::Routine CurrencyRoutine();
    engine::Routine ExitRoutine();
    engine::Routine CountRow(const ImageRow& row, int count);
    // Moves a bar from its shown value by `delta` (a 0.2 s tween).
    void MoveBar(ScreenBar* bar, float delta);
    void ShowFace(engine::ui::Image* icon, engine::Sprite* face, bool placeOnBar);
    void RefreshShownValues();
    CreaturePreference Preference();
    void SetFamilyAlpha(float shownAlpha, float otherAlpha);
    // The result applied to the creature with its goals and flags (and the doubling settled, when the
    // player doubled) in one save step; once.
    void PayResult();

    engine::Ref<engine::Sprite> _spritePixelFull;
    engine::Ref<engine::Sprite> _spritePixelEmpty;
    engine::Ref<engine::Sprite> _spritePixelLost;
    engine::Ref<engine::Sprite> _spriteFaceHappy;
    engine::Ref<engine::Sprite> _spriteFaceSad;

    State _state = State::Stats;
    std::optional<GameResults> _gameResult;
    bool _running = false;
    bool _paid = false;
    std::optional<Doubler::Answer> _doubling;

    engine::Ref<engine::ui::CanvasGroup> _panelStats;
    engine::Ref<engine::ui::CanvasGroup> _panelStatsGood;
    engine::Ref<engine::ui::CanvasGroup> _iconStatsGoodPanel;
    engine::Ref<ScreenBar> _barFun;
    engine::Ref<engine::ui::CanvasGroup> _barFunPanel;
    engine::Ref<engine::ui::Image> _barFunIcon;
    engine::Ref<ScreenBar> _barFullness;
    engine::Ref<engine::ui::CanvasGroup> _barFullnessPanel;
    engine::Ref<engine::ui::CanvasGroup> _panelStatsBad;
    engine::Ref<engine::ui::CanvasGroup> _iconStatsBadPanel;
    engine::Ref<ScreenBar> _barFilth;
    engine::Ref<engine::ui::CanvasGroup> _barFilthPanel;
    engine::Ref<ScreenBar> _barFatigue;
    engine::Ref<engine::ui::CanvasGroup> _barFatiguePanel;

    engine::Ref<engine::ui::CanvasGroup> _panelRewards;
    engine::Ref<engine::ui::CanvasGroup> _panelExperience;
    engine::Ref<engine::ui::Text> _experienceText;
    engine::Ref<engine::ui::Text> _experienceTargetText;
    engine::Ref<ScreenBar> _experienceBar;
    engine::Ref<engine::ui::Text> _currencyText;
    engine::Ref<engine::ui::CanvasGroup> _panelCurrencyGameTypeArcade;
    engine::Ref<engine::ui::CanvasGroup> _panelCurrencyGameTypeGym;
    engine::Ref<engine::ui::CanvasGroup> _panelCurrencyGameTypeSchool;
    ImageRow _currencyGamePixels;
    engine::Ref<engine::ui::CanvasGroup> _panelCurrencyPrefIcon;
    ImageRow _currencyPrefPixels;
    engine::Ref<engine::ui::Image> _currencyPrefIcon;
    engine::Ref<engine::ui::CanvasGroup> _panelCurrencyDouble;
    engine::Ref<engine::ui::CanvasGroup> _panelCurrencyDoubleIcon;
    ImageRow _currencyDoublePixels;

    int _currentCurrency = 0;
    int _currentExperience = 0;
    int _targetExperience = 0;
};
