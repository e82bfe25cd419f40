#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Material;
namespace ui {
class Image;
class RectTransform;
} // namespace ui
} // namespace engine

class CreatureProperties;
class CreatureView;

namespace PhoneUI::Creatures {

// One species of the creatures app's list: a loading picture until its animated view is made (a flat
// silhouette while it was never hatched), which grows and rises while the cursor is on it.
class PhoneCreaturesScreenCreature : public AbstractBehaviour {
public:
    // The silhouette's colour, in 8-bit channels.
    static constexpr glm::vec4 SILHOUETTE_COLOR { 233 / 255.0f, 174 / 255.0f, 53 / 255.0f, 1 };

    PhoneCreaturesScreenCreature();
    ~PhoneCreaturesScreenCreature() override;

    // Names the item after the species and makes its view `loadDelay` seconds of local time later.
    void Setup(int index, const CreatureProperties& creature, float loadDelay);

    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool selected) { _isSelected = selected; }
    // Sprites are not clipped by the display: only the items beside the cursor show their view.
    void SetViewShown(bool shown);
    float SelectedInfluence() const { return _selectedInfluence; }
    engine::ui::RectTransform* RectTransform() const;
    // The species' view once it is made, else null.
    CreatureView* View() const;
    bool IsSilhouette() const { return _silhouette != nullptr; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void LoadView();

    engine::Ref<engine::ui::Image> _loadingImage;
    engine::Ref<engine::ui::RectTransform> _container;
    // Points into the species catalogue, which lasts as long as the run.
    const CreatureProperties* _creature = nullptr;
    engine::Ref<CreatureView> _view;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    bool _isSelected = false;
    bool _viewShown = false;
    float _selectedInfluence = 0;
    // The silhouette of a species never hatched, shared by every picture of its view; lives as long as the item.
    std::unique_ptr<engine::Material> _silhouette;
};

} // namespace PhoneUI::Creatures
