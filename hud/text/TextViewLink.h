#pragma once

#include "engine/core/Ref.h"
#include "foundation/ui/AbstractRectTransform.h"

#include <glm/vec2.hpp>

#include <string>

class TextView;

// Carries one inline icon inside a DynamicText: an object named "partner" over the icon's
// placeholder, which makes its copy of the key's template on its first frame and removes itself
// once flagged.
class TextViewLink : public AbstractRectTransform {
public:
    static constexpr const char* OBJECT_NAME = "partner";

    // The link's size becomes fontSize by fontSize.
    void Setup(std::string key, int vertIndex, int fontSize);
    const std::string& Key() const { return _key; }
    int VertIndex() const { return _vertIndex; }
    glm::vec2 Position();
    void SetPosition(glm::vec2 position);
    // Flags the link: it removes its object on its next frame.
    void Destroy() { _destroy = true; }
    bool IsDestroyed() const { return _destroy; }
    TextView* View() const { return _textView.Get(); }

protected:
    void Update() override;

private:
    bool _destroy = false;
    std::string _key;
    int _vertIndex = 0;
    engine::Ref<TextView> _textView;
};
