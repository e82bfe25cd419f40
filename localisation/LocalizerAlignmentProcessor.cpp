/*
 * Mirrors the alignment of texts and layout groups while the current language reads right to left.
 * Init handlers record the authored alignment, and the processor handlers compute from that
 * record, not from the component's present value. Repeated runs therefore give the same result,
 * where flipping a flipped value would turn it back. Init has to run before the first execution,
 * while the components still hold what was authored.
 */
#include "localisation/LocalizerAlignmentProcessor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/TextMesh.h"

#include <array>

namespace Brackle::Localisation {

using engine::ui::TextAnchor;

LocalizerAlignmentProcessor::LocalizerAlignmentProcessor()
{
    // Each component keeps its own authored alignment: one value for the whole object would let the
    // last component read at creation decide for all of them.
    auto remember = [this](const engine::Component& component, TextAnchor alignment) {
        // Also kept as the fallback: a component without a record of its own takes the alignment
        // remembered last.
        _startAlignment = alignment;
        _startAlignments.Remember(component, alignment);
    };
    auto startOf = [this](const engine::Component& component) {
        const TextAnchor* start = _startAlignments.Find(component);
        return start ? *start : _startAlignment;
    };

    // The handlers capture this processor's address, so it must not move while they can still run.
    AddInitMethod<engine::ui::TextMesh>([remember](Localizer&, engine::ui::TextMesh& text) { remember(text, text.anchor()); });
    AddInitMethod<engine::ui::HorizontalLayoutGroup>(
        [remember](Localizer&, engine::ui::HorizontalLayoutGroup& group) { remember(group, group.childAlignment()); });
    AddInitMethod<engine::ui::VerticalLayoutGroup>(
        [remember](Localizer&, engine::ui::VerticalLayoutGroup& group) { remember(group, group.childAlignment()); });

    AddProcessorMethod<engine::ui::TextMesh>(
        [this, startOf](Localizer&, engine::ui::TextMesh& text) { text.SetAnchor(GetAlignment(startOf(text))); });
    AddProcessorMethod<engine::ui::HorizontalLayoutGroup>(
        [this, startOf](Localizer&, engine::ui::HorizontalLayoutGroup& group) { group.SetChildAlignment(GetAlignment(startOf(group))); });
    AddProcessorMethod<engine::ui::VerticalLayoutGroup>(
        [this, startOf](Localizer&, engine::ui::VerticalLayoutGroup& group) { group.SetChildAlignment(GetAlignment(startOf(group))); });
}

void LocalizerAlignmentProcessor::SetFlipRightToLeftTextAlignment(bool flip)
{
    _flipRtlAlignment = flip;
    ExecuteIfStarted();
}

TextAnchor LocalizerAlignmentProcessor::GetAlignment(TextAnchor start) const
{
    // The direction is asked for on each execution, so going back to a left-to-right language
    // restores the authored value.
    if (Localizer::GetTextDirection() == engine::ui::TextDirection::RightToLeft && _flipRtlAlignment && static_cast<int>(start) <= 8)
        return GetFlippedAlignment(start);
    return start;
}

TextAnchor LocalizerAlignmentProcessor::GetFlippedAlignment(TextAnchor anchor)
{
    // Swaps the outer two of each group of three and keeps the middle one: 0 becomes 2, 4 stays 4
    // and 8 becomes 6. Other values are returned unchanged, which also keeps the subscript in
    // range.
    static constexpr std::array<int, 9> MIRRORED { 2, 1, 0, 5, 4, 3, 8, 7, 6 };
    int value = static_cast<int>(anchor);
    if (value < 0 || value > 8)
        return anchor;
    return static_cast<TextAnchor>(MIRRORED[static_cast<std::size_t>(value)]);
}

void LocalizerAlignmentProcessor::Fields(engine::FieldVisitor& visitor)
{
    LocalizerProcessor::Fields(visitor);
    // Only the switch is visited here; the remembered alignments come from the init handlers.
    visitor.Field("_flipRtlAlignment", _flipRtlAlignment);
}

} // namespace Brackle::Localisation
