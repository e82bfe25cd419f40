/*
 * Builds the muscle character from its template, dresses it and plays its greeting as a coroutine.
 * The greeting waits for running text messages, starts the skip watcher beside itself when the
 * player has met the character before, then steps through a pause, the animation and another
 * pause. The two routines share _skip: the watcher sets it and each timed or animation wait of the
 * greeting tests it. Outfits and background are switched by activating their objects, while
 * visibility is the alpha of the canvas group.
 */
#include "screens/npc/MuscleNPC.h"

#include "data/save/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/audio/AudioManager.h"
#include "pet/device/Device.h"
#include "screens/framework/TextMessages.h"

namespace {

constexpr float WAIT_BEFORE_GREETING = 0.25f;
constexpr float WAIT_AFTER_GREETING = 1.f;
// Used both to start the animation and to recognise it while it plays. With a name the animator
// does not report, the wait in GreetingRoutine would end at once.
constexpr const char* GREETING_STATE = "greeting";

} // namespace

MuscleNPC* MuscleNPC::Create(engine::Transform& parent, MuscleCostume costume)
{
    const engine::GameObject* prototype = engine::Templates::Load(RESOURCES_PATH);
    if (!prototype) {
        engine::Log::Error(std::string("[MuscleNPC] No template at ") + RESOURCES_PATH);
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*prototype, &parent, false);
    auto* npc = copy.GetComponent<MuscleNPC>();
    if (!npc) {
        engine::Log::Error(std::string("[MuscleNPC] The template at ") + RESOURCES_PATH + " has no MuscleNPC");
        // The copy already hangs under the parent here, so it has to be destroyed before null is
        // returned.
        engine::Destroy(copy);
        return nullptr;
    }
    // OnCreated resets the costume to None, so the requested one must be applied after that has
    // run.
    npc->SetCostume(costume);
    return npc;
}

void MuscleNPC::OnCreated()
{
    AbstractBehaviour::OnCreated();
    // Cached before the setters below, because SetIsVisible works through _canvasGroup and does
    // nothing while it is empty.
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    SetShowBackground(true);
    SetIsVisible(true);
    SetCostume(MuscleCostume::None);
}

void MuscleNPC::SetCostume(MuscleCostume costume)
{
    for (engine::GameObject* outfit : { _costumeNurse.Get(), _costumeChef.Get(), _costumeGamer.Get(), _costumeSmart.Get() })
        if (outfit)
            outfit->SetActive(false);
    // Stored before the switch, so Costume() reports the requested value even when it is unknown
    // or its outfit object is missing.
    _costume = costume;
    engine::GameObject* shown = nullptr;
    switch (costume) {
    case MuscleCostume::None: return;
    case MuscleCostume::Nurse: shown = _costumeNurse.Get(); break;
    case MuscleCostume::Chef: shown = _costumeChef.Get(); break;
    case MuscleCostume::Gamer: shown = _costumeGamer.Get(); break;
    case MuscleCostume::Smart: shown = _costumeSmart.Get(); break;
    default: engine::Log::Error("[MuscleNPC] MuscleCostume." + EnumName(costume) + " has not been configured"); return;
    }
    if (shown)
        shown->SetActive(true);
}

bool MuscleNPC::ShowBackground() const
{
    const engine::GameObject* background = _background.Get();
    return background && background->activeSelf();
}

void MuscleNPC::SetShowBackground(bool show)
{
    if (engine::GameObject* background = _background.Get())
        background->SetActive(show);
}

bool MuscleNPC::IsVisible() const
{
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    // SetIsVisible writes 0 or 1, so one half separates the two; without a canvas group the
    // character counts as hidden.
    return group && group->alpha() > 0.5f;
}

void MuscleNPC::SetIsVisible(bool visible)
{
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(visible ? 1.f : 0.f);
}

::Device* MuscleNPC::OwningDevice()
{
    // Looked up on first use and kept; while no device is found, the next call searches again.
    if (!_device)
        _device = engine::Ref<::Device>(gameObject().GetComponentInParent<::Device>(true));
    return _device.Get();
}

engine::RoutineHandle MuscleNPC::PlayGreeting() { return StartRoutine(GreetingRoutine()); }

engine::Routine MuscleNPC::GreetingRoutine()
{
    co_await engine::WaitFrame {};
    while (TextMessages::IsRunning())
        co_await engine::WaitFrame {};

    // Cleared before the watcher starts: a flag left by an earlier greeting cannot skip this one,
    // and a press seen by the new watcher is not wiped out.
    _skip = false;
    _skipWatcher.Stop();
    // The flag is set at the end of this routine, so until one greeting has run to its end no
    // watcher starts and _skip stays false.
    if (PlayerData::Data().HasProgressFlag(ProgressFlag::Muscle_NPC_Viewed))
        _skipWatcher = StartRoutine(SkipWatcher());

    double start = engine::Time::RealTimeSinceStart();
    // A start of 10.0 lets this pass at 10.25, or sooner on a skip. The lambda refers to start in
    // the coroutine's own frame, which lives across the wait.
    co_await engine::WaitUntil { [&] { return _skip || engine::Time::RealTimeSinceStart() - start >= WAIT_BEFORE_GREETING; } };

    if (engine::Animator* animator = _animator.Get())
        animator->Play(GREETING_STATE, 0, 0);
    // Gives the animator a frame to enter the state; tested straight away, the loop could still
    // see the previous state and end.
    co_await engine::WaitFrame {};
    while (!_skip && _animator && _animator->GetCurrentAnimatorStateInfo(0).IsName(GREETING_STATE))
        co_await engine::WaitFrame {};

    start = engine::Time::RealTimeSinceStart();
    co_await engine::WaitUntil { [&] { return _skip || engine::Time::RealTimeSinceStart() - start >= WAIT_AFTER_GREETING; } };

    // The watcher belongs to this greeting only: a press on the screen that follows is that screen's.
    _skipWatcher.Stop();
    _skipWatcher = {};
    AudioManager::PlaySFX("ui_unable");
    // Recorded last, so a greeting stopped halfway does not count as a meeting. A skipped one
    // still reaches this line, since a skip merely cuts the waits short.
    PlayerData::Data().SetProgressFlag(ProgressFlag::Muscle_NPC_Viewed);
}

engine::Routine MuscleNPC::SkipWatcher()
{
    for (;;) {
        // The device's own reads: an unfocused device, or one whose input is off, skips nothing.
        const ::Device* device = OwningDevice();
        if (device && device->GetAnyButtonDown()) {
            AudioManager::PlaySFX("ui_unable");
            _skip = true;
            co_return;
        }
        co_await engine::WaitFrame {};
    }
}

// The canvas group, animator and device are left out because the code finds them itself at run
// time.
void MuscleNPC::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_background", _background);
    visitor.Field("_costumeNurse", _costumeNurse);
    visitor.Field("_costumeChef", _costumeChef);
    visitor.Field("_costumeGamer", _costumeGamer);
    visitor.Field("_costumeSmart", _costumeSmart);
}
