/*
 * Turns raw text with icon keys and shake tags into a mesh with icons laid over placeholders and
 * randomly offset letters. RefreshTables derives the output text, reveal steps, shakes and quads;
 * UpdateQuads matches child links to the revealed quads; OnPopulateMesh places the links, hides
 * and shakes characters, then calls UpdateQuads again. Positions count code points of the output
 * text, and character i owns vertices 4 * i to 4 * i + 3. A routine started in OnEnable keeps
 * marking the vertices dirty, which makes the shaking move.
 */
#include "hud/text/DynamicText.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/VertexHelper.h"
#include "foundation/time/TimeManager.h"
#include "hud/text/TextView.h"
#include "hud/text/TextViewLink.h"

#include <algorithm>
#include <charconv>
#include <optional>

// The four patterns of the text are matched by hand, with the semantics of their regular
// expressions: the reveal table asks for the markup at every position of the text, which a regular
// expression engine would make quadratic.
namespace {

using Text32 = std::u32string;
using View32 = std::u32string_view;

// The position must not exceed the text's size, or substr throws. At exactly the size the view is
// empty and matches no literal used here.
bool At(View32 text, std::size_t position, View32 literal) { return text.substr(position).starts_with(literal); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// "prefix.*?>" at `position` (the dot stops at line breaks): the length of the match, 0 for none.
std::size_t LazyTag(View32 text, std::size_t position, View32 prefix)
{
    if (!At(text, position, prefix))
        return 0;
    // The scan starts right after the prefix, so an empty value matches too. "<size=20>" gives 9.
    for (std::size_t at = position + prefix.size(); at < text.size(); ++at) {
        if (text[at] == U'>')
            return at + 1 - position;
        if (text[at] == U'\n')
            return 0;
    }
    return 0;
}

// "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>|<quad.*?>"
// at `position`: the length of the first alternative that matches there, 0 for none.
std::size_t SkipDefaultAt(View32 text, std::size_t position)
{
    if (position >= text.size() || text[position] != U'<')
        return 0;
    for (View32 literal : { View32(U"<b>"), View32(U"</b>"), View32(U"<i>"), View32(U"</i>") }) {
        if (At(text, position, literal))
            return literal.size();
    }
    if (std::size_t length = LazyTag(text, position, U"<size="))
        return length;
    if (At(text, position, U"</size>"))
        return 7;
    if (std::size_t length = LazyTag(text, position, U"<color="))
        return length;
    if (At(text, position, U"</color>"))
        return 8;
    if (std::size_t length = LazyTag(text, position, U"<material="))
        return length;
    if (At(text, position, U"</material>"))
        return 11;
    return LazyTag(text, position, U"<quad");
}

// "<shake>|<shake=.*?>|</shake>" at `position`.
std::size_t ShakeTagAt(View32 text, std::size_t position)
{
    if (At(text, position, U"<shake>"))
        return 7;
    if (std::size_t length = LazyTag(text, position, U"<shake="))
        return length;
    if (At(text, position, U"</shake>"))
        return 8;
    return 0;
}

// Drops opening and closing tags singly, without pairing them. A lone "</shake>" or a
// "<shake=abc>" therefore vanishes from the output, although ShakeAt makes no shake of it.
Text32 RemoveShakeTags(View32 text)
{
    Text32 result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == U'<') {
            if (std::size_t length = ShakeTagAt(text, at)) {
                at += length;
                continue;
            }
        }
        result.push_back(text[at++]);
    }
    return result;
}

// One shaken span, in positions of the text searched. The value excludes both tags, and end lies
// just past the closing one. The amount is empty for a plain "<shake>", which takes _shakeAmount
// later.
struct ShakeMatch {
    std::size_t valueStart = 0;
    std::size_t valueLength = 0;
    std::size_t end = 0;
    std::optional<Text32> amount;
};

// "(<shake>|<shake=(?'amount'[\d]+)>)(?'value'.*?)</shake>" at `position` (the dot stops at line breaks).
std::optional<ShakeMatch> ShakeAt(View32 text, std::size_t position)
{
    ShakeMatch match;
    if (At(text, position, U"<shake>")) {
        match.valueStart = position + 7;
    } else if (At(text, position, U"<shake=")) {
        std::size_t at = position + 7;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        // Needs at least one digit and then the bracket: "<shake=12>" passes, while "<shake=>" and
        // "<shake=1.5>" do not.
        if (at == position + 7 || at >= text.size() || text[at] != U'>')
            return std::nullopt;
        match.amount = Text32(text.substr(position + 7, at - position - 7));
        match.valueStart = at + 1;
    } else {
        return std::nullopt;
    }
    for (std::size_t at = match.valueStart; at < text.size(); ++at) {
        // The first closing tag ends the value, so shakes do not nest: an inner "<shake>" is part
        // of the value.
        if (At(text, at, U"</shake>")) {
            match.valueLength = at - match.valueStart;
            match.end = at + 8;
            return match;
        }
        if (text[at] == U'\n')
            return std::nullopt;
    }
    return std::nullopt;
}

// "\d*\.?\d+%?" from `at`; the position after it, or none.
std::optional<std::size_t> NumberAt(View32 text, std::size_t at)
{
    std::size_t digits = at;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    std::size_t end = digits;
    if (digits < text.size() && text[digits] == U'.') {
        std::size_t fraction = digits + 1;
        while (fraction < text.size() && IsDigit(text[fraction]))
            ++fraction;
        // A point counts only with a digit after it: "1.5" is taken whole, ".5" is accepted, and
        // "1." ends before the point.
        if (fraction > digits + 1)
            end = fraction;
    }
    if (end == at)
        return std::nullopt;
    if (end < text.size() && text[end] == U'%')
        ++end;
    return end;
}

// A placeholder tag: index is its opening bracket, end lies just past its closing one, and key is
// the name between them.
struct QuadMatch {
    std::size_t index = 0;
    std::size_t end = 0;
    Text32 key;
};

// "<quad name=(.+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />" at `position`, the dot taking line
// breaks too.
std::optional<QuadMatch> QuadAt(View32 text, std::size_t position)
{
    constexpr View32 open = U"<quad name=";
    if (!At(text, position, open))
        return std::nullopt;
    const std::size_t nameStart = position + open.size();
    // Starting one past nameStart demands a name of at least one character. A " size=" without the
    // full tail behind it just becomes part of a longer name.
    for (std::size_t nameEnd = nameStart + 1; nameEnd < text.size(); ++nameEnd) {
        if (!At(text, nameEnd, U" size="))
            continue;
        auto size = NumberAt(text, nameEnd + 6);
        if (!size || !At(text, *size, U" width="))
            continue;
        auto width = NumberAt(text, *size + 7);
        if (!width || !At(text, *width, U" />"))
            continue;
        return QuadMatch { position, *width + 3, Text32(text.substr(nameStart, nameEnd - nameStart)) };
    }
    return std::nullopt;
}

} // namespace

std::string DynamicText::ReplaceKeys(std::string_view text) const
{
    std::string result(text);
    const std::string tagSize = std::to_string(fontSize());
    for (const auto& [key, view] : TextView::Views()) {
        // An empty key would be found at every position, and the loop below would insert tags
        // without end.
        if (key.empty())
            continue;
        const std::string tag = "<quad name=" + key + " size=" + tagSize + " width=1 />";
        // The search resumes behind the inserted tag, because the tag contains the key and would
        // otherwise be replaced again and again.
        for (std::size_t at = result.find(key); at != std::string::npos; at = result.find(key, at + tag.size()))
            result.replace(at, key.size(), tag);
    }
    return result;
}

std::string DynamicText::GetOutputText(std::string_view text) const
{
    // An empty argument stands for the component's own text. Keys are replaced before shake tags
    // go, the same order in which RefreshTables counts shake positions.
    const std::string replaced = ReplaceKeys(text.empty() ? std::string_view(this->text()) : text);
    return engine::Utf8::Encode(RemoveShakeTags(engine::Utf8::Decode(replaced)));
}

void DynamicText::SetText(std::string value)
{
    // The base takes the text first, so the steps after it work on the new one. The visible count
    // is then reset, so a caller that reveals text gradually must set its count after this call.
    Text::SetText(std::move(value));
    _visibleCharacterCount = Length();
    UpdateQuads();
}

void DynamicText::SetVisibleCharCount(int count)
{
    _visibleCharacterCount = count;
    UpdateQuads();
}

// Turns a count of reveal steps into the position of the last character shown; -1 shows none. A
// count outside the table, negative ones included, gives the last entry and so reveals the whole
// text.
int DynamicText::TrueVisibleCharCount() const
{
    if (_trueVisibleCharacters.empty())
        return -1;
    if (_visibleCharacterCount >= 0 && _visibleCharacterCount < static_cast<int>(_trueVisibleCharacters.size()))
        return _trueVisibleCharacters[static_cast<std::size_t>(_visibleCharacterCount)];
    return _trueVisibleCharacters.back();
}

void DynamicText::SetVerticesDirty()
{
    Text::SetVerticesDirty();
    UpdateQuads();
}

void DynamicText::DestroyChildren()
{
    engine::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        if (TextViewLink* link = own.GetChild(i).gameObject().GetComponent<TextViewLink>())
            link->Destroy();
    }
}

void DynamicText::RefreshTables()
{
    // The font size is compared because ReplaceKeys writes it into the quad tags. _shakeAmount is
    // left out, since UpdateQuads applies it afterwards.
    if (_tablesValid && _tablesText == text() && _tablesFontSize == fontSize())
        return;
    _tablesValid = true;
    _tablesText = text();
    _tablesFontSize = fontSize();
    _outputText = GetOutputText({});

    const Text32 output = engine::Utf8::Decode(_outputText);
    const View32 out(output);
    const std::size_t length = out.size();
    _outputLength = static_cast<int>(length);

    _steps.clear();
    // Entry n is the position reached after n steps. A character's step lands on it, and a tag's
    // step lands just past the tag, so markup is crossed whole: "a<b>b" gives -1, 0, 4, 4.
    _steps.push_back(-1);
    for (std::size_t step = 0, position = 0; step < length && position < length; ++step) {
        const std::size_t skip = SkipDefaultAt(out, position);
        position += skip;
        _steps.push_back(static_cast<int>(position));
        if (skip == 0)
            ++position;
    }

    _shakes.clear();
    // Shakes are searched in the raw text because the output has lost their tags.
    const Text32 raw = engine::Utf8::Decode(_tablesText);
    for (std::size_t at = 0; at < raw.size();) {
        auto match = raw[at] == U'<' ? ShakeAt(raw, at) : std::nullopt;
        if (!match) {
            ++at;
            continue;
        }
        // Converting the text before the value in the same way as the output and counting it gives
        // the start. In "ab<shake>cd</shake>" the part "ab<shake>" becomes "ab", so the shake runs
        // from 2 to 3. An empty value ends before it starts and covers nothing.
        const std::string before = engine::Utf8::Encode(View32(raw).substr(0, match->valueStart));
        const int start = static_cast<int>(RemoveShakeTags(engine::Utf8::Decode(ReplaceKeys(before))).size());
        std::optional<float> amount;
        if (match->amount) {
            const std::string digits = engine::Utf8::Encode(*match->amount);
            float value = 0;
            // Digits too large for a float leave the value at 0.
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
            amount = value;
        }
        _shakes.push_back({ start, start + static_cast<int>(match->valueLength) - 1, amount });
        at = match->end;
    }

    _quads.clear();
    // Quads are searched in the output, so their indices need no conversion, and well-formed quad
    // tags written directly in the text are found too.
    for (std::size_t at = 0; at < length;) {
        auto match = out[at] == U'<' ? QuadAt(out, at) : std::nullopt;
        if (!match) {
            ++at;
            continue;
        }
        at = match->end;
        _quads.push_back({ static_cast<int>(match->index), engine::Utf8::Encode(match->key) });
    }
}

void DynamicText::UpdateQuads()
{
    // The tables depend on the raw text and the font size only; they are read again when either changed.
    RefreshTables();
    _trueVisibleCharacters = _steps;
    _shakeRanges.clear();
    for (const Shake& shake : _shakes)
        _shakeRanges.push_back({ shake.start, shake.end, shake.amount.value_or(_shakeAmount) });

    // A link standing over the same placeholder with the same key carries on; every other link under
    // the text is flagged and a new one made, so that icons do not flicker while the text rebuilds.
    std::vector<TextViewLink*> previous;
    engine::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        if (TextViewLink* link = own.GetChild(i).gameObject().GetComponent<TextViewLink>(); link && !link->IsDestroyed())
            previous.push_back(link);
    }
    _links.clear();
    const int visible = TrueVisibleCharCount();
    for (const Quad& quad : _quads) {
        // A quad not yet revealed gets no link. If it had one, that link stays in the previous
        // list and is destroyed at the end.
        if (quad.index >= visible)
            continue;
        // A placeholder at index 5 has its last vertex at 23; this number also identifies the
        // link.
        const int vertIndex = 4 * quad.index + 3;
        auto kept = std::find_if(previous.begin(), previous.end(),
            [&](TextViewLink* link) { return link && link->VertIndex() == vertIndex && link->Key() == quad.key; });
        if (kept != previous.end()) {
            // The kept link's slot is then emptied, so that no second quad claims it and the last
            // loop does not destroy it.
            _links.emplace_back(*kept);
            *kept = nullptr;
            continue;
        }
        engine::GameObject& partner = engine::GameObject::Create(TextViewLink::OBJECT_NAME, own);
        partner.SetLayer(gameObject().layer());
        TextViewLink& link = partner.AddComponent<TextViewLink>();
        link.Setup(quad.key, vertIndex, fontSize());
        // A position from the last mesh puts the new link in place before the next mesh is built.
        if (auto cached = _cachedVertPositions.find(vertIndex); cached != _cachedVertPositions.end())
            link.SetPosition(cached->second);
        _links.emplace_back(&link);
    }
    for (TextViewLink* link : previous) {
        if (link)
            link->Destroy();
    }
}

void DynamicText::OnPopulateMesh(engine::ui::VertexHelper& mesh)
{
    RefreshTables();
    PopulateMeshWithText(_outputText, mesh);
    // Cleared before the loop refills it, so that positions from an earlier layout do not reach
    // new links.
    _cachedVertPositions.clear();

    std::vector<engine::ui::UIVertex>& vertices = mesh.Vertices();
    const int vertexCount = static_cast<int>(vertices.size());
    const int visible = TrueVisibleCharCount();
    for (const engine::Ref<TextViewLink>& ref : _links) {
        TextViewLink* link = ref.Get();
        if (!link)
            continue;
        const int v = link->VertIndex();
        const int c = (v - 3) / 4;
        if (c < visible && v < vertexCount) {
            const glm::vec2 half = link->rectTransform().sizeDelta() * 0.5f;
            // Must be read before HideCharacter below moves this vertex onto the character's first
            // one.
            const glm::vec2 point = glm::vec2(vertices[static_cast<std::size_t>(v)].position) + half;
            _cachedVertPositions[v] = point;
            link->SetPosition(point);
        } else if (c >= visible) {
            link->Destroy();
        }
        if (v < vertexCount)
            HideCharacter(vertices, v);
    }

    const int characters = _outputLength;
    for (int j = 0; j < characters; ++j) {
        const int e = 4 * j + 3;
        if (e >= vertexCount)
            break;
        // Characters past the last one shown are collapsed instead of removed, which keeps four
        // vertices per character and the layout steady during a reveal.
        if (j > visible) {
            HideCharacter(vertices, e);
            continue;
        }
        for (const ShakeRange& range : _shakeRanges) {
            if (range.start <= j && j <= range.end)
                ShakeCharacter(vertices, e, range.amount);
        }
    }

    // Comes last because it rebuilds _links, which the first loop walks.
    UpdateQuads();
}

// Puts the last three vertices on the first one's position, so the character's triangles have no
// area. lastVertex must be at least 3.
void DynamicText::HideCharacter(std::vector<engine::ui::UIVertex>& vertices, int lastVertex)
{
    const auto e = static_cast<std::size_t>(lastVertex);
    engine::ui::UIVertex collapsed = vertices[e];
    collapsed.position = vertices[e - 3].position;
    vertices[e] = collapsed;
    vertices[e - 1] = collapsed;
    vertices[e - 2] = collapsed;
}

void DynamicText::ShakeCharacter(std::vector<engine::ui::UIVertex>& vertices, int lastVertex, float amount)
{
    engine::Random& random = engine::Services::Rng();
    // One offset moves the four vertices together, so the letter shifts without bending. An amount
    // of 4 gives -2 to 2 on each axis.
    const glm::vec3 offset(random.Range(-amount / 2, amount / 2), random.Range(-amount / 2, amount / 2), 0);
    for (int v = lastVertex - 3; v <= lastVertex; ++v)
        vertices[static_cast<std::size_t>(v)].position += offset;
}

void DynamicText::OnEnable()
{
    Text::OnEnable();
    StartRoutine(RebuildRoutine());
}

engine::Routine DynamicText::RebuildRoutine()
{
    for (;;) {
        // Marked before the wait, so enabled text rebuilds at once. Each rebuild draws new random
        // offsets, so the pause sets the pace of the shaking.
        SetVerticesDirty();
        co_await TimeManager::WaitForSeconds(*this, DEFAULT_SHAKE_DELAY, TimeManager::Layer::UI);
    }
}

void DynamicText::Fields(engine::FieldVisitor& visitor)
{
    Text::Fields(visitor);
    visitor.Field("_visibleCharacterCount", _visibleCharacterCount);
    visitor.Field("_shakeAmount", _shakeAmount);
}
