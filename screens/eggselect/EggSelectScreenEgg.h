#pragma once

#include "data/Forward.h"
#include "data/vocabulary/EggID.h"
#include "foundation/time/AbstractBehaviour.h"
#include "pet/Forward.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <memory>

// One egg of the egg selection carousel: the egg's picture in its holder, which rises while the egg
// is selected, and for an egg the player has not unlocked a lock over a grey picture.
class EggSelectScreenEgg : public AbstractBehaviour {
public:
    // How far the holder stands above (selected) or below its rest place.
    static constexpr float SELECTED_OFFSET = 5;
    // The grey of a locked egg's picture.
    static constexpr glm::vec4 LOCKED_COLOR { 0.75f, 0.75f, 0.75f, 1 };
    // The shader that paints a picture in one colour, keeping its shape.
    static constexpr const char* RECOLOR_SHADER = "_GAME/UI/Recolor";

    EggSelectScreenEgg();
    ~EggSelectScreenEgg() override;

    // Shows the egg: None stands for Unknown; the lock and the grey follow the player's unlocks.
    void Setup(::EggID id);
    void SetSelected();
    void SetDeselected();

    ::EggID EggID() const { return _id; }
    bool IsUnlocked() const { return _isUnlocked; }
    // The catalogue record of the egg; null for an id the catalogue lacks.
    const EggProperties* Properties() const { return _properties; }
    // The picture made for the egg; null when the catalogue has no template for it.
    EggView* View() const;
    // Registers the recolour shader (again: its source is replaced in place).
    static void RegisterShader();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::GameObject> _lockedPanel;
    ::EggID _id = ::EggID::Unknown;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<EggView> _eggView;
    // Points into the egg catalogue, which lasts as long as the run.
    const EggProperties* _properties = nullptr;
    bool _isUnlocked = false;
    // The grey of a locked egg, shared by all its pictures; lives as long as the entry.
    std::unique_ptr<engine::Material> _lockedMaterial;
};
