/*
 * Decides after each frame whether the sickness mark shows, and applies the answer as the alpha of
 * a canvas group. The check goes from the manager to its device and on to the slot's creature
 * record, and a gap anywhere along that path hides the mark.
 */
#include "pet/creature/CreatureSicknessIcon.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "pet/CreatureDataContainer.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"

void CreatureSicknessIcon::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_creature", _creature);
}

void CreatureSicknessIcon::OnCreated()
{
    AbstractBehaviour::OnCreated();
    auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!group)
        group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
}

void CreatureSicknessIcon::OnLateFrame()
{
    AbstractBehaviour::OnLateFrame();
    _isVisible = ShouldShow();
    // ShouldShow leaves its pointer to the record behind; it is dropped here so that it cannot
    // outlive a replaced record.
    _creatureData = nullptr;
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(_isVisible ? 1.f : 0.f);
}

bool CreatureSicknessIcon::ShouldShow()
{
    const CreatureManager* manager = _creature.Get();
    const ::Device* device = manager ? manager->Device() : nullptr;
    const DeviceDataContainer* slot = device ? device->Data() : nullptr;
    // A non-null slot implies a non-null manager, so the manager can be dereferenced here.
    if (!slot || !manager->Visible())
        return false;
    _creatureData = &slot->CreatureRecord();
    const CreatureDataContainer& creature = *_creatureData;
    // Every condition must hold: a creature that is sick but has failed or been traded in shows no
    // mark.
    return creature.IsInitialized() && creature.HasHatched() && !creature.HasFailed() && !creature.HasBeenTradedIn()
        && creature.CreatureID() != CreatureID::None && creature.IsSick();
}
