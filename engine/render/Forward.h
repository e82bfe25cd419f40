#pragma once

// The cameras, renderers, materials, meshes and textures that headers pass by reference, pointer or Ref.

namespace engine {
class Camera;
class GraphicsContext;
class ImageEffect;
class Material;
class Mesh;
class MeshRenderer;
class PngWriteJob;
class RenderTexture;
class Renderer;
class Skybox;
class Sprite;
class SpriteRenderer;
class Texture;
class Texture2D;
} // namespace engine
