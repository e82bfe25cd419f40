#pragma once

#include "engine/ui/text/TextAnchor.h"
#include "localisation/LocalizerAuthoredValues.h"
#include "localisation/LocalizerProcessor.h"

namespace Brackle::Localisation {

// Mirrors left and right in right-to-left languages where flipping is on: the 3D text mesh's anchor
// and the horizontal and vertical layout groups' child alignment. Each component keeps the alignment
// it was authored with, which every execution starts from. The start of a text's lines is the text
// processor's (LocalizerTextProcessor::StartAlignment).
class LocalizerAlignmentProcessor final : public LocalizerProcessor {
public:
    LocalizerAlignmentProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Alignment; }

    bool FlipRightToLeftTextAlignment() const { return _flipRtlAlignment; }
    // Stores the flag and executes.
    void SetFlipRightToLeftTextAlignment(bool flip);

    // Remembers the alignment of processors built without a component (the last one set); each
    // component's own authored alignment is remembered by its init handler.
    void SetStartValues(engine::ui::TextAnchor alignment) { _startAlignment = alignment; }
    engine::ui::TextAnchor StartAlignment() const { return _startAlignment; }
    // The start alignment mirrored when the current language is right to left and flipping is on.
    engine::ui::TextAnchor GetAlignment(engine::ui::TextAnchor start) const;
    // The mirrored anchor for 0..8, the anchor itself otherwise.
    static engine::ui::TextAnchor GetFlippedAlignment(engine::ui::TextAnchor anchor);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    std::string_view Name() const override { return "LocalizerAlignmentProcessor"; }

private:
    bool _flipRtlAlignment = false;
    engine::ui::TextAnchor _startAlignment = engine::ui::TextAnchor::UpperLeft;
    LocalizerAuthoredValues<engine::ui::TextAnchor> _startAlignments;
};

} // namespace Brackle::Localisation
