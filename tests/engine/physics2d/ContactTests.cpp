/*
 * Runs the 2D physics step by step and compares the contact hooks it raises, line by line and in
 * order. Objects made by the fixture carry a recorder that writes to one shared journal; a test
 * moves, resizes, disables or destroys colliders between steps and then takes the lines of the
 * next step. A pair raises enter on the first step that finds it overlapping, stay on later ones,
 * and exit once it is apart. Disabling a collider or deactivating its object raises the exits
 * right away, outside any step.
 */
#include "ContactRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DWorld.h"
#include "tests/support/RuntimeTest.h"

#include <stdexcept>

using namespace engine;

namespace {

class Contacts : public RuntimeTest {
protected:
    // StepAndTake counts on this matching the runtime's fixed delta time; with another value a
    // frame could run no step or several.
    static constexpr float Step = 0.02f; // one fixed step per frame

    // The recorder points at the fixture's journal, so all objects of a test write to one list and
    // the order between them can be checked. Pairs are reported in the order their colliders were
    // enabled, so the order of Make calls matters to the expected lines.
    template<typename Collider = BoxCollider2D> Collider& Make(const std::string& name, glm::vec2 position)
    {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition({ position, 0 });
        object.AddComponent<ContactRecorder>().journal = &journal;
        return object.AddComponent<Collider>();
    }

    // Runs one fixed step and returns what it raised.
    std::vector<std::string> StepAndTake()
    {
        // Drops lines raised between steps, such as the exits from disabling a collider, so the
        // result holds this frame's lines and no others.
        journal.clear();
        Frame(Step);
        return std::exchange(journal, {});
    }

    using Lines = std::vector<std::string>;
    std::vector<std::string> journal;
};

TEST_F(Contacts, AMovingBoxBeginsStaysAndEnds)
{
    auto& mover = Make("Mover", { -2, 0 });
    Make("Wall", { 0, 0 });
    std::vector<Lines> steps;
    for (int step = 0; step < 6; ++step) {
        steps.push_back(StepAndTake());
        // Moves after the step, so the next step is the first to see the new place: step n tests x
        // = -2 + 0.75n.
        mover.transform().Translate({ 0.75f, 0, 0 });
    }
    // x: -2 (apart), -1.25 (apart), -0.5 (overlap), 0.25, 1.0 (edges touch: apart), 1.75
    std::vector<Lines> expected { {}, {}, { "Mover enter Wall", "Wall enter Mover" }, { "Mover stay Wall", "Wall stay Mover" },
        { "Mover exit Wall", "Wall exit Mover" }, {} };
    EXPECT_EQ(steps, expected);
}

TEST_F(Contacts, TouchingEdgesAreNotAContact)
{
    auto& left = Make("Left", { 0, 0 });
    auto& right = Make("Right", { 1, 0 });
    Make("Corner", { 2, 1 }); // touches Right at a corner only
    EXPECT_EQ(StepAndTake(), Lines {});
    // IsTouching answers from the contacts found by the last step, so it is asked after
    // StepAndTake.
    EXPECT_FALSE(left.IsTouching(right));
    // The unit boxes now overlap by 0.001, which is already enough for a contact.
    right.transform().SetPosition({ 0.999f, 0, 0 });
    EXPECT_EQ(StepAndTake(), (Lines { "Left enter Right", "Right enter Left" }));
    EXPECT_TRUE(left.IsTouching(right));
    EXPECT_TRUE(right.IsTouching(left));
}

TEST_F(Contacts, NeighboursOnAScaledGridNeverTouch)
{
    // A maze row: unit cells placed at x + 0.5 under a container scaled by 4 and moved off the origin.
    GameObject& container = GameObject::Create("Container");
    // Neighbouring cells share an edge, but its world position is worked out separately for each
    // cell, as with -31.7 + 4 for the first two. Rounding can make the two results differ
    // slightly, and that must not count as an overlap.
    container.transform().SetPosition({ -31.7f, 11.3f, 10 });
    container.transform().SetLocalScale({ 4, 4, 1 });
    for (int x = 0; x < 16; ++x) {
        GameObject& cell = GameObject::Create("cell", container.transform());
        cell.transform().SetLocalPosition({ x + 0.5f, 3.5f, 0 });
        cell.AddComponent<BoxCollider2D>();
        cell.AddComponent<ContactRecorder>().journal = &journal;
    }
    EXPECT_EQ(StepAndTake(), Lines {});
    // The world must hold no contact at all; an empty journal alone would not show that.
    EXPECT_EQ(Physics2DWorld::Instance().contactCount(), 0);
}

TEST_F(Contacts, CirclesMeetCirclesAndBoxes)
{
    auto& ball = Make<CircleCollider2D>("Ball", { 0, 0 });
    auto& marble = Make<CircleCollider2D>("Marble", { 0.9f, 0 }); // radii 0.5 each: they overlap
    Make("Crate", { 0.0f, -0.99f });                             // the ball's bottom dips 0.01 into it
    EXPECT_EQ(StepAndTake(), (Lines { "Ball enter Marble", "Marble enter Ball", "Ball enter Crate", "Crate enter Ball" }));

    // Off the crate's corner (0.5, -0.49) the bounding boxes still overlap, the shapes do not.
    ball.transform().SetPosition({ 0.9f, -0.09f, 0 });
    marble.transform().SetPosition({ 5, 5, 0 });
    // The ball's centre is 0.4 from the corner on both axes, about 0.57 away in all and more than
    // its radius of 0.5, so the contact with the crate ends too.
    Lines expected { "Ball exit Marble", "Marble exit Ball", "Ball exit Crate", "Crate exit Ball" };
    EXPECT_EQ(StepAndTake(), expected);
}

TEST_F(Contacts, ATurnedBoxIsTestedByItsShapeNotItsBounds)
{
    auto& diamond = Make("Diamond", { 0, 0 });
    diamond.transform().SetEulerAngles({ 0, 0, 45 });
    // The square's nearest corner is (0.65, 0.25). The diamond covers points with |x| + |y| up to
    // about 0.71, and 0.65 + 0.25 = 0.9 is outside. Size 1.6 raises that limit to about 1.13,
    // which takes the corner in.
    Make("Square", { 1.15f, 0.75f }); // inside the diamond's bounds, outside the diamond
    EXPECT_EQ(StepAndTake(), Lines {});
    diamond.SetSize({ 1.6f, 1.6f });
    EXPECT_EQ(StepAndTake(), (Lines { "Diamond enter Square", "Square enter Diamond" }));
}

TEST_F(Contacts, TwoContactsInOneStepComeInTheOrderTheCollidersWereEnabled)
{
    // Made first, so despite its name it leads the pairs it is part of. The enabling order here is
    // Late, Bullet, Early.
    Make("Late", { 5, 0 });
    auto& bullet = Make("Bullet", { -5, 0 });
    Make("Early", { 5.2f, 0.3f });
    EXPECT_EQ(StepAndTake(), (Lines { "Late enter Early", "Early enter Late" }));
    bullet.transform().SetPosition({ 5.1f, 0, 0 }); // into both at once
    // Pairs come by their first collider, then their second: (Late, Bullet), (Late, Early), (Bullet, Early).
    Lines expected { "Late enter Bullet", "Bullet enter Late", "Late stay Early", "Early stay Late", "Bullet enter Early",
        "Early enter Bullet" };
    EXPECT_EQ(StepAndTake(), expected);
    EXPECT_EQ(StepAndTake(),
        (Lines { "Late stay Bullet", "Bullet stay Late", "Late stay Early", "Early stay Late", "Bullet stay Early", "Early stay Bullet" }));
}

TEST_F(Contacts, ADestroyedColliderEndsItsContactsOnce)
{
    Make("Ship", { 0, 0 });
    auto& bullet = Make("Bullet", { 0.5f, 0 });
    StepAndTake();
    journal.clear();
    Destroy(bullet.gameObject());
    Frame(Step); // the step still sees the bullet; it goes at the end of the frame
    // The bullet gets no exit line of its own, because it is going away; the ship, which stays, is
    // told once.
    Lines expected { "Ship stay Bullet", "Bullet stay Ship", "Ship exit Bullet" };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(StepAndTake(), Lines {});
    EXPECT_EQ(Physics2DWorld::Instance().contactCount(), 0);
}

TEST_F(Contacts, ABulletThatDestroysItselfOnAHitLeavesCleanly)
{
    auto& enemy = Make("Enemy", { 0, 0 });
    auto& bullet = Make("Bullet", { 3, 0 });
    bullet.GetComponent<ContactRecorder>()->onEnter = [&](const Collision2D& collision) {
        // In the bullet's own hook otherCollider is its own collider and collider is the one it
        // hit.
        EXPECT_EQ(collision.otherCollider, &bullet);
        EXPECT_EQ(collision.collider, &enemy);
        Destroy(bullet.gameObject());
    };
    StepAndTake();
    bullet.transform().SetPosition({ 0.5f, 0, 0 });
    // Destroy waits until the end of the frame, so the bullet still writes its enter line after
    // the enemy's, and the enemy's exit follows when the bullet is removed.
    EXPECT_EQ(StepAndTake(), (Lines { "Enemy enter Bullet", "Bullet enter Enemy", "Enemy exit Bullet" }));
    EXPECT_FALSE(enemy.IsTouchingLayers());
}

TEST_F(Contacts, DestroyingTheOtherSideInsideAHookSkipsItsHalf)
{
    auto& player = Make("Player", { 0, 0 });
    Make("Wall", { 0.5f, 0 });
    // DestroyImmediate removes the wall while the pair is still being reported. The wall must not
    // hear its enter any more, but the player still gets the exit that matches its own.
    player.GetComponent<ContactRecorder>()->onEnter = [&](const Collision2D& collision) { DestroyImmediate(collision.gameObject()); };
    EXPECT_EQ(StepAndTake(), (Lines { "Player enter Wall", "Player exit Wall" }));
    EXPECT_EQ(StepAndTake(), Lines {});
}

TEST_F(Contacts, DisablingAColliderEndsItsContactsAtOnceOnBothSides)
{
    auto& door = Make("Door", { 0, 0 });
    Make("Key", { 0.5f, 0 });
    // Sets up the contact and leaves the journal empty, so the lines checked next can come from
    // SetEnabled alone.
    StepAndTake();
    door.SetEnabled(false);
    EXPECT_EQ(journal, (Lines { "Door exit Key", "Key exit Door" }));
    EXPECT_EQ(StepAndTake(), Lines {});
    door.SetEnabled(true);
    EXPECT_EQ(StepAndTake(), (Lines { "Key enter Door", "Door enter Key" })); // the door re-enabled comes later now
}

TEST_F(Contacts, DeactivatingAnObjectEndsItsContactsForTheOtherSide)
{
    auto& box = Make("Box", { 0, 0 });
    Make("Lid", { 0, 0.5f });
    StepAndTake();
    box.gameObject().SetActive(false);
    // The box hears nothing because its object is inactive by then. Disabling just the collider,
    // as in the test above, tells both sides.
    EXPECT_EQ(journal, Lines { "Lid exit Box" });
}

TEST_F(Contacts, IgnoredLayersNeverTouch)
{
    auto& fish = Make("Fish", { 0, 0 });
    auto& net = Make("Net", { 0.2f, 0 });
    fish.gameObject().SetLayer(8);
    net.gameObject().SetLayer(9);
    // Given as (9, 8) and asked as (8, 9): the order of the two layers does not matter.
    Physics2D::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(StepAndTake(), Lines {});
    net.gameObject().SetLayer(10);
    EXPECT_EQ(StepAndTake(), (Lines { "Fish enter Net", "Net enter Fish" }));
    // The mask is matched against the layer of the other object, here the net on layer 10.
    EXPECT_TRUE(fish.IsTouchingLayers(1u << 10));
    EXPECT_FALSE(fish.IsTouchingLayers(1u << 9));
    // The shapes still overlap, but the ignored layer pair ends the running contact with a normal
    // exit.
    net.gameObject().SetLayer(9);
    EXPECT_EQ(StepAndTake(), (Lines { "Fish exit Net", "Net exit Fish" }));
}

TEST_F(Contacts, ATriggerOnEitherSideRaisesTriggerHooks)
{
    auto& zone = Make<CircleCollider2D>("Zone", { 0, 0 });
    // One trigger is enough to turn the hooks of both sides into trigger hooks; the walker's
    // collider stays an ordinary one.
    zone.SetIsTrigger(true);
    zone.SetRadius(2);
    auto& walker = Make("Walker", { 1, 0 });
    EXPECT_EQ(StepAndTake(), (Lines { "Zone trigger-enter Walker", "Walker trigger-enter Zone" }));
    EXPECT_EQ(StepAndTake(), (Lines { "Zone trigger-stay Walker", "Walker trigger-stay Zone" }));
    walker.transform().SetPosition({ 5, 0, 0 });
    EXPECT_EQ(StepAndTake(), (Lines { "Zone trigger-exit Walker", "Walker trigger-exit Zone" }));
}

TEST_F(Contacts, ChildCollidersFollowTheirParentsScaleAndOffset)
{
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalScale({ 2, 2, 1 });
    GameObject& child = GameObject::Create("Child", parent.transform());
    child.AddComponent<ContactRecorder>().journal = &journal;
    auto& box = child.AddComponent<BoxCollider2D>();
    box.SetOffset({ 1, 0 }); // world centre (2, 0), world size 2
    // The parent's scale doubles both the offset and the size, so the child's box spans x from 1
    // to 3. The probe's left edge at 2.9 is just inside it.
    Make("Probe", { 3.4f, 0 });
    EXPECT_EQ(StepAndTake(), (Lines { "Child enter Probe", "Probe enter Child" }));
    Bounds2D bounds = box.bounds();
    EXPECT_EQ(bounds.min, glm::vec2(1, -1));
    EXPECT_EQ(bounds.max, glm::vec2(3, 1));
}

// A hook that throws is logged and the others still hear the contact.
class Thrower final : public Component {
protected:
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
};

TEST_F(Contacts, AThrowingHookIsLoggedAndTheRestGoOn)
{
    auto& rock = Make("Rock", { 0, 0 });
    // Sits on the same object as a recorder, so the test shows that neither Rock's other component
    // nor the pebble loses the contact when one hook throws.
    rock.gameObject().AddComponent<Thrower>();
    Make("Pebble", { 0.5f, 0 });
    LogCapture log;
    EXPECT_EQ(StepAndTake(), (Lines { "Rock enter Pebble", "Pebble enter Rock" }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnCollisionEnter2D on 'Rock' threw: boom"));
}

TEST_F(Contacts, StepsFollowTheFixedClock)
{
    Time::SetFixedDeltaTime(0.25f);
    Make("A", { 0, 0 });
    Make("B", { 0.5f, 0 });
    journal.clear();
    // 0.125 is less than the fixed step of 0.25 and is carried over. With the next 0.375 it makes
    // 0.5, exactly two steps: the first raises enter, the second stay. These fractions are exact
    // in binary, so rounding cannot change the number of steps.
    Frame(0.125f); // not yet a fixed step
    EXPECT_TRUE(journal.empty());
    Frame(0.375f); // two steps
    EXPECT_EQ(journal, (Lines { "A enter B", "B enter A", "A stay B", "B stay A" }));
}

} // namespace
