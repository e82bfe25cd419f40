#include "screens/map/MapScreenGraveyardNode.h"

#include "data/progression/ItemReceipt.h"
#include "data/save/PlayerData.h"
#include "data/vocabulary/EggID.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/PlayerInput.h"
#include "foundation/math/Int3.h"
#include "foundation/messaging/Messenger.h"
#include "pet/device/Device.h"
#include "screens/framework/ScreenManager.h"

#include <algorithm>

namespace {

// The node is created before the pictures below it have laid themselves out: settle a picture's
// layout first, so that its position is read as authored and a new one is not laid over later.
engine::Transform& Settled(engine::GameObject& object)
{
    if (auto* rect = object.GetComponent<engine::ui::RectTransform>())
        rect->ForceUpdateRectTransforms();
    return object.transform();
}

} // namespace

void MapScreenGraveyardNode::OnCreated()
{
    AbstractMapScreenNode::OnCreated();
    _isGhostUnlocked = PlayerData::Data().IsEggUnlocked(EggID::Ghost);
    PlaceGhost(PositionOf(_isGhostUnlocked ? _positionUnlocked : _positionLockedOut));
}

void MapScreenGraveyardNode::OnFrame()
{
    AbstractMapScreenNode::OnFrame();
    if (!IsFocused() || _isGhostUnlocked)
        return;
    // The shake is the phone's, shared by every device: only the device the player looks at gathers it.
    const ::Device* device = Device();
    if (!device || !device->IsActive())
        return;

    const double now = engine::Time::TimeSinceStart();
    const float delta = engine::Time::DeltaTime();
    if (PlayerInput::IsShaking()) {
        _ghostLastTimeShook = now;
        _ghostShakeSeconds += delta;
        if (_ghostShakeSeconds / GHOST_SHAKE_SECONDS >= 1) {
            UnlockGhost();
            return;
        }
    } else if (now - _ghostLastTimeShook > GHOST_SHAKE_GRACE_SECONDS) {
        _ghostShakeSeconds = std::max(0.f, _ghostShakeSeconds - delta);
    } else {
        return;
    }
    const float t = std::clamp(_ghostShakeSeconds / GHOST_SHAKE_SECONDS, 0.f, 1.f);
    const glm::vec3 out = PositionOf(_positionLockedOut);
    const glm::vec3 in = PositionOf(_positionLockedIn);
    PlaceGhost(static_cast<glm::vec3>(Int3(out + (in - out) * t)));
}

void MapScreenGraveyardNode::UnlockGhost()
{
    _isGhostUnlocked = true;
    AudioManager::PlaySFX("map_graveyard_ghost_b");
    PlaceGhost(PositionOf(_positionLockedIn));
    PlayerData& player = PlayerData::Data();
    // The egg may have come another way since this map opened; granting it again would show it twice.
    if (player.IsEggUnlocked(EggID::Ghost))
        return;
    const ItemReceipt receipt = ItemReceipt::Egg(EggID::Ghost);
    player.ProcessItemReceipt(receipt);
    Messenger::UI_ShowItemInHUD.Raise(receipt);
}

void MapScreenGraveyardNode::OnActivate()
{
    if (ScreenManager* screens = ScreenManager::Of(Device()))
        screens->GoToScreen(Screens::Graveyard);
}

glm::vec3 MapScreenGraveyardNode::PositionOf(const engine::Ref<engine::GameObject>& marker)
{
    engine::GameObject* object = marker.Get();
    return object ? Settled(*object).localPosition() : glm::vec3(0);
}

void MapScreenGraveyardNode::PlaceGhost(const glm::vec3& position)
{
    engine::GameObject* ghost = _ghostTransform.Get();
    if (!ghost)
        return;
    engine::Transform& transform = Settled(*ghost);
    if (auto* rect = ghost->GetComponent<engine::ui::RectTransform>()) {
        // Through the layout's own fields, which the picture lays out again when it wakes after the node.
        rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(position) - glm::vec2(transform.localPosition()));
    }
    const glm::vec3 placed = transform.localPosition();
    transform.SetLocalPosition({ placed.x, placed.y, position.z });
}

void MapScreenGraveyardNode::Fields(engine::FieldVisitor& visitor)
{
    AbstractMapScreenNode::Fields(visitor);
    visitor.Field("_ghostTransform", _ghostTransform);
    visitor.Field("_ghostAnimator", _ghostAnimator);
    visitor.Field("_positionUnlocked", _positionUnlocked);
    visitor.Field("_positionLockedOut", _positionLockedOut);
    visitor.Field("_positionLockedIn", _positionLockedIn);
}
