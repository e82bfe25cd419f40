#pragma once

#include "engine/core/Event.h"
#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"
#include "engine/ui/text/TextDirection.h"
#include "engine/ui/widgets/Selectable.h"

#include <string>
#include <vector>

namespace engine::ui {

// A list of options, one chosen. The caption shows the chosen option. Setting the value (by code or by
// picking in the list) raises onValueChanged when it changes; SetValueWithoutNotify does not.
// A click opens the list: a copy of the template (kept inactive) under the root canvas, with one copy
// of the template's first Toggle per option, labelled by the item text found in it; a click on an item
// picks it and closes the list, a click beside the list closes it.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    // An option's text is in reading order; the caption and its item in the list lay it out in its
    // direction.
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
        TextDirection direction = TextDirection::LeftToRight;
    };

    Dropdown() = default;

    const std::vector<OptionData>& options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return _value; }
    // Clamped to the options; no options leave it as it is.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    Text* captionText() const;
    void SetCaptionText(Text* text);
    Image* captionImage() const;
    void SetCaptionImage(Image* image);
    RectTransform* templateRect() const;
    void SetTemplate(RectTransform* rect);
    Text* itemText() const;
    void SetItemText(Text* text);

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // The open list's object, or null.
    GameObject* list() const;

    Event<int> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void Fields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);

    std::vector<OptionData> _options;
    int _value = 0;
    Ref<Text> _captionText;
    Ref<Image> _captionImage;
    Ref<RectTransform> _template;
    Ref<Text> _itemText;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

} // namespace engine::ui
