/*
 * Edits a line of text held as UTF-8, with a caret counted in characters, and shows it through a
 * text component, a placeholder and a caret image. Typed characters and edit keys work on a
 * decoded copy and go back through Set, which applies the limit, refreshes the display and raises
 * onValueChanged. An unfinished input method composition is kept apart from the text and only
 * merged in for display. Editing runs from ActivateInputField to DeactivateInputField; between
 * them the caret object exists, and input outside that span is ignored.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextDirection.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Text* InputField::textComponent() const { return _textComponent.Get(); }
void InputField::SetTextComponent(Text* text)
{
    _textComponent = Ref<Text>(text);
    Refresh();
}
Graphic* InputField::placeholder() const { return _placeholder.Get(); }
void InputField::SetPlaceholder(Graphic* graphic)
{
    _placeholder = Ref<Graphic>(graphic);
    Refresh();
}

void InputField::SetCharacterLimit(int limit)
{
    _characterLimit = std::max(0, limit);
    // Setting the current text again trims it to the new limit: "hello" with limit 3 becomes "hel"
    // and listeners are told. A limit of 0 means none.
    Set(_text, true);
}

bool InputField::Accepts(char32_t character, std::size_t at, const std::u32string& text) const
{
    bool hasMinus = text.find(U'-') != std::u32string::npos;
    // Control characters are refused for every content type, line breaks and tabs among them.
    if (character < 0x20 || character == 0x7F)
        return false;
    switch (_contentType) {
    // A minus is taken only at the very start and only once: typed after "12" it is refused.
    case ContentType::IntegerNumber: return (character >= U'0' && character <= U'9') || (character == U'-' && at == 0 && !hasMinus);
    case ContentType::DecimalNumber:
        return (character >= U'0' && character <= U'9') || (character == U'-' && at == 0 && !hasMinus)
            || (character == U'.' && text.find(U'.') == std::u32string::npos);
    case ContentType::Standard:
    default: return true;
    }
}

void InputField::Set(std::string text, bool notify)
{
    // The limit counts characters while resize counts bytes, so the cut is converted to a byte
    // offset and never splits a character.
    if (_characterLimit > 0 && Utf8::Length(text) > static_cast<std::size_t>(_characterLimit))
        text.resize(Utf8::ByteOffsetOfCharacter(text, static_cast<std::size_t>(_characterLimit)));
    // Compared after trimming, so a longer text that is cut back to the current one raises
    // nothing.
    bool changed = text != _text;
    _text = std::move(text);
    // A shorter text may leave the caret past its end. It is pulled back before Refresh places it,
    // and listeners are called last, when text, caret and display agree.
    _caret = std::clamp(_caret, 0, static_cast<int>(Utf8::Length(_text)));
    Refresh();
    if (changed && notify)
        onValueChanged.Raise(_text);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::SetCaretPosition(int position)
{
    // Callers may pass a position one step outside the text, as the arrow keys do at either end.
    _caret = std::clamp(position, 0, static_cast<int>(Utf8::Length(_text)));
    _blinkStart = Time::RealTimeSinceStart();
    PlaceCaret();
}

std::string InputField::DisplayedText() const
{
    if (_composition.empty())
        return _text;
    // With text "ab", the caret at 1 and composition "x", this shows "axb" while the stored text
    // stays "ab".
    const std::size_t at = Utf8::ByteOffsetOfCharacter(_text, static_cast<std::size_t>(_caret));
    return _text.substr(0, at) + _composition + _text.substr(at);
}

void InputField::Refresh()
{
    if (Text* shown = _textComponent.Get()) {
        // A name such as "<b>" is text, not markup; an Arabic name reads from the right in any language.
        std::string displayed = DisplayedText();
        shown->SetSupportRichText(false);
        // The direction has to be read before the string is moved into the component.
        shown->SetDirection(OutsideTextDirection(displayed));
        shown->SetText(std::move(displayed));
    }
    if (Graphic* hint = _placeholder.Get())
        hint->SetEnabled(_text.empty() && _composition.empty());
    // Alignment comes before the caret, since in an empty field the caret's place follows from it.
    AlignWithPlaceholder();
    PlaceCaret();
}

void InputField::AlignWithPlaceholder()
{
    Text* shown = _textComponent.Get();
    const auto* hint = dynamic_cast<const Text*>(_placeholder.Get());
    if (!shown || !hint)
        return;
    // Anchors are numbered three to a row, so the quotient is the vertical part and the remainder
    // the horizontal one. Text at 3 with a placeholder at 8 gives 1 * 3 + 2 = 5: its own row, the
    // placeholder's column. A placeholder that isn't a Text changes nothing.
    const int row = static_cast<int>(ValidTextAnchor(shown->alignment())) / 3;
    const int column = static_cast<int>(ValidTextAnchor(hint->alignment())) % 3;
    shown->SetAlignment(static_cast<TextAnchor>(row * 3 + column));
}

void InputField::PlaceCaret()
{
    Image* caret = _caretImage.Get();
    Text* shown = _textComponent.Get();
    if (!caret || !shown)
        return;
    caret->SetEnabled(_focused && _caretVisible);
    if (!_focused)
        return;
    // The caret stands where the next letter goes: at the end of the character before it, on the side
    // that character reads towards (its left in a right-to-left word), or at the start of the first
    // one; in an empty field where the text's alignment begins a line.
    const Rect rect = shown->rectTransform().rect();
    TextGenerationSettings settings = shown->GetGenerationSettings(rect.size());
    TextGenerator measure;
    // Lays out the displayed string, composition included, with the component's own settings, so
    // the positions match what is on screen.
    measure.Populate(DisplayedText(), settings);
    const auto& characters = measure.characters();
    glm::vec2 at { rect.xMin() + rect.width * HorizontalFraction(ValidTextAnchor(shown->alignment())), 0 };
    float height = static_cast<float>(shown->fontSize());
    if (!characters.empty()) {
        // During a composition the caret stands inside it: caret 2 with composition cursor 1 looks
        // at position 3. The clamp keeps the index within the characters the layout produced.
        const int caret = std::clamp(_caret + (_composition.empty() ? 0 : _compositionCursor), 0, static_cast<int>(characters.size()));
        const int character = std::max(caret - 1, 0);
        const CharacterInfo& info = characters[static_cast<std::size_t>(character)];
        // After the character before the caret its end; before the first one its start.
        const bool atRight = measure.ReadsRightToLeft(character) == (caret == 0);
        at = info.cursorPos + glm::vec2(atRight ? info.charWidth : 0, 0);
    } else if (!measure.lines().empty()) {
        at.y = measure.lines().front().topY - height;
    }
    RectTransform& element = caret->rectTransform();
    element.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    // A fifth of the caret hangs below the text position: at font size 20 it is 24 high, with 4.8
    // below and 19.2 above.
    element.SetPivot({ 0, 0.2f });
    element.SetSizeDelta({ _caretWidth, height * 1.2f });
    // The text's local space is relative to its pivot; the caret lives under the text's object.
    element.SetAnchoredPosition(at);
}

void InputField::ActivateInputField()
{
    // A click and a selection may both arrive here; the second must not overwrite the original
    // text or move the caret.
    if (_focused || !IsInteractable())
        return;
    _focused = true;
    // Kept so that Cancel can bring it back.
    _originalText = _text;
    _caret = static_cast<int>(Utf8::Length(_text));
    _caretVisible = true;
    _blinkStart = Time::RealTimeSinceStart();
    AlignWithPlaceholder();
    Text* shown = _textComponent.Get();
    if (shown && !_caretImage) {
        GameObject& object = GameObject::Create("Caret", shown->transform());
        object.AddComponent<RectTransform>();
        auto& image = object.AddComponent<Image>();
        image.SetColor(shown->color());
        // The caret lies over the field and must not catch the clicks meant for it.
        image.SetRaycastTarget(false);
        _caretImage = Ref<Image>(image);
    }
    PlaceCaret();
}

void InputField::DeactivateInputField()
{
    if (!_focused)
        return;
    // Cleared first, so a call that comes back here from a listener returns at once and onEndEdit
    // is raised once per edit.
    _focused = false;
    _caretVisible = false;
    if (!_composition.empty()) {
        // An uncommitted composition is discarded, not added to the text, and Refresh takes it off
        // the display.
        _composition.clear();
        Refresh();
    }
    if (GameObject* caret = _caretImage ? &_caretImage->gameObject() : nullptr)
        Destroy(*caret);
    _caretImage = {};
    onEndEdit.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        ActivateInputField();
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnComposition(std::string_view utf8, int cursor)
{
    if (!_focused)
        return;
    _composition = std::string(utf8);
    // The cursor counts characters within the composition, not within the whole text.
    _compositionCursor = std::clamp(cursor, 0, static_cast<int>(Utf8::Length(_composition)));
    _blinkStart = Time::RealTimeSinceStart();
    _caretVisible = true;
    Refresh();
}

void InputField::OnTextInput(std::string_view utf8)
{
    if (!_focused)
        return;
    // The input method commits its composition as typed text.
    _composition.clear();
    std::u32string text = Utf8::Decode(_text);
    bool changed = false;
    for (char32_t character : Utf8::Decode(utf8)) {
        // Once the limit is reached the rest of the input is dropped, whereas a refused character
        // is only skipped: "1a2" in an integer field leaves "12".
        if (_characterLimit > 0 && text.size() >= static_cast<std::size_t>(_characterLimit))
            break;
        if (!Accepts(character, static_cast<std::size_t>(_caret), text))
            continue;
        text.insert(text.begin() + _caret, character);
        ++_caret;
        changed = true;
    }
    if (changed) {
        _blinkStart = Time::RealTimeSinceStart();
        _caretVisible = true;
        Set(Utf8::Encode(text), true);
    } else {
        // Even when no character was taken, the cleared composition still has to vanish from the
        // display.
        Refresh();
    }
}

void InputField::OnEditKey(EditKey key)
{
    if (!_focused)
        return;
    std::u32string text = Utf8::Decode(_text);
    int length = static_cast<int>(text.size());
    switch (key) {
    case EditKey::Backspace:
        if (_caret > 0) {
            text.erase(text.begin() + (_caret - 1));
            // Moved before Set, which places the caret: "abc" with the caret at 2 becomes "ac"
            // with the caret at 1.
            --_caret;
            Set(Utf8::Encode(text), true);
        }
        break;
    case EditKey::Delete:
        if (_caret < length) {
            text.erase(text.begin() + _caret);
            Set(Utf8::Encode(text), true);
        }
        break;
    case EditKey::Left: SetCaretPosition(_caret - 1); break;
    case EditKey::Right: SetCaretPosition(_caret + 1); break;
    case EditKey::Home: SetCaretPosition(0); break;
    case EditKey::End: SetCaretPosition(length); break;
    // Restores the text from before the edit, telling listeners if it differs, and then ends the
    // edit as Submit does, so onEndEdit receives the restored text.
    case EditKey::Cancel: Set(_originalText, true); [[fallthrough]];
    case EditKey::Submit:
        if (EventSystem* system = EventSystem::Find(); system && system->currentSelectedGameObject() == &gameObject())
            system->SetSelectedGameObject(nullptr);
        // If deselecting has already ended the edit through OnDeselect, this returns without
        // raising onEndEdit again.
        DeactivateInputField();
        break;
    }
    _blinkStart = Time::RealTimeSinceStart();
    // Shows the caret solid after a key press, but leaves it hidden when the key ended the edit.
    _caretVisible = _focused;
    PlaceCaret();
}

// Brings the stored text to the components, since Fields fills the members without refreshing
// them.
void InputField::Start() { Refresh(); }

void InputField::Update()
{
    if (!_focused)
        return;
    double elapsed = Time::RealTimeSinceStart() - _blinkStart;
    // Visible for the first half of each cycle: at rate 2, an elapsed time of 0.3 gives 0.6 and
    // hides it. A rate of 0 or less keeps it steadily visible.
    bool visible = _caretBlinkRate <= 0 || std::fmod(elapsed * _caretBlinkRate, 1.0) < 0.5;
    if (visible != _caretVisible) {
        _caretVisible = visible;
        if (Image* caret = _caretImage.Get())
            caret->SetEnabled(visible);
    }
}

void InputField::OnDisable()
{
    // A field disabled in mid-edit still removes its caret and raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Fields(FieldVisitor& visitor)
{
    Selectable::Fields(visitor);
    visitor.Field("_text", _text);
    visitor.Field("_characterLimit", _characterLimit);
    visitor.Field("_contentType", _contentType);
    visitor.Field("_textComponent", _textComponent);
    visitor.Field("_placeholder", _placeholder);
    visitor.Field("_caretBlinkRate", _caretBlinkRate);
    visitor.Field("_caretWidth", _caretWidth);
    // Reading bypasses SetCharacterLimit, so a negative limit is turned into 0, no limit, here
    // too.
    if (visitor.IsReading())
        _characterLimit = std::max(0, _characterLimit);
}

} // namespace engine::ui
