/*
 * Checks where layout groups and size fitters put and size their children. A test builds a row or
 * column on its own canvas, adds children with layout settings, lets UpdateUi run the layout and
 * then reads positions and rectangles in the parent's space. Changes made afterwards need another
 * UpdateUi before they show. The last test covers when a group discovers a new child by itself,
 * depending on its component, object and canvas being active.
 */
#include "UiTest.h"

#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

class LayoutTest : public UiTest {
protected:
    // The pivot is centred, so a row of width w runs from -w / 2 to w / 2 in its own space, and
    // the expected positions below count from there. A new canvas is made on every call.
    RectTransform& Row(glm::vec2 size)
    {
        Canvas& canvas = MakeCanvas();
        return MakeElement(canvas.transform(), "Row", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, size);
    }
    // The three widths are what a horizontal group shares out. The preferred height is a fixed 20
    // and plays no part in the width checks.
    LayoutElement& Child(RectTransform& parent, const std::string& name, float minimum, float preferred, float flexible)
    {
        RectTransform& element = MakeElement(parent.transform(), name);
        auto& layout = element.gameObject().AddComponent<LayoutElement>();
        layout.SetMinWidth(minimum);
        layout.SetPreferredWidth(preferred);
        layout.SetFlexibleWidth(flexible);
        layout.SetPreferredHeight(20);
        return layout;
    }
    // Left edge and width of a child in its parent's space.
    static glm::vec2 Span(const LayoutElement& child)
    {
        const auto& element = *child.GetComponent<RectTransform>();
        return { element.transform().localPosition().x + element.rect().xMin(), element.rect().width };
    }
};

TEST_F(LayoutTest, HorizontalGroupSharesWidthByMinimumPreferredAndFlexible)
{
    struct Case {
        const char* name;
        float width;
        glm::vec2 a;
        glm::vec2 b;
    };
    // a: min 20, preferred 50, flexible 0; b: min 10, preferred 30, flexible 1; spacing 10, padding 5 + 5.
    const Case cases[] = {
        { "room for the minimum only", 50, { 5, 20 }, { 35, 10 } },
        { "between minimum and preferred: 40% of the way", 70, { 5, 32 }, { 47, 18 } },
        { "surplus to the flexible child", 150, { 5, 50 }, { 65, 80 } },
    };
    for (const Case& test : cases) {
        RectTransform& row = Row({ test.width, 40 });
        auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        group.SetSpacing(10);
        group.SetPadding({ 5, 5, 0, 0 });
        // Without forced expansion the surplus goes by flexible width, so a stays at its preferred
        // 50.
        group.SetChildForceExpandWidth(false);
        LayoutElement& a = Child(row, "a", 20, 50, 0);
        LayoutElement& b = Child(row, "b", 10, 30, 1);
        UpdateUi();
        float left = -test.width / 2;
        EXPECT_NEAR(Span(a).x - left, test.a.x, 1e-3f) << test.name;
        EXPECT_NEAR(Span(a).y, test.a.y, 1e-3f) << test.name;
        EXPECT_NEAR(Span(b).x - left, test.b.x, 1e-3f) << test.name;
        EXPECT_NEAR(Span(b).y, test.b.y, 1e-3f) << test.name;
        // What the group reports depends on its children, spacing and padding, not on its current
        // width, so the same sums hold in all cases.
        EXPECT_NEAR(group.minWidth(), 5 + 20 + 10 + 10 + 5, 1e-3f);
        EXPECT_NEAR(group.preferredWidth(), 5 + 50 + 10 + 30 + 5, 1e-3f);
        Destroy(row.gameObject());
        Frame();
    }
}

// The column is 300 high around its centre, so stacking starts at y = 150. A child that is left
// out must take neither height nor spacing: second lies at 150 - 30 - 4 = 116, right after first.
TEST_F(LayoutTest, VerticalGroupStacksDownwardsAndIgnoresExcludedAndInactiveChildren)
{
    RectTransform& column = Row({ 100, 300 });
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    group.SetSpacing(4);
    auto make = [&](const std::string& name, float height) -> RectTransform& {
        RectTransform& element = MakeElement(column.transform(), name);
        element.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(height);
        return element;
    };
    RectTransform& first = make("first", 30);
    RectTransform& skipped = make("skipped", 50);
    skipped.GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform& hidden = make("hidden", 50);
    hidden.gameObject().SetActive(false);
    RectTransform& second = make("second", 20);
    UpdateUi();
    // Top edge of a child in the column's space: the pivot's position plus the rectangle's upper
    // bound.
    auto top = [](const RectTransform& element) { return element.transform().localPosition().y + element.rect().yMax(); };
    EXPECT_NEAR(top(first), 150, 1e-3f);
    EXPECT_NEAR(top(second), 150 - 30 - 4, 1e-3f);
    EXPECT_NEAR(first.rect().width, 100, 1e-3f) << "children fill the width";

    // A child shown later is noticed without anyone marking the layout.
    hidden.gameObject().SetActive(true);
    UpdateUi();
    // The shown child takes its place in sibling order, before second, and pushes that down by 50
    // + 4.
    EXPECT_NEAR(top(hidden), 150 - 30 - 4, 1e-3f);
    EXPECT_NEAR(top(second), 150 - 30 - 4 - 50 - 4, 1e-3f);

    // A preferred size eased by code relays out the group.
    first.GetComponent<LayoutElement>()->SetPreferredHeight(0);
    UpdateUi();
    // A child of height 0 still takes part, so the spacing of 4 after it remains and hidden starts
    // at 146.
    EXPECT_NEAR(top(hidden), 150 - 4, 1e-3f);
}

// Columns are 50 + 10 = 60 apart and rows 40 + 5 = 45. The first part derives the column count
// from the width, the second fixes it at two.
TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner)
{
    RectTransform& area = Row({ 230, 200 });
    auto& grid = area.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({ 50, 40 });
    grid.SetSpacing({ 10, 5 });
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&MakeElement(area.transform(), "cell" + std::to_string(i)));
    UpdateUi();
    // Four columns of 50 with gaps of 10 take exactly 230.
    auto topLeft = [](const RectTransform* cell) {
        return glm::vec2(cell->transform().localPosition()) + glm::vec2(cell->rect().xMin(), cell->rect().yMax());
    };
    EXPECT_EQ(cells[0]->rect().size(), glm::vec2(50, 40));
    EXPECT_NEAR(topLeft(cells[0]).x, -115, 1e-3f);
    // 4 * 50 + 3 * 10 = 230 is the whole width, so the fit has to include equality. If rounding
    // lost the fourth column, this cell would wrap to the next row.
    EXPECT_NEAR(topLeft(cells[3]).x, -115 + 180, 1e-3f) << "four columns fit exactly";
    EXPECT_NEAR(topLeft(cells[4]).x, -115, 1e-3f);
    EXPECT_NEAR(topLeft(cells[4]).y, 100 - 45, 1e-3f);

    grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    UpdateUi();
    // The block of two columns stays at the left of the area; the start corner changes the order
    // within it. Cell 0 therefore takes the right column at -115 + 60 and cell 1 the left one.
    EXPECT_NEAR(topLeft(cells[0]).x, -115 + 60, 1e-3f) << "two columns, filled from the right";
    EXPECT_NEAR(topLeft(cells[1]).x, -115, 1e-3f);
    // Five cells in two columns need three rows: 3 * 40 + 2 * 5 = 130.
    EXPECT_NEAR(grid.preferredHeight(), 3 * 40 + 2 * 5, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFitterSizesToAGroupAndToAText)
{
    RectTransform& list = Row({ 10, 10 });
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({ 0, 0, 3, 3 });
    auto& fitter = list.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        MakeElement(list.transform(), "row").gameObject().AddComponent<LayoutElement>().SetPreferredHeight(25);
    UpdateUi();
    // Three rows of 25 and the vertical padding of 3 + 3 make 81, replacing the initial height of
    // 10.
    EXPECT_NEAR(list.rect().height, 3 * 25 + 6, 1e-3f);
    EXPECT_NEAR(list.rect().width, 10, 1e-3f) << "the other axis is left alone";

    RectTransform& label = Row({ 10, 10 });
    auto& text = label.gameObject().AddComponent<Text>();
    text.SetText("Wide enough text");
    auto& labelFitter = label.gameObject().AddComponent<ContentSizeFitter>();
    labelFitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    labelFitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    UpdateUi();
    // The size of a text depends on its font, so the rectangle is compared with what the text
    // itself reports.
    EXPECT_NEAR(label.rect().width, text.preferredWidth(), 1e-3f);
    EXPECT_NEAR(label.rect().height, text.preferredHeight(), 1e-3f);
    float width = label.rect().width;
    // A changed text must reach the fitter through the next update, with no call to the fitter.
    text.SetText("Wide enough text, and longer");
    UpdateUi();
    EXPECT_GT(label.rect().width, width);
}

// Nothing marks a group's layout when a plain child is made under it: the group notices by polling,
// as long as it is enabled on an active object under a root canvas that is drawn.
TEST_F(LayoutTest, GroupsNoticeNewChildrenWhileTheirCanvasIsDrawn)
{
    // Plain pointers into the scene, so copies refer to the same objects. The canvas stays null
    // for a column outside any canvas, and the group stays null until one is added.
    struct Column {
        Canvas* canvas = nullptr;
        RectTransform* element = nullptr;
        VerticalLayoutGroup* group = nullptr;
    };
    auto group = [](Column& made) {
        made.group = &made.element->gameObject().AddComponent<VerticalLayoutGroup>();
        made.group->SetChildForceExpandHeight(false);
        made.group->SetSpacing(4);
    };
    // The child with a preferred height gives the group something to lay out from the start.
    // Leaving out the group lets a test add it after an update.
    auto column = [&](bool underACanvas, bool grouped = true) {
        Column made;
        GameObject* top = nullptr;
        if (underACanvas) {
            made.canvas = &MakeCanvas();
            top = &made.canvas->gameObject();
        } else {
            top = &GameObject::Create("Loose");
            top->AddComponent<RectTransform>();
        }
        made.element = &MakeElement(top->transform(), "Column", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 100, 300 });
        if (grouped)
            group(made);
        MakeElement(made.element->transform(), "first").gameObject().AddComponent<LayoutElement>().SetPreferredHeight(30);
        return made;
    };
    // Whether a plain child made now is placed by the group on the next update.
    auto placesANewChild = [&](const Column& made) {
        RectTransform& added = MakeElement(made.element->transform(), "added");
        UpdateUi();
        return added.transform().localPosition() != glm::vec3(0);
    };

    Column plain = column(true);
    // The first layout is finished here, so the child added next can be placed because the group
    // noticed it, not because the group was new. The updates between the steps below serve the
    // same end.
    UpdateUi();
    EXPECT_TRUE(placesANewChild(plain)) << "a group enabled when made";

    Column later = column(true, false);
    UpdateUi();
    group(later);
    UpdateUi();
    EXPECT_TRUE(placesANewChild(later)) << "a group added after a frame";

    Column toggled = column(true);
    UpdateUi();
    toggled.group->SetEnabled(false);
    UpdateUi();
    EXPECT_FALSE(placesANewChild(toggled)) << "a disabled group";
    // The test continues with a further child, since being enabled again must resume the noticing
    // and not just run one layout.
    toggled.group->SetEnabled(true);
    UpdateUi();
    EXPECT_TRUE(placesANewChild(toggled)) << "a group disabled and enabled again";

    Column shown = column(true);
    UpdateUi();
    shown.element->gameObject().SetActive(false);
    UpdateUi();
    shown.element->gameObject().SetActive(true);
    UpdateUi();
    EXPECT_TRUE(placesANewChild(shown)) << "a group whose object was inactive and is active again";

    Column hidden = column(true);
    UpdateUi();
    hidden.canvas->SetEnabled(false);
    UpdateUi();
    EXPECT_FALSE(placesANewChild(hidden)) << "a group under a disabled canvas";
    hidden.canvas->SetEnabled(true);
    UpdateUi();
    // Child 0 is the one made with the column and child 1 the one added while the canvas was
    // disabled. It must be caught up on without being made anew.
    EXPECT_NE(hidden.element->transform().GetChild(1).localPosition(), glm::vec3(0)) << "placed once its canvas is drawn again";

    Column loose = column(false);
    UpdateUi();
    EXPECT_FALSE(placesANewChild(loose)) << "a group under no canvas";

    Column gone = column(true);
    UpdateUi();
    // The check afterwards uses the first column again: dropping a destroyed group must leave the
    // other groups able to notice their children.
    Destroy(gone.canvas->gameObject());
    Frame();
    EXPECT_TRUE(placesANewChild(plain)) << "a group beside a destroyed one";
}

} // namespace
