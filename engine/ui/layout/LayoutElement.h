/*
 * Stores hand-set sizes for an object and answers the LayoutElementSource getters with them, so
 * they compete by priority with the object's other sources. Neither Calculate call is overridden,
 * since the values are stored and not measured. The ignore flag is outside that interface:
 * LayoutGroup.cpp reads it by casting the component to this type.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/layout/LayoutElementSource.h"

namespace engine::ui {

// Authored layout sizes for its object; a negative value leaves the size to other sources. With
// `ignoreLayout` the object is left out of its parent's layout group altogether.
class LayoutElement : public Component, public LayoutElementSource {
public:
    LayoutElement() = default;

    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float minWidth() const override { return _minWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredWidth() const override { return _preferredWidth; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);
    void SetFlexibleHeight(float value);
    void SetLayoutPriority(int value);

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();
    void Set(float& field, float value);

    bool _ignoreLayout = false;
    // LayoutUtility skips values below 0, while 0 itself is an opinion and can win.
    float _minWidth = -1;
    float _minHeight = -1;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
    // One above the interface's default of 0, so an authored size beats sources that keep the
    // default, even larger ones.
    int _layoutPriority = 1;
};

} // namespace engine::ui
