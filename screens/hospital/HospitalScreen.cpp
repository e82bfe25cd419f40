/*
 * Takes the creature through a nurse's greeting and, if it is sick, an offer to buy the cure and a
 * staged treatment. One check at the start splits the path: a healthy creature only reacts and
 * leaves, a sick one gets the buy panel. Buttons count only in the Buying state, and Answer leaves
 * that state before it does anything else, so one answer is taken. The purchase is made before the
 * treatment is shown, which makes the rest of MedicineRoutine pure presentation. Every path ends
 * in GoToHospitalOnMap.
 */
#include "screens/hospital/HospitalScreen.h"

#include "data/vocabulary/MapNodeID.h"
#include "data/vocabulary/TextMessageID.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tween/Easing.h"
#include "pet/CreatureDataContainer.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/npc/MuscleNPC.h"
#include "screens/widgets/ScreenCursor.h"

#include <string>

namespace {

constexpr float NEEDLE_Y = -5;

void SetText(const engine::Ref<engine::ui::Text>& text, std::int32_t value)
{
    if (engine::ui::Text* label = text.Get())
        label->SetText(std::to_string(value));
}

} // namespace

void HospitalScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    _state = State::Intro;
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    // The nurse is created under the panel, so the panel's alpha shows and hides her with it.
    // Without a panel there is no nurse, and the intro goes on without a greeting.
    if (engine::ui::CanvasGroup* panel = _npcPanel.Get())
        _npc = engine::Ref<MuscleNPC>(MuscleNPC::Create(panel->transform(), MuscleCostume::Nurse));
    StartRoutine(IntroRoutine());
}

void HospitalScreen::OnDestroyed()
{
    // Loops and mood override are kept by the creature's display, so they are cleared here
    // whichever way the screen ends.
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->LoopReactionHappy = false;
        creature->LoopReactionSad = false;
        creature->IsMoodOverridden = false;
    }
    AbstractScreen::OnDestroyed();
}

// Only plays the sound; the way back to the map is GoToHospitalOnMap.
void HospitalScreen::Exit() { AudioManager::PlaySFX("ui_confirm"); }

engine::Routine HospitalScreen::IntroRoutine()
{
    const CreatureDataContainer* data = CreatureRecord();
    // Read once, so the mood shown and the branch taken after the greeting agree even if the
    // record changes while the nurse speaks.
    const bool sick = data && data->IsSick();
    if (CreatureManager* creature = CreatureDisplay()) {
        if (sick)
            creature->LoopReactionSad = false;
        else
            creature->LoopReactionHappy = false;
        creature->IsMoodOverridden = true;
        creature->MoodOverride = sick ? CreatureMood::Sad : CreatureMood::Happy;
    }
    HideAllPanels();
    SetAlpha(_npcPanel, 1);
    if (MuscleNPC* npc = _npc.Get())
        co_await npc->PlayGreeting();

    if (MuscleNPC* npc = _npc.Get())
        npc->SetIsVisible(false);
    HideAllPanels();
    // The healthy path below never sets Buying, so the buttons stay without effect until the map
    // opens.
    if (sick) {
        StartBuyPanel();
        co_return;
    }
    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(true);
    co_await WaitForSeconds(0.5f);
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->Animation().ReactSad();
        co_await engine::WaitFrame {};
        co_await creature->Animation().WaitForAnimation();
    }
    AudioManager::PlaySFX("hospital_exit");
    GoToHospitalOnMap();
}

void HospitalScreen::StartBuyPanel()
{
    const CreatureDataContainer* data = CreatureRecord();
    SetText(_buyPixelsText, data ? data->Currency() : 0);
    SetText(_buyCostText, CreatureDataContainer::CURE_COST);
    HideAllPanels();
    SetAlpha(_buyCostFader, 0);
    SetAlpha(_buyPanel, 1);
    // From here on the buttons are read. The answer starts on No, matching the cursor placed
    // below.
    _state = State::Buying;
    _buyState = false;
    if (ScreenCursor* cursor = _buyCursor.Get(); cursor && _buyIconNo)
        cursor->SetPosition(glm::vec2(_buyIconNo->transform().localPosition()));
}

void HospitalScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    if (_state != State::Buying)
        return;
    const ::Device* device = Device();
    if (!device)
        return;
    // No on the left, Yes on the right, as on every yes-or-no screen.
    if (device->GetButtonDown(PlayerInput::Button::Left))
        Choose(false);
    else if (device->GetButtonDown(PlayerInput::Button::Right))
        Choose(true);
    else if (device->GetButtonDown(PlayerInput::Button::Center))
        Answer();
    else if (ScreenManager::IsAndroidBackButtonDownForDevice()) {
        // Back on Yes only moves to No; back on No answers No and leaves.
        if (_buyState)
            Choose(false);
        else
            Answer();
    }
}

void HospitalScreen::Choose(bool buy)
{
    // Left and Right name an answer instead of toggling, so pressing towards the current one moves
    // nothing and makes no sound.
    if (buy == _buyState)
        return;
    _buyState = buy;
    const engine::Ref<engine::GameObject>& icon = buy ? _buyIconYes : _buyIconNo;
    if (ScreenCursor* cursor = _buyCursor.Get(); cursor && icon)
        cursor->SetPosition(glm::vec2(icon->transform().localPosition()));
    AudioManager::PlaySFX("ui_next");
}

void HospitalScreen::Answer()
{
    _state = State::ReadyToExit;
    if (!_buyState) {
        GoToHospitalOnMap();
        AudioManager::PlaySFX("ui_cancel");
        return;
    }
    const CreatureDataContainer* data = CreatureRecord();
    // Checked ahead of the treatment so that a player who cannot pay hears no confirm sound;
    // TryPurchaseCure still has the last word.
    if (!data || !data->CanPurchaseBeMade(CreatureDataContainer::CURE_COST)) {
        StartRoutine(NotEnoughRoutine());
        return;
    }
    AudioManager::PlaySFX("ui_confirm");
    StartRoutine(MedicineRoutine());
}

engine::Routine HospitalScreen::NotEnoughRoutine()
{
    co_await BlinkTooFewPixels(_buyCostFader);
    GoToHospitalOnMap();
    AudioManager::PlaySFX("ui_cancel");
}

engine::Routine HospitalScreen::MedicineRoutine()
{
    _state = State::Medicine;
    CreatureDataContainer* data = CreatureRecord();
    // Taken before the purchase, as the record holds the reduced amount afterwards and the counter
    // has to run down from the old one.
    const std::int32_t oldPixels = data ? data->Currency() : 0;
    // The payment and the cure in one write: quitting during the treatment keeps both or neither.
    const bool paid = data && data->TryPurchaseCure();
    // Also covers a missing record. NotEnoughRoutine opens the map itself, so there is nothing
    // left to do after it.
    if (!paid) {
        co_await NotEnoughRoutine();
        co_return;
    }
    // The record is last used here, before the first wait of the paid path; the creature's display
    // is looked up again after the waits instead of being held.
    const std::int32_t newPixels = data->Currency();

    co_await CountPixels(_buyPixelsText, oldPixels, newPixels, 10);
    co_await WaitForSeconds(0.5f);

    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(false);
    HideAllPanels();
    // Flashes the medicine panel on and off twice and leaves it on: the last entry has alpha 1 and
    // a longer hold, 1.5 seconds in all.
    for (const auto& [alpha, seconds] : { std::pair { 1.f, 0.25f }, { 0.f, 0.25f }, { 1.f, 0.25f }, { 0.f, 0.25f }, { 1.f, 0.5f } }) {
        SetAlpha(_medicinePanel, alpha);
        co_await WaitForSeconds(seconds);
    }

    if (CreatureManager* creature = CreatureDisplay())
        creature->SetVisible(true);
    for (int i = 0; i <= 4; ++i) {
        // The slow approach, one step a second: i from 0 to 4 gives 0, 3.2, 6.4, 9.6 and 12.8,
        // which PlaceNeedle cuts to 0, 3, 6, 9 and 12.
        PlaceNeedle(16.f * static_cast<float>(i) / 5.f);
        AudioManager::PlaySFX("hospital_needle_move");
        co_await WaitForSeconds(1);
    }
    if (CreatureManager* creature = CreatureDisplay())
        creature->Animation().ReactSad();
    AudioManager::PlaySFX("hospital_zof_cry");
    co_await WaitForSeconds(1);

    for (int i = 0; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 5.f;
        // The quick push goes on from 16: 16, 18.8, 21.6, 24.4 and 27.2, placed at 16, 18, 21, 24
        // and 27 within one second while the screen fades.
        PlaceNeedle(16.f + 14.f * t);
        SetAlpha(_faderPanel, Easing::Ease(Easing::Type::SineOut, 0, 1, t));
        AudioManager::PlaySFX("hospital_needle_move");
        co_await WaitForSeconds(0.2f);
    }

    // The loop ends at t = 0.8, short of full cover, so the fader is closed here before the panel
    // is removed and the mood switched behind it.
    SetAlpha(_faderPanel, 1);
    SetAlpha(_medicinePanel, 0);
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->LoopReactionSad = false;
        creature->LoopReactionHappy = false;
        creature->IsMoodOverridden = true;
        creature->MoodOverride = CreatureMood::Happy;
    }
    co_await WaitForSeconds(1);

    // Uncovers the cured creature, already in its happy mood.
    SetAlpha(_faderPanel, 0);
    AudioManager::PlaySFX("hospital_success");
    if (CreatureManager* creature = CreatureDisplay()) {
        creature->Animation().ReactHappy();
        co_await engine::WaitFrame {};
        co_await creature->Animation().WaitForAnimation();
    }
    co_await WaitForSeconds(1);
    AudioManager::PlaySFX("hospital_exit");
    GoToHospitalOnMap();
}

void HospitalScreen::PlaceNeedle(float x)
{
    if (engine::GameObject* needle = _needleRoot.Get()) {
        const float z = needle->transform().localPosition().z;
        // Cutting x to a whole number keeps the needle on whole units, so it moves in steps. Its
        // depth is kept as it was.
        needle->transform().SetLocalPosition({ static_cast<float>(static_cast<int>(x)), NEEDLE_Y, z });
    }
}

void HospitalScreen::HideAllPanels()
{
    SetAlpha(_buyPanel, 0);
    SetAlpha(_medicinePanel, 0);
    SetAlpha(_npcPanel, 0);
    SetAlpha(_faderPanel, 0);
}

void HospitalScreen::GoToHospitalOnMap()
{
    if (ScreenManager* screens = ScreenManager::Of(Device()))
        screens->GoToMap(MapNodeID::Hospital);
}

void HospitalScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_npcPanel", _npcPanel);
    visitor.Field("_buyPanel", _buyPanel);
    visitor.Field("_buyCursor", _buyCursor);
    visitor.Field("_buyIconYes", _buyIconYes);
    visitor.Field("_buyIconNo", _buyIconNo);
    visitor.Field("_buyPixelsText", _buyPixelsText);
    visitor.Field("_buyCostText", _buyCostText);
    visitor.Field("_buyCostFader", _buyCostFader);
    visitor.Field("_medicinePanel", _medicinePanel);
    visitor.Field("_faderPanel", _faderPanel);
    visitor.Field("_needleRoot", _needleRoot);
}
