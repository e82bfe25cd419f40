/*
 * Shows a failed creature or a rotten egg and waits for a button. A press on a creature that is
 * still failed starts the burial, which takes a photo, plays the tombstone and hands the death to
 * the device; a press on a revived one returns home. The burial checks for a revival once more
 * before its last step, because that step ends the creature.
 */
#include "screens/home/FailScreen.h"

#include "data/catalogues/EggDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "foundation/audio/AudioManager.h"
#include "pet/camera/DeviceHistoryCamera.h"
#include "pet/creature/CreatureManager.h"
#include "pet/creature/EggView.h"
#include "pet/device/AbstractScreenManager.h"
#include "pet/device/Device.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/TextMessages.h"

#include <memory>

namespace {

// Both times are in seconds and run one after the other, so the death is handled three seconds
// after the tombstone appears.
constexpr float TOMBSTONE_TIME = 1.f;
constexpr float END_TIME = 2.f;

// What the history camera answered; shared with its callback, which may come after the screen is gone.
struct PhotoAnswer {
    bool arrived = false;
    std::string path;
};

} // namespace

EggView* FailScreen::Egg() const { return _egg.Get(); }

void FailScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    CreatureManager* display = device ? device->CreatureDisplay() : nullptr;
    if (creature && creature->FailState() == CreatureFailState::RottenEgg) {
        // The egg takes the creature's place on the screen, so the creature's own display is
        // hidden.
        if (display)
            display->SetVisible(false);
        const EggDatabase* eggs = EggDatabase::Instance();
        if (const EggProperties* egg = eggs ? eggs->GetEgg(creature->EggID()) : nullptr) {
            _egg = engine::Ref<EggView>(EggView::InstantiateTemplate(*egg, transform()));
            if (EggView* view = _egg.Get()) {
                view->Setup(*device);
                view->SetMuted(true);
                // Drawn behind everything else on the screen.
                view->transform().SetAsFirstSibling();
                view->PlayAnimation(EggView::Animation::Dead);
            }
        }
        // Returns before the death message, which is meant for a creature and not for an egg.
        return;
    }
    TextMessages::PlayMessageOnce(TextMessageID::Tutorial_Death);
    if (display)
        display->SetVisible(true);
}

void FailScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    // Once the burial has begun the state stays at Continuing, so further presses cannot start a
    // second one or send the player home in the middle of it.
    if (_state != State::Init || !device || !creature)
        return;
    if (creature->HasFailed()) {
        if (device->GetAnyButtonDown()) {
            _state = State::Continuing;
            StartRoutine(BurialRoutine());
        }
        return;
    }
    // The Android back button counts only here, after a revival; while the creature is failed it
    // does not start the burial.
    if (device->GetAnyButtonDown() || ScreenManager::IsAndroidBackButtonDownForDevice())
        ReturnHomeRevived();
}

void FailScreen::ReturnHomeRevived()
{
    ::Device* device = Device();
    if (!device)
        return;
    if (CreatureManager* display = device->CreatureDisplay())
        display->Animation().ReactHappy();
    AudioManager::PlaySFX("fail_revive_return");
    if (AbstractScreenManager* screens = device->Screen())
        screens->GoToScreen(Screens::Home);
}

engine::Routine FailScreen::BurialRoutine()
{
    // Shared ownership keeps the answer alive for a callback that comes after this routine has
    // ended. The callback captures no pointer to the screen.
    auto photo = std::make_shared<PhotoAnswer>();
    if (DeviceHistoryCamera* camera = Device() ? Device()->HistoryCamera() : nullptr)
        camera->TakePicture([photo](const std::string& path, std::unique_ptr<engine::Texture2D>) {
            photo->path = path;
            photo->arrived = true;
        });
    else
        photo->arrived = true;
    // An empty path (no photo could be written) goes on without a photo; so does a camera that never
    // answers.
    const double giveUpAt = engine::Time::RealTimeSinceStart() + PHOTO_WAIT_LIMIT;
    // Bounded by real time, so the limit of five seconds also runs out while game time is slowed
    // or stopped.
    while (!photo->arrived && engine::Time::RealTimeSinceStart() < giveUpAt)
        co_await engine::WaitFrame {};

    // The shake and the tombstone come only after the photo has been answered or given up on.
    if (::Device* device = Device())
        device->Shake(Device::ShakeType::Heavy);
    AudioManager::PlaySFX("fail_tombstone");
    if (engine::Animator* tombstone = _tombstone.Get())
        tombstone->Play("in");
    co_await WaitForSeconds(TOMBSTONE_TIME);
    AudioManager::PlaySFX("fail_end");
    co_await WaitForSeconds(END_TIME);

    ::Device* device = Device();
    CreatureDataContainer* creature = CreatureRecord();
    if (!device || !creature)
        co_return;
    // Revived while the burial ran: the creature (and the item spent on it) are kept.
    if (!creature->HasFailed()) {
        ReturnHomeRevived();
        co_return;
    }
    // The flag is read again here, so a photo that missed the wait limit but arrived during the
    // tombstone is still used.
    device->HandleCreatureDeath(photo->arrived ? photo->path : std::string());
}

void FailScreen::Fields(engine::FieldVisitor& visitor)
{
    AbstractScreen::Fields(visitor);
    visitor.Field("_tombstone", _tombstone);
}
