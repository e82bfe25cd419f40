/*
 * Composes the shown string of a term and puts it on UI texts and text meshes, along with font
 * size, direction and alignment. The init methods record what each component was authored with,
 * and the processor methods start from those records on every run, so the init methods have to
 * come first. ComposeText is the one place where the string is built; GetText, LayoutText and both
 * processor methods go through it. The setters and AddReplacement store their value and then ask
 * for a new run, while the removing methods only change the list.
 */
#include "localisation/LocalizerTextProcessor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextMesh.h"
#include "localisation/InvariantText.h"
#include "localisation/LocalizerAlignmentProcessor.h"
#include "localisation/LocalizerEnumNames.h"
#include "localisation/OutsideText.h"
#include "localisation/StringExtensions.h"

#include <algorithm>

namespace Brackle::Localisation {

namespace {

// A value that is not a number comes from outside the table (all callers fill "{X}" with a number
// or a name).
bool IsOutsideText(const LocalizerTextProcessor::ReplacementPair& pair) { return !OutsideText::IsNumber(pair.replacement); }

} // namespace

void LocalizerTextProcessor::ReplacementPair::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("search", search);
    visitor.Field("replacement", replacement);
}

LocalizerTextProcessor::LocalizerTextProcessor()
{
    // A Localizer shows its text unless authored otherwise.
    SetEnabled(true);
    // The start text and font size are shared with the text mesh method below. The alignment has a
    // field of its own for each component kind because the two types differ.
    AddInitMethod<engine::ui::Text>([this](Localizer&, engine::ui::Text& text) {
        SetStartValues(text.text(), text.fontSize());
        _startAlignment = text.alignment();
    });
    AddInitMethod<engine::ui::TextMesh>([this](Localizer&, engine::ui::TextMesh& text) {
        SetStartValues(text.text(), text.fontSize());
        _startMeshAlignment = text.alignment();
    });
    // Without a term the text is not localised: an authored one keeps what it shows, and code that
    // takes the term away clears it.
    AddProcessorMethod<engine::ui::Text>([this](Localizer&, engine::ui::Text& text) {
        // The test for a key set by code separates the two cases: an authored empty key leaves the
        // component untouched, a cleared one blanks the text but not its size or alignment.
        if (Key().empty()) {
            if (IsKeySetByCode())
                text.SetText({});
            return;
        }
        text.SetText(_startText);
        text.SetFontSize(_startFontSize);
        const engine::ui::TextDirection direction = LayoutDirection(Key());
        text.SetDirection(direction);
        text.SetText(LayoutText(Key()));
        // Worked out from the recorded alignment, not from the current one. Otherwise a second run
        // in a right-to-left language would flip a left-aligned text, already moved to the right,
        // back to the left.
        text.SetAlignment(StartAlignment(_startAlignment, direction));
    });
    // Takes the same steps in the same order as the UI text method above; a change to one usually
    // belongs in the other as well.
    AddProcessorMethod<engine::ui::TextMesh>([this](Localizer&, engine::ui::TextMesh& text) {
        if (Key().empty()) {
            if (IsKeySetByCode())
                text.SetText({});
            return;
        }
        text.SetText(_startText);
        text.SetFontSize(_startFontSize);
        const engine::ui::TextDirection direction = LayoutDirection(Key());
        text.SetDirection(direction);
        text.SetText(LayoutText(Key()));
        text.SetAlignment(StartAlignment(_startMeshAlignment, direction));
    });
}

void LocalizerTextProcessor::SetPrefix(std::string prefix)
{
    _prefix = std::move(prefix);
    ExecuteIfStarted();
}

void LocalizerTextProcessor::SetSuffix(std::string suffix)
{
    _suffix = std::move(suffix);
    ExecuteIfStarted();
}

void LocalizerTextProcessor::SetCase(Localizer::TextCase textCase)
{
    _case = textCase;
    ExecuteIfStarted();
}

void LocalizerTextProcessor::SetStartValues(std::string text, int fontSize)
{
    // Replaces the record only; the component shows it no sooner than the next run.
    _startText = std::move(text);
    _startFontSize = fontSize;
}

void LocalizerTextProcessor::SetMirrorAlignment(bool mirror)
{
    _mirrorAlignment = mirror;
    ExecuteIfStarted();
}

engine::ui::TextAnchor LocalizerTextProcessor::StartAlignment(engine::ui::TextAnchor authored, engine::ui::TextDirection direction) const
{
    // Both conditions are needed: left-to-right text and text with mirroring turned off keep the
    // authored anchor.
    return direction == engine::ui::TextDirection::RightToLeft && _mirrorAlignment
        ? LocalizerAlignmentProcessor::GetFlippedAlignment(authored)
        : authored;
}

engine::ui::TextMesh::Alignment LocalizerTextProcessor::StartAlignment(
    engine::ui::TextMesh::Alignment authored, engine::ui::TextDirection direction) const
{
    using Alignment = engine::ui::TextMesh::Alignment;
    if (direction != engine::ui::TextDirection::RightToLeft || !_mirrorAlignment)
        return authored;
    // Only Left and Right trade places; any other alignment has no mirrored side here and is
    // returned as authored.
    return authored == Alignment::Left ? Alignment::Right : authored == Alignment::Right ? Alignment::Left : authored;
}

std::string LocalizerTextProcessor::GetText() const { return ComposeText(Key()); }

std::string LocalizerTextProcessor::LayoutText(std::string_view key) const { return ComposeText(key); }

engine::ui::TextDirection LocalizerTextProcessor::LayoutDirection(std::string_view key) const
{
    // A resource term (an icon's key) is not a sentence of the language.
    return Localizer::GetTermType(key) == Localizer::FieldType::Text ? Localizer::GetTextDirection()
                                                                     : engine::ui::TextDirection::LeftToRight;
}

std::string LocalizerTextProcessor::ComposeText(std::string_view key) const
{
    std::string text = Localizer::GetTerm(key);
    // Numbers go in before references are resolved, so they can be part of one: with "{X}" set to
    // 3, "{item/{X}}" is already "{item/3}" when GetReplacementText sees it. Pairs apply in list
    // order, each to the result of the one before.
    for (const auto& pair : _replacements) {
        if (!IsOutsideText(pair))
            InvariantText::ReplaceAll(text, pair.search, pair.replacement);
    }
    text = Localizer::GetReplacementText(text);
    // Outside text goes in last, so nothing of it is read as a reference or a replacement, and
    // isolated, so that it reads in its own direction inside the language's.
    for (const auto& pair : _replacements) {
        if (IsOutsideText(pair))
            InvariantText::ReplaceAll(text, pair.search, OutsideText::Isolated(pair.replacement));
    }
    // Added after every replacement, so a brace or search text in the prefix or suffix is shown as
    // it stands. The case below still applies to both: prefix "lv " and text "five" in upper case
    // give "LV FIVE".
    text = _prefix + text + _suffix;

    switch (_case) {
    case Localizer::TextCase::Original: break;
    case Localizer::TextCase::UpperCase: text = InvariantText::ToUpper(text); break;
    case Localizer::TextCase::LowerCase: text = InvariantText::ToLower(text); break;
    case Localizer::TextCase::UpperCaseFirst: text = StringExtensions::ToUpperFirst(text); break;
    case Localizer::TextCase::TitleCase: text = StringExtensions::ToTitleCase(text); break;
    // Reached by a value with no case above; the text is kept as composed.
    default: engine::Log::Error("[Localizer] TextCase." + LocalizerEnumNames::NameOf(_case) + " has not been configured."); break;
    }
    return text;
}

void LocalizerTextProcessor::AddReplacement(std::string search, std::string replacement)
{
    // An equal search text is updated in place and keeps its position in the order of application,
    // so this method never adds a duplicate. The search runs before the strings are moved, since
    // it reads one of them.
    auto existing
        = std::find_if(_replacements.begin(), _replacements.end(), [&](const ReplacementPair& pair) { return pair.search == search; });
    if (existing != _replacements.end())
        existing->replacement = std::move(replacement);
    else
        _replacements.push_back({ std::move(search), std::move(replacement) });
    ExecuteIfStarted();
}

void LocalizerTextProcessor::RemoveReplacement(std::string_view search)
{
    auto last
        = std::find_if(_replacements.rbegin(), _replacements.rend(), [&](const ReplacementPair& pair) { return pair.search == search; });
    // A reverse iterator's base is one element past the one it refers to, so it is advanced once
    // first. In [A, B, A] a search for A stops at index 2, whose base is the end; the base of the
    // next one is index 2 itself.
    if (last != _replacements.rend())
        _replacements.erase(std::next(last).base());
}

void LocalizerTextProcessor::RemoveAllReplacements() { _replacements.clear(); }

bool LocalizerTextProcessor::HasReplacement(std::string_view search) const
{
    return std::any_of(_replacements.begin(), _replacements.end(), [&](const ReplacementPair& pair) { return pair.search == search; });
}

void LocalizerTextProcessor::Fields(engine::FieldVisitor& visitor)
{
    // The base class fields are visited first. The start values are left out because the init
    // methods read them from the components.
    LocalizerProcessor::Fields(visitor);
    visitor.Field("_prefix", _prefix);
    visitor.Field("_suffix", _suffix);
    visitor.Field("_case", _case);
    visitor.Field("_replacements", _replacements);
    visitor.Field("_mirrorAlignment", _mirrorAlignment);
}

} // namespace Brackle::Localisation
