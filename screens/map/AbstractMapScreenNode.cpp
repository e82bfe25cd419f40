/*
 * Keeps a map place's focus flag and routes its activation to the locked or the normal hook, using
 * the device that Setup took from the map.
 */
#include "screens/map/AbstractMapScreenNode.h"

#include "data/save/PlayerData.h"
#include "foundation/audio/AudioManager.h"
#include "pet/device/Device.h"
#include "screens/map/MapScreen.h"

::Device* AbstractMapScreenNode::Device() const { return _device.Get(); }

void AbstractMapScreenNode::Setup(MapScreen& map) { _device = engine::Ref<::Device>(map.Device()); }

void AbstractMapScreenNode::Focus()
{
    // Changed before the hook runs, so OnFocusBegin already sees the place as focused.
    _isFocused = true;
    OnFocusBegin();
}

void AbstractMapScreenNode::Unfocus()
{
    _isFocused = false;
    OnFocusEnd();
}

void AbstractMapScreenNode::Activate()
{
    if (_isLocked) {
        AudioManager::PlaySFX("ui_unable");
        OnActivateLocked();
        return;
    }
    AudioManager::PlaySFX("ui_confirm");
    // Recorded before OnActivate, so the entering code already finds the visit noted.
    PlayerData::Data().RegisterMapScreenVisited(ID());
    OnActivate();
}
