#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/widgets/Selectable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ui {

// A one-line text entry. Pressing it selects it and starts editing: typed text is inserted at the
// caret (a blinking bar), within the character limit (0: none) and the content type; editing keys
// move the caret and delete. Every change raises onValueChanged; the end of editing (submit, a press
// elsewhere, deselection) raises onEndEdit with the text. Cancel ends editing and restores the text
// it started with. The text component shows the text as written (never as markup), laid out in the
// direction of its first letter, with the input method's composition in progress at the caret; the
// placeholder shows while both are empty, and where it is a text the typed text takes its horizontal
// alignment, so that the name begins where the hint did.
class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
public:
    enum class ContentType : std::int32_t { Standard = 0, IntegerNumber = 2, DecimalNumber = 3 };

    InputField() = default;

    const std::string& text() const { return _text; }
    // Sets the text (cut to the limit), raising onValueChanged when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }

    Text* textComponent() const;
    void SetTextComponent(Text* text);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* graphic);

    bool isFocused() const { return _focused; }
    // The input method's text in progress, shown at the caret but not part of text().
    const std::string& composition() const { return _composition; }
    // What the text component shows: the text with the composition at the caret.
    std::string DisplayedText() const;
    // In characters from the start of the text.
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    bool caretVisible() const { return _caretVisible; }
    // Blinks per second.
    float caretBlinkRate() const { return _caretBlinkRate; }

    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;
    void OnComposition(std::string_view utf8, int cursor) override;
    void Fields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    bool Accepts(char32_t character, std::size_t at, const std::u32string& text) const;
    void Refresh();
    void AlignWithPlaceholder();
    void PlaceCaret();

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    float _caretBlinkRate = 0.85f;
    float _caretWidth = 1;

    bool _focused = false;
    int _caret = 0;
    bool _caretVisible = false;
    double _blinkStart = 0;
    std::string _originalText;
    std::string _composition;
    int _compositionCursor = 0;
    Ref<Image> _caretImage;
};

} // namespace engine::ui
