/*
 * Shows the creature in a happy mood until a button is pressed, then pays out its love and goes
 * home. ClaimRoutine makes the free claim through ClaimOnceRoutine, waits for the doubler's answer
 * and, if it is a success, calls ClaimOnceRoutine again with that answer to spend. The mood
 * override is set on the first frame and lifted at the end of the claim or on exit, whichever
 * comes first.
 */
#include "screens/idlelove/IdleLoveScreen.h"

#include "data/save/PlayerData.h"
#include "foundation/audio/AudioManager.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "screens/framework/Doubler.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/TextMessages.h"

void IdleLoveScreen::SetMoodOverride(bool overridden)
{
    ::Device* device = Device();
    CreatureManager* view = device ? device->CreatureDisplay() : nullptr;
    if (!view)
        return;
    view->MoodOverride = CreatureMood::Happy;
    view->IsMoodOverridden = overridden;
}

void IdleLoveScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    if (CreatureManager* view = device ? device->CreatureDisplay() : nullptr)
        view->SetVisible(true);
    SetMoodOverride(true);
    TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Idle_Love_First);
}

void IdleLoveScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    ::Device* device = Device();
    if (state != State::Init || !device || !device->GetAnyButtonDown())
        return;
    // Set before the routine starts and never put back to Init, so presses during the hearts or
    // the doubling question cannot start another claim.
    state = State::Claiming;
    StartRoutine(ClaimRoutine());
}

void IdleLoveScreen::OnScreenExit()
{
    // Left in the middle of a claim: the creature shows its own mood again.
    SetMoodOverride(false);
    AbstractScreen::OnScreenExit();
}

engine::Routine IdleLoveScreen::ClaimOnceRoutine(Doubler::Answer* doubling)
{
    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    if (creature) {
        // A second claim is the doubling's pay: its item is spent in the same write.
        PlayerData::SaveBatch step;
        // Spending comes before the claim: if it fails, the routine ends with no love, shake,
        // sound or hearts. The free claim passes null and skips this test.
        if (doubling && !doubling->Spend())
            co_return;
        creature->ClaimIdleLove();
    } else if (doubling) {
        // With no creature to receive the love, the doubling is left unspent. A free claim goes on
        // and still plays its effects.
        co_return;
    }
    CreatureManager* view = device ? device->CreatureDisplay() : nullptr;
    // A sleeping creature is not made to react, though the shake, sound and hearts still follow.
    if (view && creature && !creature->IsSleeping()) {
        SetMoodOverride(true);
        view->Animation().ReactHappy();
    }
    if (device)
        device->Shake(::Device::ShakeType::Heavy);
    AudioManager::PlaySFX("idle_love_claimed");
    // Five hearts at 0.2 seconds take about one second, as the last one is followed by a pause
    // too. The screen manager is looked up again for each heart because time passes between them.
    for (int heart = 0; heart < HEARTS_PER_CLAIM; ++heart) {
        if (ScreenManager* screens = ScreenManager::Of(Device()))
            screens->SpawnHeart();
        co_await WaitForSeconds(HEART_DELAY);
    }
}

engine::Routine IdleLoveScreen::ClaimRoutine()
{
    _doubleState = DoubleState::Waiting;
    co_await ClaimOnceRoutine();
    co_await WaitForSeconds(0.5f);
    Doubler::Answer answer = Doubler::Ask(Doubler::Context::Idle_Love);
    co_await answer;
    _doubleState = answer.Doubled() ? DoubleState::Success : DoubleState::Fail;
    if (_doubleState == DoubleState::Success) {
        co_await ClaimOnceRoutine(&answer);
        co_await WaitForSeconds(0.5f);
    }
    // Undoubled, the hearts and pauses add up to about 1 + 0.5 + 1 = 2.5 seconds besides the
    // question; a doubled claim adds another 1.5.
    co_await WaitForSeconds(1.f);
    SetMoodOverride(false);
    AudioManager::PlaySFX("ui_next");
    if (::Device* device = Device())
        if (AbstractScreenManager* screens = device->Screen())
            screens->GoToScreen(Screens::Home);
}
