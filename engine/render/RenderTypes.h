#pragma once

namespace engine {

// Registers the render folder's components by name: "Camera", "MeshFilter", "MeshRenderer",
// "SpriteRenderer", "Light", "Skybox", "ImageEffect".
void RegisterRenderTypes();

} // namespace engine
