#include "engine/render/ImageEffect.h"

#include "engine/render/AssetField.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void ImageEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination)
{
    Graphics::Blit(&source, destination, _material.Get());
}

void ImageEffect::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    VisitAsset(visitor, "_material", _material);
}

} // namespace engine
