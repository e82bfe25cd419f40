#pragma once

#include "localisation/LocalizerAuthoredValues.h"
#include "localisation/LocalizerProcessor.h"

#include "engine/core/Ref.h"
#include "engine/render/Forward.h"

namespace Brackle::Localisation {

// Sets the sprite of the object's sprite renderer and UI image from its term, a sprite resource path.
// A language without a usable value (none, a path outside the packaged resources, a resource that
// does not load) shows the asset the component was authored with.
class LocalizerSpriteProcessor final : public LocalizerProcessor {
public:
    LocalizerSpriteProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Sprite; }

protected:
    std::string_view Name() const override { return "LocalizerSpriteProcessor"; }

private:
    LocalizerAuthoredValues<engine::Ref<engine::Sprite>> _authored;
};

} // namespace Brackle::Localisation
