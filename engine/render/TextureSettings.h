/*
 * Enums for texture sampling and render targets; texture_settings.json files store FilterMode's
 * numbers.
 */
#pragma once

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };

} // namespace engine
