#pragma once

// Whether a phone app's texts stay inside their own boxes and on the faces of the buttons under them,
// and their boxes clear of the controls beside them.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/widgets/Image.h"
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

// A control beside texts, as the letter check sees it: the object whose texts are its own (the labels
// under it) and the face it draws. A control that cannot be used now may stand as a greyed plate with
// no control behind it, the plate its own object and face.
struct ControlFace {
    const engine::Transform* control = nullptr;
    const engine::ui::Graphic* face = nullptr;
};

// The room, in units of its canvas, that a letter keeps from a control beside it: a letter that only
// just clears a button's edge reads as run into it. The phone's display, 720 units wide, is drawn some
// 220 pixels wide in a 960 x 540 window, so this is about 4 of its pixels there.
inline constexpr float LETTER_ROOM = 14;

// Whether `object` is `ancestor` or lies under it.
inline bool Within(const engine::Transform& object, const engine::Transform& ancestor)
{
    for (const engine::Transform* at = &object; at; at = at->parent())
        if (at == &ancestor)
            return true;
    return false;
}

// Whether a plain opaque fill drawn after `graphic` on its canvas, and not part of it, covers all of its
// box, so that none of it shows (an app's page laid over the app's own controls).
inline bool HiddenUnderFill(const engine::ui::Graphic& graphic)
{
    const engine::ui::Canvas* canvas = graphic.canvas();
    if (!canvas)
        return false;
    const auto box = graphic.rectTransform().GetWorldCorners();
    for (const engine::ui::Image* fill : canvas->gameObject().GetComponentsInChildren<engine::ui::Image>()) {
        if (!fill->isActiveAndEnabled() || fill->sprite() || fill->canvas() != canvas || fill->depth() <= graphic.depth()
            || fill->color().a < 1 || engine::ui::CanvasGroup::EffectiveAlpha(fill->gameObject()) < 1
            || Within(fill->transform(), graphic.transform()))
            continue;
        // Corners: bottom left, top left, top right, bottom right.
        const auto cover = fill->rectTransform().GetWorldCorners();
        if (cover[0].x <= box[0].x && box[2].x <= cover[2].x && cover[0].y <= box[0].y && box[2].y <= cover[2].y)
            return true;
    }
    return false;
}

// Why a letter of `text` lies on a control that is not its own (a control above it in the hierarchy
// is the one it labels), or within LETTER_ROOM of its edge, on its canvas; empty when every letter
// stands clear of them. A letter wholly on the face of a control drawn before it is written on that
// face and is let be. Letters are the quads of its layout at its current string. Texts and controls
// faded out by their groups, faces with no colour and what lies hidden under a fill are not seen.
inline std::string LetterUnderControl(const engine::ui::Text& text, const std::vector<ControlFace>& controls)
{
    if (engine::ui::CanvasGroup::EffectiveAlpha(text.gameObject()) <= 0 || text.depth() < 0 || !text.canvas() || HiddenUnderFill(text))
        return {};
    // Letters and boxes are compared in world units, which the root canvas's scale makes of its own.
    const float room = LETTER_ROOM * text.canvas()->rootCanvas().transform().lossyScale().x;
    engine::ui::TextGenerator layout;
    layout.Populate(text.text(), text.GetGenerationSettings(text.rectTransform().rect().size()));
    const auto& vertices = layout.vertices();
    for (const auto& [control, face] : controls) {
        const auto* box = control->gameObject().GetComponent<engine::ui::RectTransform>();
        if (Within(text.transform(), *control) || !face || !box || face->canvas() != text.canvas() || face->color().a <= 0
            || engine::ui::CanvasGroup::EffectiveAlpha(control->gameObject()) <= 0 || HiddenUnderFill(*face))
            continue;
        const bool beneath = face->depth() < text.depth();
        const auto corners = box->GetWorldCorners();
        for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4) {
            const glm::vec3 topLeft = vertices[quad].position, bottomRight = vertices[quad + 2].position;
            if (vertices[quad].color.a <= 0 || topLeft.x >= bottomRight.x || topLeft.y <= bottomRight.y)
                continue;
            const glm::vec3 low = text.transform().TransformPoint({ topLeft.x, bottomRight.y, 0 });
            const glm::vec3 high = text.transform().TransformPoint({ bottomRight.x, topLeft.y, 0 });
            // Corners: bottom left, top left, top right, bottom right.
            const bool near = low.x < corners[2].x + room && corners[0].x - room < high.x && low.y < corners[2].y + room
                && corners[0].y - room < high.y;
            const bool on = corners[0].x <= low.x && high.x <= corners[2].x && corners[0].y <= low.y && high.y <= corners[2].y;
            if (!near || (beneath && on))
                continue;
            const bool under = low.x < corners[2].x && corners[0].x < high.x && low.y < corners[2].y && corners[0].y < high.y;
            return "a letter of '" + text.text() + "' (" + text.gameObject().Name() + ")"
                + (under ? " lies on " : " comes within " + std::to_string(static_cast<int>(LETTER_ROOM)) + " of ")
                + control->gameObject().Name() + " at (" + std::to_string(low.x) + ", " + std::to_string(low.y) + ")";
        }
    }
    return {};
}
