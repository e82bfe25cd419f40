#pragma once

// The animators, clips, timelines and particle systems that headers pass by reference, pointer or Ref.

namespace engine {
class AnimationClip;
class Animator;
class AnimatorController;
class BoundClip;
class ParticleSystem;
class StateMachineBehaviour;
class TimelineAsset;
class TimelineBehaviour;
class TimelineMixer;
} // namespace engine
