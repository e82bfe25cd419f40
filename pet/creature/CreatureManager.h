#pragma once

#include "data/Forward.h"
#include "data/vocabulary/CreatureFailState.h"
#include "data/vocabulary/CreatureID.h"
#include "data/vocabulary/CreatureMood.h"
#include "pet/Forward.h"
#include "pet/creature/CreatureAnimationDispatcher.h"
#include "pet/device/AbstractDeviceElement.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <glm/vec2.hpp>

#include <vector>

// Keeps the view of its device's creature on the device's screen and drives its animations: it makes
// the view of the slot's species (again whenever the species changes), shows or hides it, and pushes
// the care rules' mood, fail state and sleep into its state machine every frame, with the overrides
// the screens set while they stage a scene. One per device, under the device's screen.
class CreatureManager : public AbstractDeviceElement {
public:
    using AnimationDispatcher = CreatureAnimationDispatcher;

    // Whether the creature is drawn (false until a screen shows it).
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    // Silences the view's animation sounds.
    bool Muted() const { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }

    // Shown instead of the real values while their flag is set; the screens set and clear them, the
    // manager never does.
    CreatureMood MoodOverride = CreatureMood::Neutral;
    bool IsMoodOverridden = false;
    CreatureFailState FailStateOverride = CreatureFailState::None;
    bool IsFailStateOverridden = false;
    bool SleepOverride = false;
    bool IsSleepOverridden = false;
    // Fire the reaction again every frame.
    bool LoopReactionHappy = false;
    bool LoopReactionSad = false;

    // The shown mood: the override (also without a device), else Sad while the creature is sick, else
    // its last computed mood.
    CreatureMood Mood() const;
    CreatureFailState FailState() const;
    bool IsSleeping() const;

    // Every override and loop off, the override values back to Happy, None and awake.
    void ResetOverrides();
    void UpdateFromHomeScreen() { ResetOverrides(); }
    void UpdateFromSleepScreen() { ResetOverrides(); }

    // Where the view stands on the screen canvas; kept for views made later.
    glm::vec2 PositionOffset() const { return _positionOffset; }
    void SetPositionOffset(glm::vec2 offset);
    void ResetPositionOffset() { SetPositionOffset({ 0, 0 }); }

    // The species of the current view; null before the first view.
    const CreatureProperties* Properties() const { return _creatureProperties; }
    CreatureView* View() const;
    AnimationDispatcher& Animation() { return _animationDispatcher; }

    // Destroys the previous view and, when the slot holds a species, makes its view under this object.
    void CreateView();
    // Destroys every child (the view) at the end of the frame.
    void DestroyCurrentView();
    void OnStartGame() { }

protected:
    void OnCreated() override;
    void OnSetup() override;
    void OnFrame() override;

private:
    CreatureID SlotCreatureID() const;
    void PlaceView();
    // Sprite renderers take no part in canvas groups: they are given the group's opacity here.
    void ApplyOpacity();

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    // Points into the species catalogue, which lasts as long as the run.
    const CreatureProperties* _creatureProperties = nullptr;
    engine::Ref<CreatureView> _creatureView;
    CreatureID _previousCreatureID = CreatureID::None;
    AnimationDispatcher _animationDispatcher;
    glm::vec2 _positionOffset { 0, 0 };
    std::vector<engine::Ref<engine::SpriteRenderer>> _viewSprites;
    bool _muted = false;
    bool _visible = false;
};
