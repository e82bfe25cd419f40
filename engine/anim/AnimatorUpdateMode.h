#pragma once

namespace engine {

// The clock an Animator or a PlayableDirector follows: the scaled frame time or real time.
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

} // namespace engine
