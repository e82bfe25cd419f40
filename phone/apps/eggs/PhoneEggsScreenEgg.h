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

class EggProperties;
class EggView;

namespace PhoneUI::Eggs {

// One egg of the eggs app's list: a loading picture until the egg's animated view is made (a flat
// silhouette while the egg is locked), which grows and rises while the cursor is on it.
class PhoneEggsScreenEgg : public AbstractBehaviour {
public:
    // The silhouette's colour, in 8-bit channels.
    static constexpr glm::vec4 SILHOUETTE_COLOR { 233 / 255.0f, 174 / 255.0f, 53 / 255.0f, 1 };

    PhoneEggsScreenEgg();
    ~PhoneEggsScreenEgg() override;

    // Names the item after the egg and makes its view `loadDelay` seconds of local time later.
    void Setup(int index, const EggProperties& egg, float loadDelay);

    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool selected) { _isSelected = selected; }
    // Sprites are not clipped by the display: only the items beside the cursor show their view.
    void SetViewShown(bool shown);
    float SelectedInfluence() const { return _selectedInfluence; }
    engine::ui::RectTransform* RectTransform() const;
    // The egg's view once it is made, else null.
    EggView* View() const;
    bool IsSilhouette() const { return _silhouette != nullptr; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void LoadView();

    engine::Ref<engine::ui::Image> _loadingImage;
    engine::Ref<engine::ui::RectTransform> _container;
    // Points into the egg catalogue, which lasts as long as the run.
    const EggProperties* _egg = nullptr;
    engine::Ref<EggView> _view;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    bool _isSelected = false;
    bool _viewShown = false;
    float _selectedInfluence = 0;
    // The silhouette of a locked egg, shared by every picture of its view; lives as long as the item.
    std::unique_ptr<engine::Material> _silhouette;
};

} // namespace PhoneUI::Eggs
