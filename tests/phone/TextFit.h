#pragma once

// Whether a phone app's texts stay inside their own boxes and on the faces of the buttons under them,
// and their boxes clear of the controls beside them.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/widgets/Selectable.h"
#include "localisation/Localizer.h"
#include "tests/phone/PictureFace.h"

#include <string>
#include <utility>
#include <vector>

// Why `text`, at its current string, spills out of its box or off the face of the button under it;
// empty when it fits. A wrapping text must fit the box's height; one that does not wrap its width
// as well.
inline std::string TextSpill(const engine::ui::Text& text)
{
    const engine::ui::Rect box = text.rectTransform().rect();
    const std::string quoted = "'" + text.text() + "' (" + text.gameObject().Name() + ")";
    if (text.text().empty() || text.text() == Localizer::DEFAULT_MISSING_TERM_STRING)
        return quoted + " has no term";
    constexpr float slack = 1;
    if (text.horizontalOverflow() == engine::ui::HorizontalWrapMode::Overflow && text.preferredWidth() > box.width + slack)
        return quoted + " needs " + std::to_string(text.preferredWidth()) + " of width " + std::to_string(box.width);
    if (text.preferredHeight() > box.height + slack)
        return quoted + " needs " + std::to_string(text.preferredHeight()) + " of height " + std::to_string(box.height);
    return TextOffFace(text);
}

// Whether `text` draws its string as written, every character of any markup in it included: its
// width is that of the string laid out with markup off.
inline bool DrawsAsWritten(const engine::ui::Text& text)
{
    engine::ui::TextGenerationSettings settings = text.GetGenerationSettings({ 0, 0 });
    settings.richText = false;
    engine::ui::TextGenerator plain;
    return text.preferredWidth() == plain.GetPreferredWidth(text.text(), settings);
}

// Whether two boxes cover one another on the screen (edges that touch do not count).
inline bool Overlap(const engine::ui::RectTransform& a, const engine::ui::RectTransform& b)
{
    const auto first = a.GetWorldCorners();
    const auto second = b.GetWorldCorners();
    // Corners: bottom left, top left, top right, bottom right.
    return first[0].x < second[2].x && second[0].x < first[2].x && first[0].y < second[2].y && second[0].y < first[2].y;
}

// The text of the object at `path` under `within`; null when there is none.
inline engine::ui::Text* TextAt(const engine::Transform& within, std::string_view path)
{
    engine::Transform* found = within.Find(path);
    return found ? found->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

// The box of the object at `path` under `within`; null when there is none.
inline engine::ui::RectTransform* BoxAt(const engine::Transform& within, std::string_view path)
{
    engine::Transform* found = within.Find(path);
    return found ? found->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Where a one-line text's letters run on the screen: its preferred width, placed in its box as its
// alignment places it. Returns the left and right x in world units.
inline std::pair<float, float> DrawnSpan(const engine::ui::Text& text)
{
    const auto corners = text.rectTransform().GetWorldCorners();
    const float width = text.rectTransform().rect().width;
    const float boxWidth = corners[2].x - corners[0].x;
    const float scale = width > 0 ? boxWidth / width : 1.f;
    const float drawn = text.preferredWidth() * scale;
    const float left = corners[0].x + (boxWidth - drawn) * engine::ui::HorizontalFraction(text.alignment());
    return { left, left + drawn };
}

// Why a letter of `text`, as it is laid out at its current string, is drawn past the left or right edge
// of `area` (the screen it is on); empty when every letter lies between them.
inline std::string LetterPastTheEdges(const engine::ui::Text& text, const engine::ui::RectTransform& area)
{
    const auto edges = area.GetWorldCorners();
    engine::ui::TextGenerator layout;
    if (!layout.Populate(text.text(), text.GetGenerationSettings(text.rectTransform().rect().size())))
        return "'" + text.text() + "' was not laid out";
    const auto& vertices = layout.vertices();
    for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
        const float left = text.transform().TransformPoint(vertices[quad].position).x;
        const float right = text.transform().TransformPoint(vertices[quad + 2].position).x;
        if (left == right)
            continue;
        if (left < edges[0].x || right > edges[2].x)
            return "a letter of '" + text.text() + "' is drawn from " + std::to_string(left) + " to " + std::to_string(right)
                + " on a screen from " + std::to_string(edges[0].x) + " to " + std::to_string(edges[2].x);
    }
    return {};
}

// Why a letter of `text` lies under one of `controls` that is not its own (a control above it in the
// hierarchy is the one it labels) and is drawn after it, over it, on its canvas; empty when every
// letter stands clear of them. Letters are the quads of its layout at its current string; edges that
// touch do not count. Texts and controls faded out by their groups are not seen.
inline std::string LetterUnderControl(const engine::ui::Text& text, const std::vector<const engine::ui::Selectable*>& controls)
{
    if (engine::ui::CanvasGroup::EffectiveAlpha(text.gameObject()) <= 0 || text.depth() < 0)
        return {};
    engine::ui::TextGenerator layout;
    layout.Populate(text.text(), text.GetGenerationSettings(text.rectTransform().rect().size()));
    const auto& vertices = layout.vertices();
    for (const engine::ui::Selectable* control : controls) {
        bool own = false;
        for (const engine::Transform* at = &text.transform(); at && !own; at = at->parent())
            own = at == &control->transform();
        const engine::ui::Graphic* face = control->targetGraphic();
        if (!face)
            face = control->GetComponent<engine::ui::Graphic>();
        if (own || !face || face->canvas() != text.canvas() || face->depth() < text.depth()
            || engine::ui::CanvasGroup::EffectiveAlpha(control->gameObject()) <= 0)
            continue;
        const auto box = control->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
            const glm::vec3 topLeft = vertices[quad].position, bottomRight = vertices[quad + 2].position;
            if (vertices[quad].color.a <= 0 || topLeft.x >= bottomRight.x || topLeft.y <= bottomRight.y)
                continue;
            const glm::vec3 low = text.transform().TransformPoint({ topLeft.x, bottomRight.y, 0 });
            const glm::vec3 high = text.transform().TransformPoint({ bottomRight.x, topLeft.y, 0 });
            // Corners: bottom left, top left, top right, bottom right.
            if (low.x < box[2].x && box[0].x < high.x && low.y < box[2].y && box[0].y < high.y)
                return "a letter of '" + text.text() + "' (" + text.gameObject().Name() + ") lies under " + control->gameObject().Name()
                    + " at (" + std::to_string(low.x) + ", " + std::to_string(low.y) + ")";
        }
    }
    return {};
}
