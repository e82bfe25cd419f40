#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/effects/BaseMeshEffect.h"

// Hides every character of the UI text on its object after the first Count visible ones, by
// collapsing their vertices; markup (characters that take no room) is not counted. The message boxes
// type their lines out with it.
class UITextCharacterHider : public engine::ui::BaseMeshEffect {
public:
    int Count() const { return _count; }
    // Marks the text's mesh for a rebuild.
    void SetCount(int count);
    // The characters of the text's last layout that take room.
    int TotalVisibleCharacterCount();
    // The index among the characters that take room of the laid-out character at `index`.
    int GetTrueCharacterIndexAtIndex(int index);

    void ModifyMesh(engine::ui::VertexHelper& mesh) override;
    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::ui::Text* TextComponent();

    int _count = 1000;
    engine::Ref<engine::ui::Text> _text;
};
