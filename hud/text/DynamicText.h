#pragma once

#include "hud/Forward.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/core/UIVertex.h"
#include "engine/ui/text/Text.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A UI text with inline icons, shaking passages and a step-by-step reveal. Each key of a text view
// template in the text becomes a rich-text quad placeholder with a small live object over it (a
// TextViewLink carrying a copy of the template); characters between "<shake>" (or "<shake=N>") and
// "</shake>" tremble; VisibleCharCount reveals the text step by step, a markup tag taking a step of
// its own. Indices are in characters (code points) of the output text, four vertices each.
class DynamicText : public engine::ui::Text {
public:
    struct ShakeRange {
        int start = 0; // first and last shaken character of the output text
        int end = 0;
        float amount = 0; // full width of the shake in the text's local units
    };

    static constexpr float DEFAULT_SHAKE_AMOUNT = 0.4f;
    static constexpr float DEFAULT_SHAKE_DELAY = 0.025f;

    // Stores the raw text and shows the whole of it.
    void SetText(std::string text) override;
    // The text the base lays out: each template key replaced by its quad tag, the shake tags removed.
    std::string OutputText() const { return GetOutputText({}); }
    // The same for `text`; an empty one stands for the raw text.
    std::string GetOutputText(std::string_view text) const;

    // The number of reveal steps.
    int Length() const { return static_cast<int>(_trueVisibleCharacters.size()) - 1; }
    int VisibleCharCount() const { return _visibleCharacterCount; }
    void SetVisibleCharCount(int count);
    // The output-text index of the last character shown; -1 when none is.
    int TrueVisibleCharCount() const;

    // Rebuilds the reveal-step table, the shake ranges and the links.
    void UpdateQuads();
    // The base's marking, then UpdateQuads.
    void SetVerticesDirty() override;
    // Flags every link under the text.
    void DestroyChildren();

    // Collapses the quad whose last vertex is `lastVertex` onto its first vertex's position.
    static void HideCharacter(std::vector<engine::ui::UIVertex>& vertices, int lastVertex);
    // Moves the quad whose last vertex is `lastVertex` by one random offset within ±amount/2.
    static void ShakeCharacter(std::vector<engine::ui::UIVertex>& vertices, int lastVertex, float amount);

    const std::vector<int>& TrueVisibleCharacters() const { return _trueVisibleCharacters; }
    const std::vector<ShakeRange>& ShakeRanges() const { return _shakeRanges; }
    const std::vector<engine::Ref<TextViewLink>>& Links() const { return _links; }
    float ShakeAmount() const { return _shakeAmount; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& mesh) override;
    void OnEnable() override;

private:
    struct Shake {
        int start = 0;
        int end = 0;
        std::optional<float> amount; // none: the text's own amount
    };
    struct Quad {
        int index = 0; // of the tag in the output text
        std::string key;
    };

    void RefreshTables();
    engine::Routine RebuildRoutine();
    std::string ReplaceKeys(std::string_view text) const;

    int _visibleCharacterCount = 1000;
    float _shakeAmount = DEFAULT_SHAKE_AMOUNT;
    std::vector<int> _trueVisibleCharacters;
    std::vector<engine::Ref<TextViewLink>> _links;
    std::vector<ShakeRange> _shakeRanges;
    std::map<int, glm::vec2> _cachedVertPositions;

    // What the raw text gives, whatever is revealed: kept until the text or the font size changes.
    bool _tablesValid = false;
    std::string _tablesText;
    int _tablesFontSize = 0;
    std::string _outputText;
    int _outputLength = 0;
    std::vector<int> _steps;
    std::vector<Shake> _shakes;
    std::vector<Quad> _quads;
};
