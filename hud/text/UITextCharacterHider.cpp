/*
 * Hides the tail of a laid-out text by moving all four vertices of each hidden character to the
 * origin, which leaves a quad without area and the vertex count unchanged. SetCount stores the
 * limit and marks the text dirty; ModifyMesh then applies it to the mesh it is given. Widths come
 * from the text generator's cached layout.
 */
#include "hud/text/UITextCharacterHider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/VertexHelper.h"
#include "engine/ui/text/Text.h"

namespace {

constexpr float NO_WIDTH = 0.0001f;

bool TakesNoRoom(const engine::ui::CharacterInfo& character) { return character.charWidth < NO_WIDTH; }

} // namespace

engine::ui::Text* UITextCharacterHider::TextComponent()
{
    if (!_text)
        _text = engine::Ref(gameObject().GetComponent<engine::ui::Text>());
    return _text.Get();
}

void UITextCharacterHider::SetCount(int count)
{
    _count = count;
    if (engine::ui::Text* text = TextComponent())
        text->SetVerticesDirty();
}

int UITextCharacterHider::TotalVisibleCharacterCount()
{
    engine::ui::Text* text = TextComponent();
    if (!text)
        return 0;
    int visible = 0;
    for (const engine::ui::CharacterInfo& character : text->cachedTextGenerator().characters())
        visible += TakesNoRoom(character) ? 0 : 1;
    return visible;
}

int UITextCharacterHider::GetTrueCharacterIndexAtIndex(int index)
{
    engine::ui::Text* text = TextComponent();
    if (!text)
        return index;
    const auto& characters = text->cachedTextGenerator().characters();
    int zeroWidth = 0;
    // With widths 0, 0, 5, 5, index 3 has two zero-width characters before it and gives 1. An
    // index past the end is reduced by all of them.
    for (int c = 0; c < index && c < static_cast<int>(characters.size()); ++c)
        zeroWidth += TakesNoRoom(characters[static_cast<std::size_t>(c)]) ? 1 : 0;
    return index - zeroWidth;
}

void UITextCharacterHider::ModifyMesh(engine::ui::VertexHelper& mesh)
{
    engine::ui::Text* text = TextComponent();
    if (!text)
        return;
    const auto& characters = text->cachedTextGenerator().characters();
    std::vector<engine::ui::UIVertex>& vertices = mesh.Vertices();
    // One pass: `zeroWidth` counts the characters before c that take no room.
    int zeroWidth = 0;
    const int characterCount = static_cast<int>(vertices.size() / 4);
    for (int c = 0; c < characterCount; ++c) {
        // With a count of 2 and widths 0, 5, 5, 5, c = 2 gives 2 - 1 = 1 and stays, while c = 3
        // gives 2 and is hidden.
        if (c - zeroWidth >= _count) {
            for (int v = 0; v < 4; ++v)
                vertices[static_cast<std::size_t>(c * 4 + v)].position = glm::vec3(0);
        }
        // Counted after the test, so a character never shifts its own index. Quads beyond the
        // layout's characters count as taking room.
        if (c < static_cast<int>(characters.size()) && TakesNoRoom(characters[static_cast<std::size_t>(c)]))
            ++zeroWidth;
    }
}

void UITextCharacterHider::Fields(engine::FieldVisitor& visitor)
{
    BaseMeshEffect::Fields(visitor);
    visitor.Field("_count", _count);
}
