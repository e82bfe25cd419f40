#pragma once

namespace engine::audio {

// Registers the audio components ("AudioSource") with the type registry.
void RegisterTypes();

} // namespace engine::audio
