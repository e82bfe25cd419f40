/*
 * Keeps one creature view in step with the species in the device's slot. Each frame it fires
 * looping reactions, sets the canvas group's alpha, rebuilds the view if the species changed, then
 * pushes mood, fail state and sleep to the animator and copies the opacity to the sprites.
 * Replacing a view also replaces the dispatcher, so animation calls always go through the one made
 * for the latest view. Screens influence the result through the override fields, which the getters
 * consult before the creature's record.
 */
#include "pet/creature/CreatureManager.h"

#include "data/catalogues/CreatureDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/creature/CreatureView.h"
#include "pet/device/Device.h"

CreatureView* CreatureManager::View() const { return _creatureView.Get(); }

void CreatureManager::OnCreated()
{
    AbstractDeviceElement::OnCreated();
    _muted = false;
    _visible = false;
    auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
    // Hiding the creature needs the group; a display authored without one still hides.
    if (!group)
        group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    _canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
    // Starts with an empty dispatcher, so animation calls made before the first view do nothing.
    _animationDispatcher = AnimationDispatcher();
}

void CreatureManager::OnSetup()
{
    AbstractDeviceElement::OnSetup();
    CreateView();
}

void CreatureManager::OnFrame()
{
    AbstractDeviceElement::OnFrame();
    if (!Device())
        return;
    if (LoopReactionHappy)
        _animationDispatcher.ReactHappy();
    if (LoopReactionSad)
        _animationDispatcher.ReactSad();
    // Must come before ApplyOpacity below, which reads the alpha set here.
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(_visible ? 1.f : 0.f);
    const CreatureID species = SlotCreatureID();
    // Rebuilding before UpdateValues lets a new view receive its mood, fail state and sleep in the
    // same frame.
    if (species != _previousCreatureID)
        CreateView();
    _previousCreatureID = species;
    _animationDispatcher.UpdateValues();
    ApplyOpacity();
}

CreatureID CreatureManager::SlotCreatureID() const
{
    const ::Device* device = Device();
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    return data ? data->CreatureRecord().CreatureID() : CreatureID::None;
}

void CreatureManager::CreateView()
{
    // Has to come before the new view is made: it destroys every child, so afterwards it would
    // take the new view too.
    DestroyCurrentView();
    const CreatureID species = SlotCreatureID();
    // The view is made for this species now: the next frame must not make it again (a trigger fired
    // on it in between would be lost).
    _previousCreatureID = species;
    // Neither value names a creature to draw, so the screen is left without a view.
    if (species == CreatureID::None || species == CreatureID::Unknown)
        return;
    const CreatureDatabase* database = CreatureDatabase::Instance();
    const CreatureProperties* properties = database ? database->GetCreature(species) : nullptr;
    if (!properties)
        return;
    _creatureProperties = properties;
    CreatureView* view = CreatureView::InstantiateTemplate(*properties, transform());
    _creatureView = engine::Ref<CreatureView>(view);
    _viewSprites.clear();
    if (view) {
        view->Setup(*this);
        // The true argument includes inactive children, so sprites that a clip switches on later
        // also follow the opacity.
        for (engine::SpriteRenderer* sprite : view->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            _viewSprites.emplace_back(sprite);
        PlaceView();
    }
    _animationDispatcher = AnimationDispatcher(*this, view);
    // Applied at once, because a view made outside the frame update would otherwise keep its
    // template's opacity until the next one.
    ApplyOpacity();
}

void CreatureManager::DestroyCurrentView()
{
    for (const auto& child : transform().Children())
        engine::Destroy(*child);
}

CreatureMood CreatureManager::Mood() const
{
    const ::Device* device = Device();
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    // Without slot data the override value is returned even when its flag is off: Neutral at
    // first, Happy after ResetOverrides. FailState and IsSleeping follow the same pattern.
    if (IsMoodOverridden || !data)
        return MoodOverride;
    const CreatureDataContainer& creature = data->CreatureRecord();
    // Sickness hides the real mood: a sick creature whose happiness is Happy still shows Sad.
    return creature.IsSick() ? CreatureMood::Sad : creature.Happiness();
}

CreatureFailState CreatureManager::FailState() const
{
    const ::Device* device = Device();
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    if (IsFailStateOverridden || !data)
        return FailStateOverride;
    return data->CreatureRecord().FailState();
}

bool CreatureManager::IsSleeping() const
{
    const ::Device* device = Device();
    const DeviceDataContainer* data = device ? device->Data() : nullptr;
    if (IsSleepOverridden || !data)
        return SleepOverride;
    return data->CreatureRecord().IsSleeping();
}

void CreatureManager::ResetOverrides()
{
    IsMoodOverridden = false;
    IsFailStateOverridden = false;
    IsSleepOverridden = false;
    MoodOverride = CreatureMood::Happy;
    FailStateOverride = CreatureFailState::None;
    SleepOverride = false;
    LoopReactionHappy = false;
    LoopReactionSad = false;
}

void CreatureManager::SetPositionOffset(glm::vec2 offset)
{
    // Stored even when there is no view, since CreateView places the next one from this field.
    _positionOffset = offset;
    PlaceView();
}

void CreatureManager::PlaceView()
{
    CreatureView* view = _creatureView.Get();
    if (!view)
        return;
    // A view with a layout rectangle is moved by its anchored position. One without is moved by
    // its transform, keeping its own depth.
    if (engine::ui::RectTransform* rect = view->ScreenRect())
        rect->SetAnchoredPosition(_positionOffset);
    else
        view->transform().SetLocalPosition({ _positionOffset.x, _positionOffset.y, view->transform().localPosition().z });
}

void CreatureManager::ApplyOpacity()
{
    for (const auto& reference : _viewSprites) {
        engine::SpriteRenderer* sprite = reference.Get();
        // A sprite can be destroyed while its reference is still in the list, which is only
        // rebuilt with the next view.
        if (!sprite)
            continue;
        const float alpha = engine::ui::CanvasGroup::EffectiveAlpha(sprite->gameObject());
        glm::vec4 color = sprite->color();
        // Writes only on a change. The group's alpha replaces the sprite's own instead of scaling
        // it, so a sprite authored at 0.5 becomes 1 when the creature is shown.
        if (color.a != alpha) {
            color.a = alpha;
            sprite->SetColor(color);
        }
    }
}
