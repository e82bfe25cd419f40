/*
 * Trades a creature in for stars through a chain of panels: progress, confirmation, star count and
 * doubling. _state decides which panel reads the buttons; once the stars panel starts, coroutines
 * carry the trade-in to its end without input. TradeInRoutine takes the photo, covers the picture,
 * hands stars, photo and experience to the device and counts the rows, and DoublePanelRoutine
 * offers the doubling, shows the experience and finalizes. The star counts, the starting level and
 * the experience gain are members set along the way and read by later steps, so the order of these
 * calls matters.
 */
#include "screens/stars/StarsScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/CreatureProperties.h"
#include "data/save/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/render/AssetField.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/messaging/Messenger.h"
#include "foundation/tween/Easing.h"
#include "pet/CreatureDataContainer.h"
#include "pet/camera/DeviceHistoryCamera.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/Doubler.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/TextMessages.h"
#include "screens/stars/StarsScreenStarsPanel.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenCursor.h"

#include <algorithm>
#include <string>

StarsScreen::StarsScreen() = default;

// Defined where engine::Material is a complete type, which the unique_ptr holding the dissolver's
// material needs to destroy it.
StarsScreen::~StarsScreen() = default;

// Null when the creature record or the database is missing; callers then count with 0.
const CreatureProperties* StarsScreen::Species()
{
    const CreatureDataContainer* creature = CreatureRecord();
    const CreatureDatabase* database = CreatureDatabase::Instance();
    return creature && database ? database->GetCreature(creature->CreatureID()) : nullptr;
}

void StarsScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    CreatureDataContainer* creature = CreatureRecord();
    if (creature && creature->CanTradeInForStars())
        TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Device_Trade_Screen_Ready);
    ::Device* device = Device();
    if (CreatureManager* display = device ? device->CreatureDisplay() : nullptr) {
        // These settings sit on the device's creature display and not on this screen, so
        // OnDestroyed has to take them back.
        display->IsMoodOverridden = true;
        display->MoodOverride = CreatureMood::Happy;
        display->LoopReactionHappy = true;
    }
    StartProgressPanel();
}

void StarsScreen::OnDestroyed()
{
    ::Device* device = Device();
    if (CreatureManager* display = device ? device->CreatureDisplay() : nullptr) {
        display->IsMoodOverridden = false;
        display->MoodOverride = CreatureMood::Happy;
        display->LoopReactionHappy = false;
        display->LoopReactionSad = false;
        display->Animation().CancelReactionHappy();
        display->Animation().CancelReactionSad();
        display->Animation().Idle();
    }
    AbstractScreen::OnDestroyed();
}

// Each panel's start calls this before raising its own alpha, so two panels are not shown over
// each other.
void StarsScreen::HideAllPanels()
{
    SetAlpha(_progressPanel, 0);
    SetAlpha(_confirmPanel, 0);
    SetAlpha(_starsPanel, 0);
    SetAlpha(_doublePanel, 0);
}

void StarsScreen::MoveCursor(ScreenCursor* cursor, const engine::Ref<engine::ui::Image>& choice)
{
    // The icon's local position is copied as it is, so cursor and icons must share the same parent
    // space to line up.
    if (cursor && choice)
        cursor->SetPosition(glm::vec2(choice->transform().localPosition()));
}

void StarsScreen::Exit()
{
    // Set before leaving, so OnScreenUpdate reads no more buttons while the change of screen is
    // under way.
    _state = State::Exiting;
    ReturnToHomeScreen();
}

void StarsScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    if (_state == State::Progress)
        UpdateProgressPanel();
    else if (_state == State::Confirm && _confirmState == ConfirmState::Selecting)
        UpdateConfirmPanel();
}

// Leaves _state alone, so the panel gets input only if the state is already Progress.
void StarsScreen::StartProgressPanel()
{
    HideAllPanels();
    SetAlpha(_progressPanel, 1);
    ::Device* device = Device();
    if (CreatureManager* display = device ? device->CreatureDisplay() : nullptr)
        display->SetVisible(false);
    // Starts on No, so a hasty Center press backs out instead of going ahead.
    SetProgressSelection(ProgressSelection::No);
    CreatureDataContainer* creature = CreatureRecord();
    if (ScreenBar* bar = _progressBar.Get())
        bar->SetValue(creature ? creature->Progress() : 0.f);
    // Two separate texts form one reading: 340 of 500 appears as "340" and "/500". A missing
    // creature or species gives "0" or "/0".
    if (engine::ui::Text* text = _experienceText.Get())
        text->SetText(std::to_string(creature ? creature->Experience() : 0));
    const CreatureProperties* species = Species();
    if (engine::ui::Text* text = _experienceTargetText.Get())
        text->SetText("/" + std::to_string(species ? species->ExperienceRequiredToComplete() : 0));
}

void StarsScreen::SetProgressSelection(ProgressSelection selection)
{
    _progressSelection = selection;
    MoveCursor(_progressCursor.Get(), selection == ProgressSelection::Yes ? _progressIconYes : _progressIconNo);
}

void StarsScreen::UpdateProgressPanel()
{
    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    // Asked on every update, so Yes lights up as soon as the creature qualifies while the panel is
    // open.
    const bool tradable = creature && creature->CanTradeInForStars();
    // Yes is dimmed to a quarter but can still be selected; Center on it then plays "ui_unable"
    // and the panel stays.
    SetAlpha(_progressIconYesCanvasGroup, tradable ? 1.f : 0.25f);
    if (!device)
        return;
    // With two choices, both directions mean the same toggle, and pressing both in one frame
    // toggles once.
    if (device->GetButtonDown(PlayerInput::Button::Left) || device->GetButtonDown(PlayerInput::Button::Right)) {
        SetProgressSelection(_progressSelection == ProgressSelection::Yes ? ProgressSelection::No : ProgressSelection::Yes);
        AudioManager::PlaySFX("ui_next");
    }
    // Comes after the toggle, so a Center press in the same frame acts on the new selection.
    if (device->GetButtonDown(PlayerInput::Button::Center)) {
        if (_progressSelection == ProgressSelection::No) {
            AudioManager::PlaySFX("ui_cancel");
            Exit();
            // Returning here keeps the back button below from calling Exit a second time in the
            // same frame.
            return;
        }
        if (tradable) {
            AudioManager::PlaySFX("ui_confirm");
            StartConfirmPanel();
            return;
        }
        AudioManager::PlaySFX("ui_unable");
    }
    // Back works in two steps: from Yes it first moves to No, and from No it leaves.
    if (ScreenManager::IsAndroidBackButtonDownForDevice()) {
        if (_progressSelection == ProgressSelection::Yes) {
            SetProgressSelection(ProgressSelection::No);
            AudioManager::PlaySFX("ui_next");
        } else {
            AudioManager::PlaySFX("ui_cancel");
            Exit();
        }
    }
}

void StarsScreen::SetConfirmSelection(ConfirmSelection selection)
{
    _confirmSelection = selection;
    MoveCursor(_confirmCursor.Get(), selection == ConfirmSelection::Yes ? _confirmIconYes : _confirmIconNo);
}

void StarsScreen::StartConfirmPanel()
{
    _state = State::Confirm;
    // Holds input back until ConfirmRoutine has shown the panel and switched to Selecting.
    _confirmState = ConfirmState::Starting;
    SetConfirmSelection(ConfirmSelection::No);
    HideAllPanels();
    StartRoutine(ConfirmRoutine());
}

engine::Routine StarsScreen::ConfirmRoutine()
{
    ::Device* device = Device();
    if (CreatureManager* display = device ? device->CreatureDisplay() : nullptr)
        display->SetVisible(true);
    // The creature, hidden on the progress panel, is seen alone for a second before the question
    // covers it.
    co_await WaitForSeconds(1);
    HideAllPanels();
    SetAlpha(_confirmPanel, 1);
    _confirmState = ConfirmState::Selecting;
}

void StarsScreen::UpdateConfirmPanel()
{
    ::Device* device = Device();
    if (!device)
        return;
    if (device->GetButtonDown(PlayerInput::Button::Left) || device->GetButtonDown(PlayerInput::Button::Right)) {
        SetConfirmSelection(_confirmSelection == ConfirmSelection::Yes ? ConfirmSelection::No : ConfirmSelection::Yes);
        AudioManager::PlaySFX("ui_next");
    }
    if (device->GetButtonDown(PlayerInput::Button::Center)) {
        if (_confirmSelection == ConfirmSelection::Yes) {
            // Moves _state to Stars at once, so this panel gets no further input and the trade-in
            // cannot be started twice.
            StartStarsPanel();
            AudioManager::PlaySFX("ui_confirm");
        } else {
            AudioManager::PlaySFX("ui_cancel");
            Exit();
        }
    }
}

// Fills the four star counts and returns their sum; it also picks the lineage row and activates
// that one alone. With 5 default stars, 3 new ones, a lineage of 2 among 4 rows (3 stars) and a
// happy creature (5), the total is 16.
int StarsScreen::GetFinalStarCount()
{
    const StarsScreenStarsPanel* defaultRow = _starsPanelDefaultStars.Get();
    const StarsScreenStarsPanel* newRow = _starsPanelNewStars.Get();
    _starCountDefault = defaultRow ? defaultRow->Count() : 0;
    // The new row pays just for a creature that has not been traded in before, so
    // _hasThisCreatureBeenTradedBefore must be set before the count that matters.
    _starCountNew = _hasThisCreatureBeenTradedBefore || !newRow ? 0 : newRow->Count();

    const CreatureDataContainer* creature = CreatureRecord();
    const int rows = static_cast<int>(_starLineagePanels.size());
    const int lineage = creature ? creature->FamilyLineage() : 0;
    // The lineage is held to the last row: 7 with 5 rows gives index 4 and 5 stars, and 0 gives
    // index 0 and 1 star. With no rows the star count is min(0, -1) + 1 = 0, and the index goes
    // unused.
    const int index = std::max(0, std::min(lineage, rows - 1));
    _starCountLineage = std::min(lineage, rows - 1) + 1;
    _starsPanelLineageStars = rows > 0 ? _starLineagePanels[static_cast<std::size_t>(index)] : engine::Ref<StarsScreenStarsPanel>();
    for (int i = 0; i < rows; ++i)
        if (StarsScreenStarsPanel* row = _starLineagePanels[static_cast<std::size_t>(i)].Get())
            row->gameObject().SetActive(i == index);

    // A missing creature counts as neutral and earns 3 stars.
    switch (creature ? creature->Happiness() : CreatureMood::Neutral) {
    case CreatureMood::Sad: _starCountHappiness = 1; break;
    case CreatureMood::Happy: _starCountHappiness = 5; break;
    default: _starCountHappiness = 3; break;
    }
    return _starCountDefault + _starCountNew + _starCountLineage + _starCountHappiness;
}

void StarsScreen::SetAllRowsVisible(bool visible)
{
    // Goes through pointers to the members, so it sees the lineage row GetFinalStarCount chose
    // last. Before that call, the lineage entry does not stand for the current creature.
    for (const auto* row : { &_starsPanelDefaultStars, &_starsPanelNewStars, &_starsPanelLineageStars, &_starsPanelHappinessStars })
        if (StarsScreenStarsPanel* panel = row->Get())
            panel->SetIsVisible(visible);
}

void StarsScreen::StartStarsPanel()
{
    _state = State::Stars;
    // Called here for its side effect: it sets _starsPanelLineageStars, which the loop below
    // needs. The total is dropped, because TradeInRoutine counts again once it has looked up
    // earlier trade-ins.
    GetFinalStarCount();
    HideAllPanels();
    SetAlpha(_starsPanel, 1);
    // The fader and the rows' holder start hidden inside the visible panel; TradeInRoutine raises
    // them when their turn comes.
    SetAlpha(_starsPanelFader, 0);
    SetAlpha(_starsPanelStarPanels, 0);
    for (const auto* row : { &_starsPanelDefaultStars, &_starsPanelNewStars, &_starsPanelLineageStars, &_starsPanelHappinessStars })
        if (StarsScreenStarsPanel* panel = row->Get())
            panel->_screen = engine::Ref<StarsScreen>(this);

    if (engine::ui::Image* image = _starsPanelHappinessImage.Get()) {
        const CreatureDataContainer* creature = CreatureRecord();
        const CreatureMood mood = creature ? creature->Happiness() : CreatureMood::Happy;
        engine::Sprite* picture = _happinessIconHappy.Get();
        if (mood == CreatureMood::Neutral)
            picture = _happinessIconNeutral.Get();
        else if (mood == CreatureMood::Sad)
            picture = _happinessIconSad.Get();
        image->SetSprite(picture);
    }

    if (const engine::Material* authored = _starsPanelDissolverMaterialRef.Get()) {
        // Works on a copy, so animating "_Value" does not change the shared material asset. The
        // image gets a plain pointer to it, so the member must keep the copy alive while the image
        // draws with it.
        _starsPanelDissolverMaterial = std::make_unique<engine::Material>(*authored);
        _starsPanelDissolverMaterial->SetFloat("_Value", 0);
        if (engine::ui::Image* dissolver = _starsPanelDissolver.Get())
            dissolver->SetMaterial(_starsPanelDissolverMaterial.get());
    }

    PlayerData& player = PlayerData::Data();
    // Read before the trade-in is handed to the device, so the experience display at the end can
    // start from the values before the gain.
    _startLevel = player.PlayerLevel();
    _startExperience = player.PlayerLevelExperience();

    // Granted with the trade-in itself, in the same write, so a trade-in cut short grants nothing
    // and one carried out grants it once.
    engine::Log::Info("[StarsScreen] Calculating EXP!", this);
    const CreatureProperties* species = Species();
    // A roll of 5 and a difficulty of 2 give 100 + 5 + 42 = 147. Rolled once and kept, so the
    // amount granted and the amount shown are the same.
    _experienceGain = 100 + engine::Services::Rng().Range(1, 9) + 21 * (species ? species->Difficulty() : 0);

    StartRoutine(TradeInRoutine());
}

engine::Routine StarsScreen::TradeInRoutine()
{
    ::Device* device = Device();
    CreatureManager* display = device ? device->CreatureDisplay() : nullptr;

    // The mood settings from OnFirstFrame are saved and lifted for the photo, then put back once
    // the camera has answered.
    bool moodOverridden = false;
    bool loopHappy = false;
    if (display) {
        moodOverridden = display->IsMoodOverridden;
        loopHappy = display->LoopReactionHappy;
        display->IsMoodOverridden = false;
        display->LoopReactionHappy = false;
        display->Animation().CancelReactionHappy();
        display->Animation().CancelReactionSad();
        // A reaction that never starts again must not hold the trade-in up.
        const engine::RoutineHandle reaction = display->Animation().WaitForAnimation(CreatureAnimation::Reaction_Happy);
        const engine::RoutineHandle limit = WaitForSeconds(REACTION_WAIT_LIMIT);
        // Ends with whichever finishes first, the reaction or the time limit. The handles are
        // captured by value, so the condition owns what it tests.
        co_await engine::WaitUntil { [reaction, limit] { return !reaction.IsRunning() || !limit.IsRunning(); } };
        // Ends the wait for the reaction if the limit came first, so it does not run on behind the
        // trade-in.
        reaction.Stop();
    }
    co_await engine::WaitFrame {};

    // The camera always answers; without a photo the trade-in goes on with an empty path.
    _photoPath.clear();
    // Reset before the request, so an answer that comes during the call itself is not overwritten.
    _photoAnswered = false;
    if (DeviceHistoryCamera* camera = device ? device->HistoryCamera() : nullptr) {
        // Holds a Ref instead of a bare pointer, so an answer arriving after the screen is gone is
        // dropped. The texture is not kept; the trade-in needs only the path.
        camera->TakePicture([self = engine::Ref<StarsScreen>(this)](const std::string& path, std::unique_ptr<engine::Texture2D>) {
            if (StarsScreen* screen = self.Get()) {
                screen->_photoPath = path;
                screen->_photoAnswered = true;
            }
        });
    } else {
        engine::Log::Warning("[StarsScreen] No history camera; the trade-in goes on without a photo", this);
        // Stands in for the camera's answer; without it the loop below would wait forever.
        _photoAnswered = true;
    }
    while (!_photoAnswered)
        co_await engine::WaitFrame {};
    if (_photoPath.empty())
        engine::Log::Warning("[StarsScreen] No history photo was written; the trade-in goes on without one", this);

    if (display) {
        display->IsMoodOverridden = moodOverridden;
        display->LoopReactionHappy = loopHappy;
    }
    // One linear run from 0 to 1 drives both effects, but the cover is eased: halfway, the fader
    // is at 0.5 while "_Value" is at 0.5 squared, 0.25. The cover therefore starts slowly and
    // catches up at the end.
    co_await TweenValue(0, 1, 5, Easing::Type::Linear, [this](float value) {
        if (engine::Material* material = _starsPanelDissolverMaterial.get())
            material->SetFloat("_Value", Easing::Ease(Easing::Type::QuadIn, 0, 1, value));
        SetAlpha(_starsPanelFader, value);
    });
    co_await engine::WaitFrame {};

    CreatureDataContainer* creature = CreatureRecord();
    // Looked up before PrepareTradeIn, so this trade-in cannot be taken for an earlier one, and
    // before GetFinalStarCount, which uses it for the new row.
    _hasThisCreatureBeenTradedBefore = creature && PlayerData::Data().HasCreatureBeenTradedIn(creature->CreatureID());
    const int total = GetFinalStarCount();
    // Stars, photo and experience are handed over before any row is counted, so the counting below
    // is display and does not decide what is granted.
    if (device)
        device->PrepareTradeIn(total, _photoPath, _experienceGain);
    co_await engine::WaitFrame {};

    // The rows are hidden one by one before their holder becomes visible; the other way round they
    // would all flash up together.
    SetAllRowsVisible(false);
    SetAlpha(_starsPanelStarPanels, 1);
    co_await CountRowRoutine(_starsPanelDefaultStars.Get(), _starCountDefault);
    // Skips the whole row, sound and pauses included, instead of counting to zero.
    if (!_hasThisCreatureBeenTradedBefore)
        co_await CountRowRoutine(_starsPanelNewStars.Get(), _starCountNew);
    co_await CountRowRoutine(_starsPanelLineageStars.Get(), _starCountLineage);
    co_await CountRowRoutine(_starsPanelHappinessStars.Get(), _starCountHappiness);

    co_await DoublePanelRoutine();
}

// Shows one row by itself, lets it count up to its stars and hides it again, with a second's pause
// on either side. A missing row still costs its sound and both pauses, so the sequence keeps its
// rhythm.
engine::Routine StarsScreen::CountRowRoutine(StarsScreenStarsPanel* row, int stars)
{
    AudioManager::PlaySFX("device_star_panel_show");
    SetAllRowsVisible(false);
    if (row)
        row->SetIsVisible(true);
    co_await WaitForSeconds(1);
    if (row)
        co_await row->DoPanel(stars);
    co_await WaitForSeconds(1);
    if (row)
        row->SetIsVisible(false);
}

engine::Routine StarsScreen::DoublePanelRoutine()
{
    ::Device* device = Device();
    if (CreatureManager* display = device ? device->CreatureDisplay() : nullptr)
        display->SetVisible(false);
    HideAllPanels();
    SetAlpha(_doublePanel, 1);
    // The waiting icon stays up while the doubler is asked; the result icon is chosen further
    // down, after the spending has been tried.
    SetAlpha(_doubleIconWaiting, 1);
    SetAlpha(_doubleIconNo, 0);
    SetAlpha(_doubleIconYes, 0);

    co_await WaitForSeconds(1.5f);
    // The doubler always answers (fail without a panel).
    Doubler::Answer answer = Doubler::Ask(Doubler::Context::Creature_TradeIn);
    co_await answer;
    co_await WaitForSeconds(0.5f);
    SetAlpha(_doubleIconWaiting, 0);
    SetAlpha(_doubleIconNo, 0);
    SetAlpha(_doubleIconYes, 0);

    // Rebuilt from the counts of the last GetFinalStarCount call, so it equals the total given to
    // PrepareTradeIn.
    const int total = _starCountDefault + _starCountNew + _starCountLineage + _starCountHappiness;
    bool doubled = false;
    if (answer.Doubled() && device) {
        // The doubling's item and the doubled stars are one write.
        PlayerData::SaveBatch step;
        // A yes is not enough: when the spending fails, doubled stays false, no stars are added
        // and the failure branch below runs.
        doubled = answer.Spend();
        if (doubled)
            device->DoubleTradeInStars(total);
    }
    if (doubled) {
        SetAlpha(_doubleIconYes, 1);
        AudioManager::PlaySFX("stars_double_success");
        // Plays one star at a time for stars that are already granted: 12 stars take about 12 x
        // 0.2 = 2.4 seconds.
        for (int i = 0; i < total; ++i) {
            Messenger::UI_CreateStar.Raise();
            AudioManager::PlaySFX("device_star_get");
            if (device)
                device->Shake(Device::ShakeType::Light);
            co_await WaitForSeconds(0.2f);
        }
        co_await WaitForSeconds(1);
    } else {
        // Reached by a declined offer, a missing device or a doubling that could not be spent.
        SetAlpha(_doubleIconNo, 1);
        AudioManager::PlaySFX("stars_double_fail");
        co_await WaitForSeconds(1);
    }

    const int levelStart = _startLevel;
    const int experienceStart = _startExperience;
    // Shows the gain on top of the level and experience saved in StartStarsPanel, since the
    // player's own values may already include it.
    Messenger::UI_ShowExperienceModal.Raise(levelStart, experienceStart, _experienceGain);
    // Gives the modal a frame to appear; checked at once, it might not be visible yet and the wait
    // would be skipped.
    co_await engine::WaitFrame {};
    while (TextMessages::IsExperienceModalVisible())
        co_await engine::WaitFrame {};

    // Comes last, after the player has closed the experience modal, so the trade-in is not
    // finalized under a display that is still running.
    if (device)
        device->FinalizeTradeIn();
}

// _starsPanelLineageStars is not visited because it is picked from _starLineagePanels at run time,
// and neither is the material copy, which is made from the visited asset.
void StarsScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_progressPanel", _progressPanel);
    visitor.Field("_progressBar", _progressBar);
    visitor.Field("_experienceText", _experienceText);
    visitor.Field("_experienceTargetText", _experienceTargetText);
    visitor.Field("_progressIconNo", _progressIconNo);
    visitor.Field("_progressIconYes", _progressIconYes);
    visitor.Field("_progressIconYesCanvasGroup", _progressIconYesCanvasGroup);
    visitor.Field("_progressCursor", _progressCursor);
    visitor.Field("_confirmPanel", _confirmPanel);
    visitor.Field("_confirmIconNo", _confirmIconNo);
    visitor.Field("_confirmIconYes", _confirmIconYes);
    visitor.Field("_confirmCursor", _confirmCursor);
    visitor.Field("_starsPanel", _starsPanel);
    visitor.Field("_starsPanelDissolver", _starsPanelDissolver);
    engine::VisitAsset(visitor, "_starsPanelDissolverMaterialRef", _starsPanelDissolverMaterialRef);
    visitor.Field("_starsPanelFader", _starsPanelFader);
    visitor.Field("_starsPanelStarPanels", _starsPanelStarPanels);
    visitor.Field("_starsPanelDefaultStars", _starsPanelDefaultStars);
    visitor.Field("_starsPanelNewStars", _starsPanelNewStars);
    visitor.Field("_starLineagePanels", _starLineagePanels);
    visitor.Field("_starsPanelHappinessStars", _starsPanelHappinessStars);
    visitor.Field("_starsPanelHappinessImage", _starsPanelHappinessImage);
    engine::VisitAsset(visitor, "_happinessIconHappy", _happinessIconHappy);
    engine::VisitAsset(visitor, "_happinessIconNeutral", _happinessIconNeutral);
    engine::VisitAsset(visitor, "_happinessIconSad", _happinessIconSad);
    visitor.Field("_doublePanel", _doublePanel);
    visitor.Field("_doubleIconWaiting", _doubleIconWaiting);
    visitor.Field("_doubleIconNo", _doubleIconNo);
    visitor.Field("_doubleIconYes", _doubleIconYes);
}
