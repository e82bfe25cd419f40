#pragma once

#include "data/vocabulary/MapNodeID.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Ref.h"

class MapScreen;

// One place of the town map. The map orders its places left to right by their world x and walks the
// creature between them; Center enters the place it stands at.
class AbstractMapScreenNode : public AbstractBehaviour {
public:
    // Nothing in this game locks or blocks a place; the map still honours both.
    bool IsLocked() const { return _isLocked; }
    void SetIsLocked(bool locked) { _isLocked = locked; }
    bool IsBlocking() const { return _isBlocking; }
    void SetIsBlocking(bool blocking) { _isBlocking = blocking; }
    // The creature stands here.
    bool IsFocused() const { return _isFocused; }
    ::Device* Device() const;

    virtual MapNodeID ID() const = 0;

    // Called by the map when it collects its places.
    void Setup(MapScreen& map);
    void Focus();
    void Unfocus();
    // A locked place refuses with "ui_unable"; any other plays "ui_confirm", is recorded as visited and
    // entered.
    void Activate();

protected:
    // What entering the place does.
    virtual void OnActivate() = 0;
    virtual void OnActivateLocked() { }
    virtual void OnFocusBegin() { }
    virtual void OnFocusEnd() { }

private:
    engine::Ref<::Device> _device;
    bool _isLocked = false;
    bool _isBlocking = false;
    bool _isFocused = false;
};
