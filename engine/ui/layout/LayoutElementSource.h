#pragma once

namespace engine::ui {

// A component that tells the layout how big its object wants to be. Negative values mean "no opinion".
// The Calculate calls run children first, horizontal before vertical, before the sizes are read.
class LayoutElementSource {
public:
    virtual ~LayoutElementSource() = default;

    virtual void CalculateLayoutInputHorizontal() { }
    virtual void CalculateLayoutInputVertical() { }
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among several sources on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

} // namespace engine::ui
