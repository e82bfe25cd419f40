/*
 * Counts effects being made and destroyed in one shared serial, and by default draws an effect as
 * a single blit.
 */
#include "engine/render/ImageEffect.h"

#include "engine/render/AssetField.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

std::uint64_t serial = 1;

} // namespace

ImageEffect::ImageEffect() { ++serial; }

ImageEffect::~ImageEffect() { ++serial; }

std::uint64_t ImageEffect::Serial() { return serial; }

void ImageEffect::OnRenderImage(RenderTexture& source, RenderTexture* destination)
{
    // With no material set, Blit receives null and makes a plain copy.
    Graphics::Blit(&source, destination, _material.Get());
}

void ImageEffect::Fields(FieldVisitor& visitor)
{
    Component::Fields(visitor);
    VisitAsset(visitor, "_material", _material);
}

} // namespace engine
