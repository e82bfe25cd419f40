#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

// The sickness mark on a device's screen: after every frame it shows itself exactly while the
// device's visible creature is hatched, alive, not traded in and sick.
class CreatureSicknessIcon : public AbstractBehaviour {
public:
    bool IsVisible() const { return _isVisible; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    bool ShouldShow();

    engine::Ref<CreatureManager> _creature;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    bool _isVisible = false;
    // The container looked at in the current check only: a slot's container is replaced with its record.
    const CreatureDataContainer* _creatureData = nullptr;
};
