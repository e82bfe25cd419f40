#pragma once

#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"
#include "screens/npc/MuscleCostume.h"

#include "engine/anim/Forward.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Forward.h"

// The muscular character that greets the creature on the diner, in the hospital and on the game
// selection, in the costume of the place. It lives as long as the screen that made it; the screen
// hides it once its greeting is over.
class MuscleNPC : public AbstractBehaviour {
public:
    static constexpr const char* RESOURCES_PATH = "NPCs/NPC_Muscle";

    // A copy of the packaged character under `parent` (keeping the template's local placement) in
    // `costume`; null, logged, when the template cannot be loaded.
    static MuscleNPC* Create(engine::Transform& parent, MuscleCostume costume);

    // Starts the greeting and returns its handle for the caller to wait on. A player who has met the
    // character before ends it with any press of this device's buttons; a first greeting cannot be
    // skipped. The greeting ends with "ui_unable" and records the character as met.
    engine::RoutineHandle PlayGreeting();

    // Hides every costume, then shows the one named; an unknown value is logged and shows none.
    void SetCostume(MuscleCostume costume);
    MuscleCostume Costume() const { return _costume; }

    bool ShowBackground() const;
    void SetShowBackground(bool show);
    // Read as the fade group's alpha above one half; set to fully shown or hidden.
    bool IsVisible() const;
    void SetIsVisible(bool visible);

    // The skip watcher of the greeting is running.
    bool IsWatchingForSkip() const { return _skipWatcher.IsRunning(); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Routine GreetingRoutine();
    engine::Routine SkipWatcher();
    // The device among the character's parents, whose gated buttons end a greeting.
    ::Device* OwningDevice();

    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _costumeNurse;
    engine::Ref<engine::GameObject> _costumeChef;
    engine::Ref<engine::GameObject> _costumeGamer;
    engine::Ref<engine::GameObject> _costumeSmart;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<::Device> _device;
    MuscleCostume _costume = MuscleCostume::None;
    engine::RoutineHandle _skipWatcher;
    bool _skip = false;
};
