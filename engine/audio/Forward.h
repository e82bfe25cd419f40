#pragma once

// The sound sources, clips and mixers that headers pass by reference, pointer or Ref.

namespace engine::audio {
class AudioClip;
class AudioMixer;
class AudioSource;
} // namespace engine::audio
