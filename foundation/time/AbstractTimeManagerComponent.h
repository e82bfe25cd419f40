#pragma once

#include "foundation/time/AbstractBehaviour.h"

// Pushes a time layer's speed (times its own speed, and the global speed unless ignored) into a
// playback speed on the same object whenever a speed changes. Its layer and flag are its own: the
// component's LocalDeltaTime still follows the base's.
class AbstractTimeManagerComponent : public AbstractBehaviour {
public:
    TimeManager::Layer GetTimeLayer() const { return _managedTimeLayer; }
    void SetTimeLayer(TimeManager::Layer layer);
    float Speed() const { return _speed; }
    // Clamped to -1..1.
    void SetSpeed(float speed);
    bool GetIgnoreGlobalTime() const { return _managedIgnoreGlobalTime; }
    void SetIgnoreGlobalTime(bool ignore);
    float LayerSpeed() const;
    // Changes the layer's speed for everybody, then applies it.
    void SetLayerSpeed(float speed);

    // Applies the values to whatever the subclass drives.
    virtual void Set() { }
    // speed x layer speed x global speed (unless ignored).
    float EffectiveSpeed() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    TimeManager::Layer _managedTimeLayer = TimeManager::Layer::Default;
    float _speed = 1.f;
    bool _managedIgnoreGlobalTime = false;
};
