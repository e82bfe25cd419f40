#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/core/Forward.h"
#include "engine/core/Ref.h"
#include "engine/render/Forward.h"
#include "engine/ui/Forward.h"

#include <memory>

// One item of a catalogue's snapping list (the eggs app, the creatures app): a loading picture until
// the item's animated view is made (a flat silhouette while it is locked), which grows and rises
// while the cursor is on it. Subclasses make the view and hand it over.
class PhoneCatalogueItem : public AbstractBehaviour {
public:
    // The silhouette's colour, in 8-bit channels.
    static constexpr glm::vec4 SILHOUETTE_COLOR { 233 / 255.0f, 174 / 255.0f, 53 / 255.0f, 1 };

    PhoneCatalogueItem();
    ~PhoneCatalogueItem() override;

    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool selected) { _isSelected = selected; }
    // Sprites are not clipped by the display: only the items beside the cursor show their view.
    void SetViewShown(bool shown);
    float SelectedInfluence() const { return _selectedInfluence; }
    engine::ui::RectTransform* RectTransform() const;
    bool IsSilhouette() const { return _silhouette != nullptr; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFrame() override;

    // Where the view is made; null until the template gives one.
    engine::ui::RectTransform* Container() const;
    void HideLoadingImage();
    // Fits a view just made under the container to it and puts it on the phone's layer.
    void FitView(engine::GameObject& view, engine::ui::RectTransform* viewRect);
    // Shows the fitted view as the list asks, in the silhouette's colour while it is locked.
    void ShowView(engine::GameObject& view, bool locked);

private:
    engine::Ref<engine::ui::Image> _loadingImage;
    engine::Ref<engine::ui::RectTransform> _container;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::GameObject> _viewObject;
    bool _isSelected = false;
    bool _viewShown = false;
    float _selectedInfluence = 0;
    // The silhouette of a locked item, shared by every picture of its view; lives as long as the item.
    std::unique_ptr<engine::Material> _silhouette;
};
