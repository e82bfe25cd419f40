#pragma once

#include "engine/ui/text/TextDirection.h"
#include "localisation/LocalizerProcessor.h"

#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/text/TextMesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace Brackle::Localisation {

// Shows its term on the object's UI text and 3D text mesh: the value in the current language with
// the local replacements, term references and global replacements, then the prefix and suffix and the
// case, in reading order and laid out in the language's direction. It owns the mirrored start of the
// texts it shows: in a right-to-left language a text authored flush left stands flush right, unless
// its mirroring is turned off.
//
// A replacement whose value is not a number is text from outside the table (the player's name): it
// goes in after the term references and global replacements, with '{' and '<' escaped, so it can
// never become a reference, an icon key or rich-text markup, and held between directional isolates,
// so it reads in its own direction as one piece (OutsideText::Isolated). The pair keeps the value
// as given; only the text shown holds the marks.
class LocalizerTextProcessor final : public LocalizerProcessor {
public:
    struct ReplacementPair {
        std::string search;
        std::string replacement;

        void Fields(engine::FieldVisitor& visitor);
    };

    LocalizerTextProcessor();

    Localizer::ProcessorType ProcessorType() const override { return Localizer::ProcessorType::Text; }

    // Each setter stores and executes.
    const std::string& Prefix() const { return _prefix; }
    void SetPrefix(std::string prefix);
    const std::string& Suffix() const { return _suffix; }
    void SetSuffix(std::string suffix);
    Localizer::TextCase Case() const { return _case; }
    void SetCase(Localizer::TextCase textCase);

    // The authored text and font size, put back before every execution.
    void SetStartValues(std::string text, int fontSize);
    const std::string& StartText() const { return _startText; }
    int StartFontSize() const { return _startFontSize; }

    // The text the processor shows now, in reading order.
    std::string GetText() const;
    // What a text gets from this processor with `key` for its key, and the direction it is laid out in:
    // the language's for a text term, left to right for a resource term.
    std::string LayoutText(std::string_view key) const;
    engine::ui::TextDirection LayoutDirection(std::string_view key) const;

    // Whether a text laid out right to left has its authored alignment mirrored (on unless authored
    // off, for a text whose place beside others is fixed); stores and executes.
    bool MirrorAlignment() const { return _mirrorAlignment; }
    void SetMirrorAlignment(bool mirror);
    // The alignment a text authored with `authored` gets when laid out in `direction`.
    engine::ui::TextAnchor StartAlignment(engine::ui::TextAnchor authored, engine::ui::TextDirection direction) const;
    engine::ui::TextMesh::Alignment StartAlignment(engine::ui::TextMesh::Alignment authored, engine::ui::TextDirection direction) const;

    // Sets the replacement of an existing equal search text, else appends a pair; executes.
    void AddReplacement(std::string search, std::string replacement);
    // Removes the last pair with an equal search text; does not execute.
    void RemoveReplacement(std::string_view search);
    // Empties the list; does not execute (the next key or replacement does).
    void RemoveAllReplacements();
    bool HasReplacement(std::string_view search) const;
    const std::vector<ReplacementPair>& Replacements() const { return _replacements; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    std::string_view Name() const override { return "LocalizerTextProcessor"; }

private:
    // GetText with `key` for its key.
    std::string ComposeText(std::string_view key) const;

    std::string _prefix;
    std::string _suffix;
    Localizer::TextCase _case = Localizer::TextCase::Original;
    std::string _startText;
    int _startFontSize = 0;
    engine::ui::TextAnchor _startAlignment = engine::ui::TextAnchor::UpperLeft;
    engine::ui::TextMesh::Alignment _startMeshAlignment = engine::ui::TextMesh::Alignment::Left;
    bool _mirrorAlignment = true;
    std::vector<ReplacementPair> _replacements;
};

} // namespace Brackle::Localisation
