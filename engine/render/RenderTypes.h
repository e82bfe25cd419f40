#pragma once

namespace engine {

// Registers the render folder's components by name: "Camera", "MeshFilter", "MeshRenderer",
// "SpriteRenderer", "Light", "Skybox", "ImageEffect".
void RegisterRenderTypes();

// Lets the current run's scene and template files place models (glTF) by resource path.
void InstallModelSource();

} // namespace engine
