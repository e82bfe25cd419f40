#pragma once

// Whether a phone app's texts stay inside their own boxes and on the faces of the buttons under them,
// and their boxes clear of the controls beside them.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"
#include "localisation/Localizer.h"
#include "tests/phone/PictureFace.h"

#include <string>
#include <utility>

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
