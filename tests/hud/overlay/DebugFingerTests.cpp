#include "engine/ui/core/RectTransform.h"
#include "hud/overlay/RegisterHudOverlayTypes.h"
#include "hud/overlay/UIDebugFinger.h"
#include "tests/hud/overlay/HudTest.h"

namespace {

// A parent laid out only after the marker's first frame (as a canvas is sized when the UI first
// updates): without Shift the marker rests beyond the parent's corner, never on screen.
TEST_F(HudTest, ThePointerMarkerRestsOutOfSightAlsoWhenItsParentIsLaidOutLate)
{
    RegisterHudOverlayTypes();
    engine::GameObject& parent = Element("Screen");
    auto* parentRect = parent.GetComponent<engine::ui::RectTransform>();
    parentRect->SetSizeDelta({ 0, 0 });
    engine::GameObject& marker = Element("Marker", &parent.transform());
    marker.AddComponent<UIDebugFinger>();
    parent.SetActive(true);
    marker.SetActive(true);
    Frame();
    parentRect->SetSizeDelta({ 1920, 1080 });
    Frames(3);
    const glm::vec2 position = marker.GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    EXPECT_GT(position.x, 960) << "right of the screen";
    EXPECT_LT(position.y, -540) << "below it";
}

} // namespace
