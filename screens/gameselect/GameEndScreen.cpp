/*
 * Plays the sequence after a minigame as a chain of routines: needs first, then the pixel rows,
 * then the creature's return and the way back to the map. What the player sees is kept apart from
 * what is saved: the bars and totals start from the creature's record and are then moved on their
 * own, while PayResult alone applies the result to that record. Setup must have stored a result
 * before the first frame. The routines and the quit handler share _gameResult, _doubling, _running
 * and _paid, which together decide whether, when and with what the payment happens.
 */
#include "screens/gameselect/GameEndScreen.h"
#include "screens/gameselect/RatingManager.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/CreatureProperties.h"
#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "pet/CreatureDataContainer.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/Doubler.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/widgets/ScreenBar.h"

#include <algorithm>
#include <string>

// None stands for every gap: no creature, no catalogue, an unknown species or no result. The
// routines then treat the game as neither liked nor disliked.
CreaturePreference GameEndScreen::Preference()
{
    const CreatureDataContainer* creature = CreatureRecord();
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = creature && database ? database->GetCreature(creature->CreatureID()) : nullptr;
    return species && _gameResult ? species->GetGamePreference(_gameResult->gameID) : CreaturePreference::None;
}

// Only the panel matching the game's type gets the first alpha. Without a result the type is None,
// so all three panels get the second.
void GameEndScreen::SetFamilyAlpha(float shownAlpha, float otherAlpha)
{
    const CreatureGameType type = _gameResult ? _gameResult->gameType : CreatureGameType::None;
    SetAlpha(_panelCurrencyGameTypeArcade, type == CreatureGameType::Arcade ? shownAlpha : otherAlpha);
    SetAlpha(_panelCurrencyGameTypeGym, type == CreatureGameType::Gym ? shownAlpha : otherAlpha);
    SetAlpha(_panelCurrencyGameTypeSchool, type == CreatureGameType::School ? shownAlpha : otherAlpha);
}

void GameEndScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    if (!_gameResult) {
        // Only the screen manager's typed entry opens this screen; without a result there is nothing
        // to pay, so the creature is left alone and the player goes back to the map.
        engine::Log::Error("[GameEndScreen] Opened without a game result; returning to the map", this);
        if (ScreenManager* screens = ScreenManager::Of(Device()))
            screens->GoToMap(MapNodeID::Arcade);
        // _running is still false here, so no routine starts and quitting pays nothing.
        return;
    }
    ::Device* device = Device();
    // The creature's own display stays hidden behind this screen until ExitRoutine shows it again.
    if (CreatureManager* display = device ? device->CreatureDisplay() : nullptr)
        display->SetVisible(false);
    CreatureDataContainer* creature = CreatureRecord();
    if (creature)
        creature->UpdateFromGameEndScreen();

    // The needs page starts visible with its parts faded, and StatsRoutine raises them to full
    // alpha one group at a time.
    SetAlpha(_panelStats, 1);
    for (auto* group : { &_iconStatsGoodPanel, &_barFunPanel, &_barFullnessPanel, &_iconStatsBadPanel, &_barFilthPanel, &_barFatiguePanel })
        SetAlpha(*group, FADED_ALPHA);
    if (creature) {
        // The bars start at the creature's present values, without the game's changes; MoveBar
        // adds those later for show.
        const std::pair<ScreenBar*, CreatureStat> bars[]
            = { { _barFun.Get(), CreatureStat::Fun }, { _barFullness.Get(), CreatureStat::Fullness },
                  { _barFilth.Get(), CreatureStat::Filth }, { _barFatigue.Get(), CreatureStat::Fatigue } };
        for (const auto& [bar, stat] : bars)
            if (bar)
                bar->SetValue(creature->GetCreatureStat(stat));
    }

    // The rewards page is prepared while invisible, so its slots are already empty when
    // CurrencyRoutine reveals it.
    SetAlpha(_panelRewards, 0);
    SetFamilyAlpha(FADED_ALPHA, 0);
    for (const ImageRow* row : { &_currencyGamePixels, &_currencyPrefPixels, &_currencyDoublePixels })
        for (const auto& slot : *row)
            if (engine::ui::Image* image = slot.Get())
                image->SetSprite(_spritePixelEmpty.Get());
    SetAlpha(_panelCurrencyPrefIcon, FADED_ALPHA);
    SetAlpha(_panelCurrencyDoubleIcon, FADED_ALPHA);
    // These are copies for display. CountRow raises them pixel by pixel, and the creature's own
    // totals stay as they are until PayResult.
    _currentCurrency = creature ? creature->Currency() : 0;
    _currentExperience = creature ? creature->Experience() : 0;
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* species = creature && database ? database->GetCreature(creature->CreatureID()) : nullptr;
    // An unknown species leaves the target at 0, which RefreshShownValues has to handle before it
    // divides.
    _targetExperience = species ? species->ExperienceRequiredToComplete() : 0;
    SetText(_experienceTargetText, "/" + std::to_string(_targetExperience));
    RefreshShownValues();

    // Set before the routine starts, so a quit at any point of the sequence before payment is
    // still paid.
    _running = true;
    StartRoutine(Run());
}

void GameEndScreen::OnScreenExit()
{
    // Left before its end, the screen pays nothing later on.
    _running = false;
    AbstractScreen::OnScreenExit();
}

void GameEndScreen::OnAppQuit()
{
    AbstractScreen::OnAppQuit();
    // Closed before the pay step: the game was played, so it is paid as far as it was earned (a
    // doubling the player chose is settled with it; one still on offer is not).
    if (_running && !_paid)
        PayResult();
}

void GameEndScreen::PayResult()
{
    if (_paid || !_gameResult)
        return;
    // Marked before the work begins, so the routine and the quit handler cannot both pay.
    _paid = true;
    GameResults& result = *_gameResult;
    // The whole result is one saved step, so that a kill cannot leave a game played but unpaid or
    // paid but not counted; the doubling's item is spent in it too.
    PlayerData::SaveBatch step;
    // The order of the tests matters: Spend is reached only if the player chose to double, and the
    // result is doubled only if Spend succeeds. All of this comes before HandleGameResult, so the
    // creature receives the final figures.
    if (_doubling && _doubling->Doubled() && _doubling->Spend())
        result.GameEndUpdateDouble(true);
    if (CreatureDataContainer* creature = CreatureRecord())
        creature->HandleGameResult(result);
    // Each paid game counts once as played and once as either won or failed, even when there is no
    // creature record to apply it to.
    GoalManager::IncrementGoal(GoalType::Games_Played);
    GoalManager::IncrementGoal(result.success ? GoalType::Games_Won : GoalType::Games_Failed);
    PlayerData& player = PlayerData::Data();
    player.SetProgressFlag(ProgressFlag::Played_First_Game);
    player.SetProgressFlag(ProgressFlag::Ready_For_Gifts);
}

// The cast keeps the division from truncating to whole numbers. With a target of 120, 30 shows as
// 0.25 and 150 is clamped to 1; with a target of 0 the bar stays empty.
void GameEndScreen::RefreshShownValues()
{
    SetText(_currencyText, std::to_string(_currentCurrency));
    SetText(_experienceText, std::to_string(_currentExperience));
    if (ScreenBar* bar = _experienceBar.Get())
        bar->SetValue(_targetExperience > 0
                ? std::clamp(static_cast<float>(_currentExperience) / static_cast<float>(_targetExperience), 0.f, 1.f)
                : 0.f);
}

// The move starts from the value the bar shows, not from the creature's record, so successive
// moves add up. StatsRoutine waits 0.25 s after each one, longer than the tween, so the next
// starts from a settled bar.
void GameEndScreen::MoveBar(ScreenBar* bar, float delta)
{
    if (bar)
        bar->TweenToValue(bar->Value() + delta);
}

// With placeOnBar the icon is also centred on its anchor and sized 8 by 8, as the fun bar's face
// needs. The preference row passes false and keeps its own layout.
void GameEndScreen::ShowFace(engine::ui::Image* icon, engine::Sprite* face, bool placeOnBar)
{
    if (!icon)
        return;
    icon->SetSprite(face);
    if (!placeOnBar)
        return;
    if (auto* rect = icon->gameObject().GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition({ 0, 0 });
        rect->SetSizeDelta({ 8, 8 });
    }
}

// Each stage is awaited in full before the next, so the payment at the end of CurrencyRoutine is
// done before ExitRoutine leaves the screen.
engine::Routine GameEndScreen::Run()
{
    co_await StatsRoutine();
    co_await CurrencyRoutine();
    co_await ExitRoutine();
}

// Reveals and moves the two good needs, then the two bad ones, in about 2 seconds, or 2.5 when the
// creature likes or dislikes the game. Only the bars change here.
engine::Routine GameEndScreen::StatsRoutine()
{
    const CreaturePreference preference = Preference();
    const GameResults& result = *_gameResult;

    _state = State::Stats;
    SetAlpha(_panelStats, 1);
    SetAlpha(_panelRewards, 0);
    co_await WaitForSeconds(0.5f);

    SetAlpha(_iconStatsGoodPanel, 1);
    AudioManager::PlaySFX("game_end_show");
    co_await WaitForSeconds(0.25f);

    SetAlpha(_barFunPanel, 1);
    SetAlpha(_barFullnessPanel, 1);
    AudioManager::PlaySFX("ui_next");
    co_await WaitForSeconds(0.25f);

    MoveBar(_barFun.Get(), result.fun);
    MoveBar(_barFullness.Get(), result.fullness);
    co_await WaitForSeconds(0.25f);

    // The fun bar has already moved by the game's plain effect. A like or dislike adds a second
    // move, so the player sees the creature's taste separately; other preferences skip the step.
    if (preference == CreaturePreference::Like || preference == CreaturePreference::Dislike) {
        const bool likes = preference == CreaturePreference::Like;
        ShowFace(_barFunIcon.Get(), likes ? _spriteFaceHappy.Get() : _spriteFaceSad.Get(), true);
        AudioManager::PlaySFX(likes ? "game_end_like" : "game_end_dislike");
        co_await WaitForSeconds(0.25f);
        MoveBar(_barFun.Get(), likes ? result.funLike : result.funDislike);
        co_await WaitForSeconds(0.25f);
    }

    SetAlpha(_iconStatsBadPanel, 1);
    AudioManager::PlaySFX("game_end_show");
    co_await WaitForSeconds(0.25f);

    SetAlpha(_barFilthPanel, 1);
    SetAlpha(_barFatiguePanel, 1);
    AudioManager::PlaySFX("ui_next");
    co_await WaitForSeconds(0.25f);

    MoveBar(_barFilth.Get(), result.filth);
    MoveBar(_barFatigue.Get(), result.fatigue);
    co_await WaitForSeconds(0.25f);
}

// The row's length, not the count, sets the number of steps: 5 slots with a count of 3 fill three,
// mark two as lost and take 1.5 s. The row is held by reference across the waits, so it must
// outlive the routine; the callers pass members of the screen.
engine::Routine GameEndScreen::CountRow(const ImageRow& row, int count)
{
    ScreenManager* screens = ScreenManager::Of(Device());
    for (std::size_t i = 0; i < row.size(); ++i) {
        engine::ui::Image* slot = row[i].Get();
        if (static_cast<int>(i) < count) {
            AudioManager::PlaySFX("game_end_pixel_get");
            if (slot)
                slot->SetSprite(_spritePixelFull.Get());
            // One pixel is worth one currency and one experience. The totals rise even if the slot
            // has no image.
            ++_currentCurrency;
            ++_currentExperience;
            if (screens)
                screens->SpawnHeart();
            RefreshShownValues();
        } else {
            AudioManager::PlaySFX("game_end_pixel_lose");
            if (slot)
                slot->SetSprite(_spritePixelLost.Get());
        }
        co_await WaitForSeconds(0.3f);
    }
}

// Counts three rows in turn, for the game's wins, the creature's preference and the doubling, then
// pays. The result is updated along the way, because PayResult may be called from the quit handler
// during one of the waits.
engine::Routine GameEndScreen::CurrencyRoutine()
{
    const CreaturePreference preference = Preference();
    GameResults& result = *_gameResult;

    _state = State::Currency;
    SetAlpha(_panelStats, 0);
    SetAlpha(_panelRewards, 1);
    AudioManager::PlaySFX("game_end_show");
    co_await WaitForSeconds(0.5f);

    SetFamilyAlpha(1, 0);
    AudioManager::PlaySFX("game_end_show");
    co_await WaitForSeconds(0.5f);

    co_await CountRow(_currencyGamePixels, result.wins);
    co_await WaitForSeconds(0.5f);

    SetAlpha(_panelCurrencyPrefIcon, 1);
    AudioManager::PlaySFX("game_end_show");
    co_await WaitForSeconds(0.5f);

    // A neutral game earns 1 extra pixel, a liked one 2 and a disliked one 0. After 3 wins in a
    // liked game the shown totals have therefore risen by 5, given enough slots.
    int preferencePixels = 1;
    if (preference == CreaturePreference::Like) {
        preferencePixels = 2;
        ShowFace(_currencyPrefIcon.Get(), _spriteFaceHappy.Get(), false);
        AudioManager::PlaySFX("game_end_like");
        co_await WaitForSeconds(0.5f);
    } else if (preference == CreaturePreference::Dislike) {
        preferencePixels = 0;
        ShowFace(_currencyPrefIcon.Get(), _spriteFaceSad.Get(), false);
        AudioManager::PlaySFX("game_end_dislike");
        co_await WaitForSeconds(0.5f);
    }
    // Written into the result before the row is counted, so a quit during the count still pays
    // these pixels, and before PixelCount is read for the doubling row.
    result.GameEndUpdatePrefPixels(preferencePixels);
    co_await CountRow(_currencyPrefPixels, preferencePixels);
    co_await WaitForSeconds(0.5f);

    SetAlpha(_panelCurrencyDoubleIcon, 1);
    SetAlpha(_panelCurrencyDouble, 1);
    AudioManager::PlaySFX("game_end_show");
    co_await WaitForSeconds(1);

    // The doubler always answers (fail without a panel).
    _doubling = Doubler::Ask(Doubler::Context::Pixels_Earned);
    Doubler::Answer answer = *_doubling;
    // _doubling was stored before this wait, so a quit while the offer is open lets PayResult see
    // whether the player had doubled.
    co_await answer;

    if (answer.Doubled()) {
        _state = State::CurrencyDoubling;
        co_await WaitForSeconds(0.5f);
        co_await CountRow(_currencyDoublePixels, result.PixelCount());
    } else {
        // A count of 0 still runs through the row, marking each slot as lost.
        co_await CountRow(_currencyDoublePixels, 0);
    }

    _state = State::CurrencyEnding;
    // From here on _paid is set, so the quit handler has nothing left to do during the exit.
    PayResult();
}

engine::Routine GameEndScreen::ExitRoutine()
{
    const GameResults& result = *_gameResult;
    // The rating prompt is tried only after a game that was won.
    if (result.success)
        RatingManager::TryShow();
    _state = State::Exiting;
    co_await engine::WaitFrame {};

    ::Device* device = Device();
    CreatureManager* display = device ? device->CreatureDisplay() : nullptr;
    if (display) {
        // The happy mood is set one frame before the creature is shown, so it is in place when the
        // creature reappears.
        display->IsMoodOverridden = true;
        display->MoodOverride = CreatureMood::Happy;
    }
    co_await engine::WaitFrame {};

    SetAlpha(_panelStats, 0);
    SetAlpha(_panelRewards, 0);
    if (display) {
        display->SetVisible(true);
        display->Animation().ReactHappy();
    }
    AudioManager::PlaySFX("game_end_celebrate");
    co_await engine::WaitFrame {};
    if (display)
        co_await display->Animation().WaitForAnimation();

    // Arcade is also the destination for a type outside the three families: that case is logged
    // and the player still gets back to the map.
    MapNodeID node = MapNodeID::Arcade;
    switch (result.gameType) {
    case CreatureGameType::Arcade: node = MapNodeID::Arcade; break;
    case CreatureGameType::Gym: node = MapNodeID::Gym; break;
    case CreatureGameType::School: node = MapNodeID::School; break;
    default: engine::Log::Info("[GameEndScreen] GAME TYPE " + EnumName(result.gameType) + " is not configured", this); break;
    }
    if (ScreenManager* screens = ScreenManager::Of(device))
        screens->GoToMap(node);
}

// The pixel rows are filled through this visit alone, so their slot counts, and with them the
// length of each CountRow, come from the visited data and not from the code.
void GameEndScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    engine::VisitAsset(visitor, "_spritePixelFull", _spritePixelFull);
    engine::VisitAsset(visitor, "_spritePixelEmpty", _spritePixelEmpty);
    engine::VisitAsset(visitor, "_spritePixelLost", _spritePixelLost);
    engine::VisitAsset(visitor, "_spriteFaceHappy", _spriteFaceHappy);
    engine::VisitAsset(visitor, "_spriteFaceSad", _spriteFaceSad);
    visitor.Field("_panelStats", _panelStats);
    visitor.Field("_panelStatsGood", _panelStatsGood);
    visitor.Field("_iconStatsGoodPanel", _iconStatsGoodPanel);
    visitor.Field("_barFun", _barFun);
    visitor.Field("_barFunPanel", _barFunPanel);
    visitor.Field("_barFunIcon", _barFunIcon);
    visitor.Field("_barFullness", _barFullness);
    visitor.Field("_barFullnessPanel", _barFullnessPanel);
    visitor.Field("_panelStatsBad", _panelStatsBad);
    visitor.Field("_iconStatsBadPanel", _iconStatsBadPanel);
    visitor.Field("_barFilth", _barFilth);
    visitor.Field("_barFilthPanel", _barFilthPanel);
    visitor.Field("_barFatigue", _barFatigue);
    visitor.Field("_barFatiguePanel", _barFatiguePanel);
    visitor.Field("_panelRewards", _panelRewards);
    visitor.Field("_panelExperience", _panelExperience);
    visitor.Field("_experienceText", _experienceText);
    visitor.Field("_experienceTargetText", _experienceTargetText);
    visitor.Field("_experienceBar", _experienceBar);
    visitor.Field("_currencyText", _currencyText);
    visitor.Field("_panelCurrencyGameTypeArcade", _panelCurrencyGameTypeArcade);
    visitor.Field("_panelCurrencyGameTypeGym", _panelCurrencyGameTypeGym);
    visitor.Field("_panelCurrencyGameTypeSchool", _panelCurrencyGameTypeSchool);
    visitor.Field("_currencyGamePixels", _currencyGamePixels);
    visitor.Field("_panelCurrencyPrefIcon", _panelCurrencyPrefIcon);
    visitor.Field("_currencyPrefPixels", _currencyPrefPixels);
    visitor.Field("_currencyPrefIcon", _currencyPrefIcon);
    visitor.Field("_panelCurrencyDouble", _panelCurrencyDouble);
    visitor.Field("_panelCurrencyDoubleIcon", _panelCurrencyDoubleIcon);
    visitor.Field("_currencyDoublePixels", _currencyDoublePixels);
}
