/*
 * Combines the component's own speed with its layer's and the global one, and calls the virtual
 * Set when one of them changes. The setters here call Set directly; changes made in TimeManager
 * arrive through OnChangedEvent, joined in OnCreated and left in OnDestroyed.
 */
#include "foundation/time/AbstractTimeManagerComponent.h"

#include "engine/core/FieldVisitor.h"

#include <algorithm>

void AbstractTimeManagerComponent::SetTimeLayer(TimeManager::Layer layer)
{
    _managedTimeLayer = layer;
    Set();
}

void AbstractTimeManagerComponent::SetSpeed(float speed)
{
    _speed = std::clamp(speed, -1.f, 1.f);
    Set();
}

void AbstractTimeManagerComponent::SetIgnoreGlobalTime(bool ignore)
{
    _managedIgnoreGlobalTime = ignore;
    Set();
}

float AbstractTimeManagerComponent::LayerSpeed() const { return TimeManager::GetLayerSpeed(_managedTimeLayer); }

void AbstractTimeManagerComponent::SetLayerSpeed(float speed)
{
    TimeManager::SetLayerSpeed(_managedTimeLayer, speed);
    // Before OnCreated has joined the event, only this call applies the new speed.
    Set();
}

float AbstractTimeManagerComponent::EffectiveSpeed() const
{
    // Own speed -0.5, layer speed 2 and global speed 0.5 give -0.5, or -1 when the global speed is
    // ignored.
    float speed = _speed * LayerSpeed();
    if (!_managedIgnoreGlobalTime)
        speed *= TimeManager::GlobalSpeed();
    return speed;
}

void AbstractTimeManagerComponent::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_speed", _speed);
    // The authored "_timeLayer" and "_ignoreGlobalTime" are read by the base; the managed layer and
    // flag start from them.
    if (visitor.IsReading()) {
        _managedTimeLayer = _timeLayer;
        _managedIgnoreGlobalTime = _ignoreGlobalTime;
        // Reading writes the field without SetSpeed, so the range is enforced again here.
        _speed = std::clamp(_speed, -1.f, 1.f);
    }
}

void AbstractTimeManagerComponent::OnCreated()
{
    AbstractBehaviour::OnCreated();
    TimeManager::OnChangedEvent.Join(engine::Handler<>(this, &AbstractTimeManagerComponent::Set));
}

void AbstractTimeManagerComponent::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    TimeManager::OnChangedEvent.Leave(engine::Handler<>(this, &AbstractTimeManagerComponent::Set));
}
