/*
 * Tests how a horizontal list settles on whole pages. MakeList builds the list, joins the
 * page-change event and runs one frame; a test then places the list or gives it a velocity, runs
 * frames and compares position, index, recorded page changes and tick sounds. Positions are
 * normalized, from 0 at the first page to 1 at the last.
 */
#include "phone/stack/ScrollRectSnapper.h"
#include "tests/phone/PhoneTest.h"

#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <cmath>

namespace {

class SnapperTest : public PhoneTest {
protected:
    // A list `contentWidth` wide in a viewport 300 wide.
    void MakeList(float contentWidth)
    {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& list = engine::GameObject::Create("List", canvas.transform());
        // Stays inactive until the scroll rect has its references and the listener is joined, so
        // even a page change on the first frame would be recorded.
        list.SetActive(false);
        list.AddComponent<engine::ui::RectTransform>().SetSizeDelta({ 300, 200 });
        engine::GameObject& viewport = engine::GameObject::Create("Viewport", list.transform());
        auto& viewportRect = viewport.AddComponent<engine::ui::RectTransform>();
        // Stretched over the list with no extra size, the viewport is 300 by 200 as well.
        viewportRect.SetAnchorMin({ 0, 0 });
        viewportRect.SetAnchorMax({ 1, 1 });
        viewportRect.SetSizeDelta({ 0, 0 });
        engine::GameObject& content = engine::GameObject::Create("Content", viewport.transform());
        auto& contentRect = content.AddComponent<engine::ui::RectTransform>();
        // Anchored and pivoted at the left edge, so a wider content grows to the right and page 0
        // is at the start.
        contentRect.SetAnchorMin({ 0, 0.5f });
        contentRect.SetAnchorMax({ 0, 0.5f });
        contentRect.SetPivot({ 0, 0.5f });
        contentRect.SetSizeDelta({ contentWidth, 200 });
        scroll = &list.AddComponent<engine::ui::ScrollRect>();
        scroll->SetVertical(false);
        ReferenceSetter::Set(*scroll, "_content", contentRect);
        ReferenceSetter::Set(*scroll, "_viewport", viewportRect);
        snapper = &list.AddComponent<ScrollRectSnapper>();
        snapper->OnIndexChangedEvent.Join([this](int index) { indexes.push_back(index); });
        list.SetActive(true);
        Frame();
    }

    // Null until MakeList has run, so a test calls it first.
    engine::ui::ScrollRect* scroll = nullptr;
    ScrollRectSnapper* snapper = nullptr;
    std::vector<int> indexes;
};

TEST_F(SnapperTest, ThreePagesOfThreeHundredSnapFromThePointThreeToThePageInTheMiddle)
{
    MakeList(900);
    // Three pages have two steps between them: 1 / (3 - 1) = 0.5.
    EXPECT_FLOAT_EQ(snapper->NormalizedIncrement(), 0.5f);
    EXPECT_EQ(snapper->Count(), 3);

    sounds.clear();
    // 0.3 / 0.5 = 0.6, which is nearer to page 1 than to page 0. The index changes on the next
    // frame, while the position takes longer to ease over.
    scroll->SetHorizontalNormalizedPosition(0.3f);
    Frame();
    EXPECT_EQ(snapper->Index(), 1);
    EXPECT_EQ(indexes, std::vector<int> { 1 });
    EXPECT_EQ(Count("phone_scrollsnapper_tick"), 1);
    Frames(60);
    EXPECT_NEAR(snapper->CurrentPosition(), 0.5f, 0.01f) << "eased onto page 1";
    // Offsets are counted in pages from the current position: (1.0 - 0.5) / 0.5 = 1 for page 2.
    EXPECT_NEAR(snapper->CalculateOffsetOfIndex(2), 1.0f, 0.02f);
    EXPECT_NEAR(snapper->CalculateOffsetOfIndex(0), -1.0f, 0.02f);
    EXPECT_EQ(indexes, std::vector<int> { 1 }) << "no second tick while it settles";
}

TEST_F(SnapperTest, AFlingOrAHeldPointerIsLeftAloneAndSetIndexJumpsOnlyToANewPage)
{
    MakeList(900);
    scroll->SetHorizontalNormalizedPosition(0.3f);
    // Without inertia the velocity does not carry the list along, so a changed position could only
    // come from the snapper.
    scroll->SetInertia(false);
    scroll->SetVelocity({ 250, 0 });
    Frame();
    EXPECT_NEAR(snapper->CurrentPosition(), 0.3f, 1e-4f) << "faster than 200 units a second it coasts";

    scroll->SetVelocity({ 0, 0 });
    engine::ui::PointerEventData pointer;
    snapper->OnPointerDown(pointer);
    Frames(5);
    EXPECT_NEAR(snapper->CurrentPosition(), 0.3f, 1e-4f) << "a finger on the list holds it";
    snapper->OnPointerUp(pointer);
    // One press and two releases. A count that fell to -1 would hide the next press, which would
    // only bring it back to 0.
    snapper->OnPointerUp(pointer);
    Frames(60);
    EXPECT_NEAR(snapper->CurrentPosition(), 0.5f, 0.01f) << "one release is enough; the count stays at 0";

    sounds.clear();
    indexes.clear();
    // Page 1 is already current, so there is no tick and no event. Page 2 is new and is reached
    // within the call, at 2 * 0.5 = 1.0, with no frame for easing.
    snapper->SetIndex(1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(indexes.empty());
    snapper->SetIndex(2);
    EXPECT_FLOAT_EQ(snapper->CurrentPosition(), 1.0f);
    EXPECT_EQ(indexes, std::vector<int> { 2 });
    EXPECT_EQ(Count("phone_scrollsnapper_tick"), 1);
}

TEST_F(SnapperTest, AOnePageListIsPageZeroWithoutDividingByZero)
{
    // Content as wide as the viewport leaves no steps between pages, so the increment is 0 and
    // cannot be divided by. Offsets then fall back to the plain difference of indexes, 0 for page
    // 0 and 1 for page 1.
    MakeList(300);
    EXPECT_FLOAT_EQ(snapper->NormalizedIncrement(), 0);
    EXPECT_EQ(snapper->Count(), 1);
    Frames(10);
    EXPECT_EQ(snapper->Index(), 0);
    EXPECT_TRUE(indexes.empty());
    EXPECT_FALSE(std::isnan(snapper->CurrentPosition()));
    EXPECT_FLOAT_EQ(snapper->CalculateOffsetOfIndex(0), 0);
    EXPECT_FLOAT_EQ(snapper->CalculateOffsetOfIndex(1), 1);
    snapper->SetIndex(0);
    EXPECT_FALSE(std::isnan(snapper->CurrentPosition()));
}

} // namespace
