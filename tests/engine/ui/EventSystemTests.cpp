/*
 * Drives the UI event system with scripted presses, moves and releases and checks which components
 * hear about them, in what order and with what data. The fixture puts a raycaster on a canvas, the
 * tests place squares or colliders with logging handlers on them, and UpdateUi runs before the
 * first pointer event so that the new elements are laid out. Pointer calls then go through the
 * shared EventSystem instance, and the logs are compared as whole sequences, so a missing, extra
 * or reordered callback fails a test. The larger tables hold one question in many variants:
 * whether a release still counts as a click after the scene changed between press and release.
 */
#include "UiTest.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectMask2D.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PhysicsRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Records every pointer callback it gets, with the pointer id.
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    std::vector<std::string> log;
    // Both are overwritten by every callback, enter and exit included, so a test has to read them
    // right after the event it is interested in.
    glm::vec2 lastDelta { 0 };
    glm::vec2 lastPress { 0 };

    // All the callbacks come through here, so an entry always has the form "down 0": the
    // callback's short name, a space and the pointer id.
    void Add(const char* what, const PointerEventData& data)
    {
        log.push_back(std::string(what) + " " + std::to_string(data.pointerId));
        lastDelta = data.delta;
        lastPress = data.pressPosition;
    }
    void OnPointerEnter(PointerEventData& data) override { Add("enter", data); }
    void OnPointerExit(PointerEventData& data) override { Add("exit", data); }
    void OnPointerDown(PointerEventData& data) override { Add("down", data); }
    void OnPointerUp(PointerEventData& data) override { Add("up", data); }
    void OnPointerClick(PointerEventData& data) override { Add("click", data); }
    void OnBeginDrag(PointerEventData& data) override { Add("begin", data); }
    void OnDrag(PointerEventData& data) override { Add("drag", data); }
    void OnEndDrag(PointerEventData& data) override { Add("end", data); }

    std::string Joined() const
    {
        std::string joined;
        // The separator depends on the text built so far, so the first entry gets none: "enter 0"
        // and "down 0" become "enter 0, down 0".
        for (const auto& entry : log)
            joined += (joined.empty() ? "" : ", ") + entry;
        return joined;
    }
};

// A handler of down and click only: it does not take drags.
class Tapper : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    // Holds bare callback names without pointer ids, up as well as down and click, so it suits
    // tests with a single pointer.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
};

// Gives each test a canvas with a GraphicRaycaster and a short way to put squares on it. Squares
// made later under the same parent are drawn above earlier ones, and the tests use that order to
// decide what covers what.
class EventSystemTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, as MakeCanvas belongs to it.
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        canvas.gameObject().AddComponent<GraphicRaycaster>();
        _canvas = &canvas;
    }
    // A square image of 100 at (x, y) in screen pixels (the canvas is the screen).
    ui::Image& Square(const std::string& name, glm::vec2 centre, Transform* parent = nullptr)
    {
        // Both anchors sit in the parent's bottom-left corner and the pivot is the middle, so the
        // centre is measured from that corner. On the canvas, a centre of (200, 200) covers 150 to
        // 250 on both axes.
        RectTransform& element
            = MakeElement(parent ? *parent : _canvas->transform(), name, { 0, 0 }, { 0, 0 }, { 0.5f, 0.5f }, centre, { 100, 100 });
        return element.gameObject().AddComponent<ui::Image>();
    }
    EventSystem& events() { return EventSystem::Instance(); }

    Canvas* _canvas = nullptr;
};

// Two squares of the same size lie on each other and both have handlers. The point (210, 190) is
// inside both, so only the drawing order can decide, and the lower one must not even get an enter.
TEST_F(EventSystemTest, OnlyTheTopHitGetsTheEvents)
{
    auto& below = Square("below", { 200, 200 }).gameObject().AddComponent<Recorder>();
    auto& above = Square("above", { 200, 200 }).gameObject().AddComponent<Recorder>();
    UpdateUi();
    events().PointerDown(0, { 210, 190 });
    events().PointerUp(0, { 210, 190 });
    // For a touch, the press brings the enter and the release brings the exit, because a lifted
    // finger is no longer over anything.
    EXPECT_EQ(above.Joined(), "enter 0, down 0, up 0, click 0, exit 0");
    EXPECT_TRUE(below.log.empty());
}

TEST_F(EventSystemTest, TouchesPassThroughGraphicsThatAreNoTouchTargetOrUnderANonBlockingGroup)
{
    auto& below = Square("below", { 200, 200 }).gameObject().AddComponent<Recorder>();
    // The glass has no handlers at all. It matters only as a graphic that may or may not stop the
    // touch on its way to the square below.
    ui::Image& glass = Square("glass", { 200, 200 });
    glass.SetRaycastTarget(false);
    UpdateUi();
    events().PointerDown(0, { 200, 200 });
    events().PointerUp(0, { 200, 200 });
    EXPECT_EQ(below.Joined(), "enter 0, down 0, up 0, click 0, exit 0");

    below.log.clear();
    glass.SetRaycastTarget(true);
    auto& group = glass.gameObject().AddComponent<CanvasGroup>();
    // There is no UpdateUi between this change and the next press, so the raycast has to read the
    // group's setting at the time of the event.
    group.SetBlocksRaycasts(false);
    events().PointerDown(0, { 200, 200 });
    events().PointerUp(0, { 200, 200 });
    EXPECT_EQ(below.Joined(), "enter 0, down 0, up 0, click 0, exit 0");

    below.log.clear();
    group.SetBlocksRaycasts(true);
    events().PointerDown(0, { 200, 200 });
    events().PointerUp(0, { 200, 200 });
    EXPECT_TRUE(below.log.empty()) << "a blocking graphic above stops the touch";
}

// Each pointer id has its own press, hover and drag state. The first half interleaves two complete
// taps, and the second lets one finger end on the other finger's target.
TEST_F(EventSystemTest, TwoPointersAreRoutedApart)
{
    auto& left = Square("left", { 100, 100 }).gameObject().AddComponent<Recorder>();
    auto& right = Square("right", { 400, 100 }).gameObject().AddComponent<Recorder>();
    UpdateUi();
    events().PointerDown(0, { 100, 100 });
    events().PointerDown(1, { 400, 100 });
    events().PointerUp(0, { 100, 100 });
    events().PointerUp(1, { 400, 100 });
    EXPECT_EQ(left.Joined(), "enter 0, down 0, up 0, click 0, exit 0");
    EXPECT_EQ(right.Joined(), "enter 1, down 1, up 1, click 1, exit 1");

    // A finger slid from one target to the other drags its own and clicks nothing; the other finger's
    // press on the left target is untouched.
    left.log.clear();
    right.log.clear();
    events().PointerDown(0, { 100, 100 });
    events().PointerDown(1, { 400, 100 });
    // The release comes 300 pixels from the press with no PointerMove before it. PointerUp
    // therefore has to handle the move itself, which is why exit, begin and drag reach the right
    // square ahead of its up.
    events().PointerUp(1, { 100, 100 });
    EXPECT_EQ(right.Joined(), "enter 1, down 1, exit 1, begin 1, drag 1, up 1, end 1");
    // Pointer 1 enters and exits the left square while pointer 0 is still pressed on it. Enters
    // are counted for each pointer, so the same object gets one from both.
    EXPECT_EQ(left.Joined(), "enter 0, down 0, enter 1, exit 1");
    events().PointerUp(0, { 100, 100 });
    EXPECT_EQ(left.Joined(), "enter 0, down 0, enter 1, exit 1, up 0, click 0, exit 0");
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndCarriesDeltaAndPressPosition)
{
    auto& target = Square("target", { 300, 300 }).gameObject().AddComponent<Recorder>();
    UpdateUi();
    // Set explicitly because the distances below are chosen around it: 6 pixels stays under it and
    // the next move lands exactly on it.
    events().SetPixelDragThreshold(10);
    events().PointerDown(0, { 300, 300 });
    events().PointerMove(0, { 306, 300 });
    EXPECT_EQ(target.Joined(), "enter 0, down 0") << "six pixels are not a drag";
    // Measured from the press at (300, 300) this is 6 across and 8 up, a distance of 10. The drag
    // must begin here, so a distance equal to the threshold already counts.
    events().PointerMove(0, { 306, 308 });
    EXPECT_EQ(target.Joined(), "enter 0, down 0, begin 0, drag 0");
    // The delta runs from the previous pointer position, not from the press: (306, 308) minus
    // (306, 300) is (0, 8). The press position stays where the finger went down.
    EXPECT_EQ(target.lastDelta, glm::vec2(0, 8));
    EXPECT_EQ(target.lastPress, glm::vec2(300, 300));
    // The release is at the last move's position, so it adds no further drag entry.
    events().PointerUp(0, { 306, 308 });
    // The dragged object also took the press, so the release still clicks.
    EXPECT_EQ(target.Joined(), "enter 0, down 0, begin 0, drag 0, up 0, click 0, end 0, exit 0");
}

TEST_F(EventSystemTest, ADragTakenByAParentEndsTheChildsPressWithoutAClick)
{
    // The list takes drags and the button inside it takes only taps, the usual arrangement of a
    // scrolling list with buttons.
    auto& list = Square("list", { 300, 300 }).gameObject().AddComponent<Recorder>();
    // Children are placed from their parent's bottom-left corner.
    auto& button = Square("button", { 50, 50 }, &list.transform()).gameObject().AddComponent<Tapper>();
    UpdateUi();
    // The button's centre (50, 50) counts from the list's corner at (250, 250), so both are
    // centred on (300, 300). The press goes to the button, the deeper one, and the list gets only
    // an enter.
    events().PointerDown(0, { 300, 300 });
    EXPECT_EQ(button.log, std::vector<std::string>({ "down" }));
    // Thirty pixels up is meant to be well past the drag threshold, which this test does not set.
    // The button has no drag handler, so the drag goes to its parent.
    events().PointerMove(0, { 300, 330 });
    events().PointerUp(0, { 300, 330 });
    // A single up in all: the press that ended when the list took over must not get a second one
    // from the release.
    EXPECT_EQ(button.log, std::vector<std::string>({ "down", "up" })) << "no click after the list took the drag";
    EXPECT_EQ(list.Joined(), "enter 0, begin 0, drag 0, end 0, exit 0");
}

// A release counts on what the press hit when the pointer is let go where it was pressed, though that
// moved or shrank from under it meanwhile, leaving the pointer over nothing, over what is drawn below it
// or over a neighbour that moved with it; a pointer that went off it by a drag's length clicks nothing,
// nor does a press on what has since stopped taking touches where it was pressed (its group, its own
// flag, its canvas's raycaster, its list's clipping) or that something else taking touches has come
// over.
TEST_F(EventSystemTest, APointerLetGoWhereItWasPressedClicksWhatItPressedUnlessItNoLongerTakesTheTouch)
{
    // What surrounds the square when it is pressed. The layout is built before the press and stays
    // for the whole case.
    enum class Setting {
        Alone,
        OverABackground,            // a graphic drawn below the square lies at the press
        BesideANeighbourDrawnBelow, // a square taking taps touches its left edge and moves with it
        BesideANeighbourDrawnAbove, // the same, drawn above it
        InAListClippedAbove400,     // a row of a list that shows nothing above y = 400
    };
    // What changes between press and release, apart from the square's own move. Nothing means that
    // only the move, if there is one, can affect the result.
    enum class Meanwhile {
        Nothing,
        ItsGroupLetsTouchesThrough,
        ABoxTakingTapsComesOverIt,
        ABlockingPanelOfAnotherCanvasComesOverIt,
        ItIsNoLongerARaycastTarget,
        ItsRaycasterIsSwitchedOff,
    };
    // One row of the table: the square is pressed at its centre, moved to moveTo, given the change
    // in meanwhile and released at releaseAt. Down and up are expected in every row, and clicks
    // tells only whether a click follows.
    struct Case {
        const char* name;
        glm::vec2 moveTo;    // the square's centre after the press
        glm::vec2 releaseAt; // the press is at (300, 300)
        Setting setting;
        Meanwhile meanwhile;
        bool clicks;
    };
    // Squares reach 50 pixels from their centre. One moved to (400, 300) covers 350 to 450 across
    // and has left a pointer at 300. A pointer at (306, 304) is about 7.2 pixels from the press,
    // under the threshold of 10, while (360, 300) is 60 away and also off the square. In the list,
    // the pressed point travels with the row: at y = 380 it is still below the clipping edge at
    // 400, at y = 500 it is beyond it.
    const Case cases[] = {
        { "the square stays", { 300, 300 }, { 300, 300 }, Setting::Alone, Meanwhile::Nothing, true },
        { "it moves away from under the pointer", { 400, 300 }, { 300, 300 }, Setting::Alone, Meanwhile::Nothing, true },
        { "it moves away, the pointer a few pixels on", { 300, 400 }, { 306, 304 }, Setting::Alone, Meanwhile::Nothing, true },
        { "it moves away from over what is drawn below it", { 400, 300 }, { 300, 300 }, Setting::OverABackground, Meanwhile::Nothing,
            true },
        { "a neighbour drawn below moves under the pointer", { 400, 300 }, { 300, 300 }, Setting::BesideANeighbourDrawnBelow,
            Meanwhile::Nothing, true },
        { "a neighbour drawn above moves under the pointer", { 400, 300 }, { 300, 300 }, Setting::BesideANeighbourDrawnAbove,
            Meanwhile::Nothing, true },
        { "its list scrolls it on, the point pressed still shown", { 300, 380 }, { 300, 300 }, Setting::InAListClippedAbove400,
            Meanwhile::Nothing, true },
        { "its list scrolls it out of view", { 300, 500 }, { 300, 300 }, Setting::InAListClippedAbove400, Meanwhile::Nothing, false },
        { "the pointer goes off by a drag's length", { 300, 300 }, { 360, 300 }, Setting::Alone, Meanwhile::Nothing, false },
        { "it moves away and stops taking touches", { 400, 300 }, { 300, 300 }, Setting::Alone, Meanwhile::ItsGroupLetsTouchesThrough,
            false },
        { "a box that takes taps comes over it", { 300, 300 }, { 300, 300 }, Setting::Alone, Meanwhile::ABoxTakingTapsComesOverIt, false },
        { "a box comes over it and where it was, as it moves", { 340, 300 }, { 300, 300 }, Setting::Alone,
            Meanwhile::ABoxTakingTapsComesOverIt, false },
        { "a blocking panel comes over it", { 300, 300 }, { 300, 300 }, Setting::Alone, Meanwhile::ABlockingPanelOfAnotherCanvasComesOverIt,
            false },
        { "it is no longer a raycast target", { 300, 300 }, { 300, 300 }, Setting::Alone, Meanwhile::ItIsNoLongerARaycastTarget, false },
        { "its canvas's raycaster is switched off", { 300, 300 }, { 300, 300 }, Setting::Alone, Meanwhile::ItsRaycasterIsSwitchedOff,
            false },
    };
    // Kept at hand because one case switches it off and the end of each round has to switch it on
    // again.
    auto& raycaster = *_canvas->gameObject().GetComponent<GraphicRaycaster>();
    // A second canvas sorted above the first. It stays empty except in the panel case, so in the
    // other cases it stops no touches.
    Canvas& modal = MakeCanvas("modal");
    modal.SetSortingOrder(10);
    modal.gameObject().AddComponent<GraphicRaycaster>();
    events().SetPixelDragThreshold(10);
    for (const Case& release : cases) {
        SCOPED_TRACE(release.name);
        // Collects what this round creates, so that it can be deactivated at the end. The rounds
        // reuse the same screen positions, and a leftover square would catch the next round's
        // press.
        std::vector<GameObject*> made;
        // Others that take taps, none of which the press reaches.
        std::vector<Tapper*> others;
        // Makes a square covering 150 to 250 across, which touches the pressed square's left edge
        // at 250. It returns the rectangle so that the square can be moved after the press.
        auto neighbour = [&] {
            ui::Image& square = Square("neighbour", { 200, 300 });
            made.push_back(&square.gameObject());
            others.push_back(&square.gameObject().AddComponent<Tapper>());
            return &square.rectTransform();
        };
        RectTransform* beside = nullptr;
        Transform* parent = nullptr;
        switch (release.setting) {
        case Setting::Alone: break;
        case Setting::OverABackground: made.push_back(&Square("background", { 300, 300 }).gameObject()); break;
        case Setting::BesideANeighbourDrawnBelow: beside = neighbour(); break;
        // Nothing is made yet: this neighbour has to be created after the pressed square to be
        // drawn above it, which happens further down.
        case Setting::BesideANeighbourDrawnAbove: break;
        case Setting::InAListClippedAbove400: {
            // Covers 800 by 400 from the canvas's bottom-left corner. A row's coordinates are thus
            // the same as on the canvas, and the mask cuts off everything above y = 400.
            RectTransform& list = MakeElement(_canvas->transform(), "list", { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 800, 400 });
            list.gameObject().AddComponent<RectMask2D>();
            made.push_back(&list.gameObject());
            parent = &list.transform();
            break;
        }
        }
        ui::Image& image = Square(release.name, { 300, 300 }, parent);
        made.push_back(&image.gameObject());
        if (release.setting == Setting::BesideANeighbourDrawnAbove)
            beside = neighbour();
        // A Tapper takes no drags, so even the row where the pointer goes 60 pixels away starts no
        // drag on the square, and only the missing click tells it apart.
        auto& target = image.gameObject().AddComponent<Tapper>();
        auto& group = image.gameObject().AddComponent<CanvasGroup>();
        UpdateUi();
        // The press lands on the square's centre in each row, before anything has moved.
        events().PointerDown(0, { 300, 300 });
        // The neighbour follows at a distance of 100. With moveTo at (400, 300) it ends up centred
        // on (300, 300), right under the pointer that is still held down.
        image.rectTransform().SetAnchoredPosition(release.moveTo);
        if (beside)
            beside->SetAnchoredPosition(release.moveTo - glm::vec2(100, 0));
        switch (release.meanwhile) {
        case Meanwhile::Nothing: break;
        case Meanwhile::ItsGroupLetsTouchesThrough: group.SetBlocksRaycasts(false); break;
        case Meanwhile::ABoxTakingTapsComesOverIt:
            // Created after the square on the same canvas, so it is drawn above it. In the row
            // where the square moves to (340, 300), the box reaches from 250 to 350 and covers
            // both the pointer and the pressed point's new place.
            made.push_back(&Square("box", { 300, 300 }).gameObject());
            others.push_back(&made.back()->AddComponent<Tapper>());
            break;
        case Meanwhile::ABlockingPanelOfAnotherCanvasComesOverIt:
            // Anchored to all four corners with no extra size, the panel fills the whole upper
            // canvas. It has an image but no handler, so it can only block the touch, never take
            // it.
            made.push_back(&MakeElement(modal.transform(), "panel", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 }).gameObject());
            made.back()->AddComponent<ui::Image>();
            break;
        case Meanwhile::ItIsNoLongerARaycastTarget: image.SetRaycastTarget(false); break;
        case Meanwhile::ItsRaycasterIsSwitchedOff: raycaster.SetEnabled(false); break;
        }
        // Lays out the moved and added elements, so that the release is judged against the new
        // arrangement.
        UpdateUi();
        events().PointerUp(0, release.releaseAt);
        EXPECT_EQ(
            target.log, release.clicks ? std::vector<std::string>({ "down", "up", "click" }) : std::vector<std::string>({ "down", "up" }));
        // The release may land on one of these, but without a press of their own they must get
        // neither an up nor a click.
        for (const Tapper* other : others)
            EXPECT_TRUE(other->log.empty()) << other->gameObject().Name() << " took no press";
        // Done after each round, since the raycaster is shared by all of them and a disabled one
        // would let the following presses reach nothing.
        raycaster.SetEnabled(true);
        for (GameObject* object : made)
            object->SetActive(false);
    }
}

// The same for an object of the 3D world: it clicks where it was pressed, though it moved away or a
// neighbour moved with it under the pointer, nearer the camera or farther, but not once its collider is
// switched off.
TEST_F(EventSystemTest, AColliderLetGoWhereItWasPressedClicksUnlessItNoLongerTakesTouches)
{
    enum class Meanwhile {
        ItMovesAway,
        ItsColliderIsSwitchedOff,
        ANearerNeighbourMovesUnderThePointer,
        AFartherNeighbourMovesUnderThePointer,
    };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        bool clicks;
    };
    // Whether the neighbour is nearer or farther must make no difference, so both rows expect a
    // click. Only the disabled collider loses it.
    const Case cases[] = {
        { "it moves away", Meanwhile::ItMovesAway, true },
        { "its collider switched off", Meanwhile::ItsColliderIsSwitchedOff, false },
        { "a nearer neighbour moves under the pointer", Meanwhile::ANearerNeighbourMovesUnderThePointer, true },
        { "a farther neighbour moves under the pointer", Meanwhile::AFartherNeighbourMovesUnderThePointer, true },
    };
    // The fixture's canvas holds no graphics in this test, so nothing there is hit before the
    // colliders.
    GameObject& cameraObject = GameObject::Create("Camera");
    const Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<PhysicsRaycaster>();
    for (const Case& release : cases) {
        SCOPED_TRACE(release.name);
        // A unit box, and beside it one touching its right side a little nearer or farther: pressed
        // near their shared edge, both then move a fifth of their width to the left.
        GameObject& box = GameObject::Create("Box");
        box.transform().SetPosition({ 0, 0, 10 });
        auto& collider = box.AddComponent<BoxCollider>();
        auto& tapper = box.AddComponent<Tapper>();
        GameObject* neighbour = nullptr;
        Tapper* other = nullptr;
        if (release.meanwhile == Meanwhile::ANearerNeighbourMovesUnderThePointer
            || release.meanwhile == Meanwhile::AFartherNeighbourMovesUnderThePointer) {
            neighbour = &GameObject::Create("Neighbour");
            // The neighbour spans 0.5 to 1.5 across and meets the box at 0.5. Its front face is at
            // a depth of 9.3 or 9.7, against 9.5 for the box.
            neighbour->transform().SetPosition(
                { 1, 0, release.meanwhile == Meanwhile::ANearerNeighbourMovesUnderThePointer ? 9.8f : 10.2f });
            neighbour->AddComponent<BoxCollider>();
            other = &neighbour->AddComponent<Tapper>();
        }
        UpdateUi();
        // A point on the box's front face, 0.1 from the edge shared with the neighbour. It is
        // turned into a screen position once and used for both press and release, so the pointer
        // itself never moves.
        const glm::vec2 at(camera.WorldToScreenPoint({ 0.4f, 0, 9.5f }));
        events().PointerDown(0, at);
        switch (release.meanwhile) {
        case Meanwhile::ItMovesAway: box.transform().SetPosition({ 100, 0, 10 }); break;
        case Meanwhile::ItsColliderIsSwitchedOff:
            // The box also moves away, as in the first case, so the two differ only in whether the
            // collider still takes touches.
            box.transform().SetPosition({ 100, 0, 10 });
            collider.SetEnabled(false);
            break;
        case Meanwhile::ANearerNeighbourMovesUnderThePointer:
        case Meanwhile::AFartherNeighbourMovesUnderThePointer:
            // After the shift the box spans -0.7 to 0.3 and the neighbour 0.3 to 1.3, so the
            // pressed place at 0.4 now belongs to the neighbour.
            box.transform().SetPosition({ -0.2f, 0, 10 });
            neighbour->transform().SetPosition(neighbour->transform().position() - glm::vec3(0.2f, 0, 0));
            break;
        }
        // Checks the premise before the release: the neighbour must really be the first hit under
        // the pointer. Otherwise a click on the box would prove nothing about neighbours.
        if (neighbour) {
            std::vector<RaycastResult> under;
            PointerEventData probe;
            probe.position = at;
            events().RaycastAll(probe, under);
            ASSERT_FALSE(under.empty());
            ASSERT_EQ(under.front().gameObject.Get(), neighbour) << "the neighbour has come under the pointer";
        }
        events().PointerUp(0, at);
        EXPECT_EQ(
            tapper.log, release.clicks ? std::vector<std::string>({ "down", "up", "click" }) : std::vector<std::string>({ "down", "up" }));
        if (other) {
            EXPECT_TRUE(other->log.empty()) << "the neighbour took no press";
            // The next case puts its objects in the same places, so this one's must no longer be
            // hit.
            neighbour->SetActive(false);
        }
        box.SetActive(false);
    }
}

// Moves a mouse, with no button pressed, from one child to its sibling and then off the panel.
// Each child gets its own enter and exit, and the parent must not notice the change between them.
TEST_F(EventSystemTest, EnterAndExitWalkTheHierarchyToTheSharedParent)
{
    auto& panel = Square("panel", { 300, 300 }).gameObject().AddComponent<Recorder>();
    // The panel's corner is at (250, 250), so the children are centred on (280, 300) and (320,
    // 300). At 20 pixels wide they leave a gap from 290 to 310 between them.
    ui::Image& first = Square("first", { 30, 50 }, &panel.transform());
    first.rectTransform().SetSizeDelta({ 20, 20 });
    ui::Image& second = Square("second", { 70, 50 }, &panel.transform());
    second.rectTransform().SetSizeDelta({ 20, 20 });
    auto& a = first.gameObject().AddComponent<Recorder>();
    auto& b = second.gameObject().AddComponent<Recorder>();
    UpdateUi();
    int mouse = EventSystem::MOUSE_POINTER_ID;
    events().PointerMove(mouse, { 280, 300 });
    events().PointerMove(mouse, { 320, 300 });
    // Outside the panel, so the second child and the panel are both exited.
    events().PointerMove(mouse, { 700, 500 });
    EXPECT_EQ(a.Joined(), "enter -1, exit -1");
    EXPECT_EQ(b.Joined(), "enter -1, exit -1");
    EXPECT_EQ(panel.Joined(), "enter -1, exit -1") << "the shared parent is entered once";
}

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheOthersStillRun)
{
    // Handles down only, so the enter before it passes without an exception.
    class Thrower : public Component, public PointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    ui::Image& image = Square("target", { 300, 300 });
    // Added before the recorder on the same object, so that an exception which stopped the other
    // handlers would show as a missing "down 0".
    image.gameObject().AddComponent<Thrower>();
    auto& recorder = image.gameObject().AddComponent<Recorder>();
    UpdateUi();
    // Has to exist before the press, since it is to catch the error logged while the event is
    // being handled.
    LogCapture capture;
    events().PointerDown(0, { 300, 300 });
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(recorder.Joined(), "enter 0, down 0");
}

TEST_F(EventSystemTest, CollidersAreHitThroughACameraAndOverlaysStayOnTop)
{
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<PhysicsRaycaster>();
    GameObject& box = GameObject::Create("Box");
    // The box stands straight ahead on the z axis and is expected under the screen point (400,
    // 300) used below.
    box.transform().SetPosition({ 0, 0, 10 });
    box.AddComponent<BoxCollider>();
    auto& boxRecorder = box.AddComponent<Recorder>();
    UpdateUi();
    events().PointerDown(0, { 400, 300 });
    events().PointerUp(0, { 400, 300 });
    EXPECT_EQ(boxRecorder.Joined(), "enter 0, down 0, up 0, click 0, exit 0");

    boxRecorder.log.clear();
    // This square is centred on the same screen point as the box. Canvas graphics must win over
    // colliders, so the box gets nothing from the second press, not even an enter.
    auto& overlay = Square("overlay", { 400, 300 }).gameObject().AddComponent<Recorder>();
    UpdateUi();
    events().PointerDown(0, { 400, 300 });
    EXPECT_EQ(overlay.Joined(), "enter 0, down 0");
    EXPECT_TRUE(boxRecorder.log.empty());
}

} // namespace
