/*
 * Keeps three lists of raw component pointers and steps them once per frame in a fixed order:
 * animators, directors, particle systems. Joining writes the list index back into the component,
 * so leaving needs no search and moves no neighbour, even in the middle of a walk. AfterUpdate
 * skips emptied entries and compacts a list only when its own walk is over. The lists own nothing,
 * so a component must leave before it is destroyed.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Instance() { return Runtime::Current().System<AnimationSystem>(); }

// Each member keeps its slot in `_systemSlot`, so leaving costs nothing; the holes left are
// squeezed out after the frame's walk.
template<typename T> void AnimationSystem::Members<T>::Add(T& member)
{
    if (member._systemSlot >= 0)
        return;
    member._systemSlot = static_cast<int>(entries.size());
    entries.push_back(&member);
    ++live;
}

template<typename T> void AnimationSystem::Members<T>::Remove(T& member)
{
    if (member._systemSlot < 0)
        return;
    // Blanking rather than erasing keeps the indices of a running walk valid when a member removes
    // itself or another one.
    entries[static_cast<std::size_t>(member._systemSlot)] = nullptr;
    member._systemSlot = -1;
    --live;
    holesLeft = true;
}

template<typename T> void AnimationSystem::Members<T>::Compact()
{
    if (!holesLeft)
        return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < entries.size(); ++read) {
        if (!entries[read])
            continue;
        // The slot moves with the pointer, or a later Remove would blank another member: in [A,
        // null, C], C goes from slot 2 to slot 1.
        entries[read]->_systemSlot = static_cast<int>(write);
        entries[write++] = entries[read];
    }
    entries.resize(write);
    holesLeft = false;
}

void AnimationSystem::Add(Animator& animator) { _animators.Add(animator); }
void AnimationSystem::Remove(Animator& animator) { _animators.Remove(animator); }
void AnimationSystem::Add(PlayableDirector& director) { _directors.Add(director); }
void AnimationSystem::Remove(PlayableDirector& director) { _directors.Remove(director); }
void AnimationSystem::Add(ParticleSystem& particles) { _particles.Add(particles); }
void AnimationSystem::Remove(ParticleSystem& particles) { _particles.Remove(particles); }

void AnimationSystem::AfterUpdate()
{
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();

    // Members added during the walk wait for the next frame: walk only the entries that were there.
    std::size_t count = _animators.entries.size();
    // Access is by index because an Add made from inside Advance may reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = _animators.entries[i];
        if (!animator || animator->isPlaybackStopped())
            continue;
        animator->Advance(animator->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    _animators.Compact();

    count = _directors.entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (PlayableDirector* director = _directors.entries[i])
            director->StepFromSystem(scaled, unscaled);
    _directors.Compact();

    count = _particles.entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (ParticleSystem* particles = _particles.entries[i])
            particles->Simulate(scaled);
    _particles.Compact();
}

} // namespace engine
