/*
 * Holds an icon's place in a text: Setup records key and size, and a later Update makes the copy
 * and keeps a reference to it. Removal also waits for Update, through a flag.
 */
#include "hud/text/TextViewLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "hud/text/TextView.h"

void TextViewLink::Setup(std::string key, int vertIndex, int fontSize)
{
    _key = std::move(key);
    _vertIndex = vertIndex;
    rectTransform().SetSizeDelta(glm::vec2(static_cast<float>(fontSize)));
}

glm::vec2 TextViewLink::Position()
{
    const glm::vec3 position = transform().localPosition();
    return { position.x, position.y };
}

void TextViewLink::SetPosition(glm::vec2 position)
{
    rectTransform();
    // The old z is passed back in, so a move in the plane keeps the depth.
    transform().SetLocalPosition(glm::vec3(position, transform().localPosition().z));
}

void TextViewLink::Update()
{
    AbstractRectTransform::Update();
    // Tested before the lookup, so a link flagged early makes no copy.
    if (_destroy) {
        engine::Destroy(gameObject());
        return;
    }
    if (_key.empty() || _textView)
        return;
    // A key without a template shows no icon.
    if (TextView* prototype = TextView::FindView(_key)) {
        TextView* copy = &engine::Instantiate(*prototype, &gameObject().transform(), false);
        copy->Setup(*this);
        _textView = engine::Ref(copy);
    }
}
