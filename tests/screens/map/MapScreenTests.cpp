/*
 * Walks the town map with scripted keys and checks its nodes, arrows, sounds, recorded visits and
 * the ghost hidden at the graveyard. OpenMap puts a map on a device, Press or Shake feeds the
 * input, and WaitForIdle lets a walk finish before the next check. The map shows a place by moving
 * its node container to minus that node's x, so positions are read from the container. Two devices
 * are set up, because only the focused one may react to keys and shakes. The ghost tests add up
 * shaking time frame by frame, so their lengths are given in frames.
 */
#include "tests/screens/ScreenSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "data/progression/GoalManager.h"
#include "data/progression/ItemReceipt.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/core/CanvasGroup.h"
#include "foundation/messaging/Messenger.h"
#include "screens/map/AbstractMapScreenNode.h"
#include "screens/map/MapScreen.h"
#include "screens/map/MapScreenGraveyardNode.h"

#include <algorithm>
#include <map>

namespace {

using Key = engine::input::KeyCode;

// The places from left to right; the position in this list is the index the map reports for the
// node.
const MapNodeID AUTHORED_ORDER[] = { MapNodeID::Home, MapNodeID::Diner, MapNodeID::Hospital, MapNodeID::School, MapNodeID::Graveyard,
    MapNodeID::Arcade, MapNodeID::Gym };

class MapScreenTest : public ScreenSceneTest {
protected:
    void SetUp() override
    {
        ScreenSceneTest::SetUp();
        // The second device is there for the tests of an unfocused map.
        UnlockSlots(2);
        for (int i = 0; i < 2; ++i) {
            HatchDefault(i);
            // Moved a day ahead so that no idle love becomes due during a test.
            Slot(i).creatureData.SetIdleLoveDate(DateTime::Now().AddDays(1));
        }
        // Saved before the scene is built, so that it starts from this record.
        PlayerData::Save();
        manager = &MakeScreenScene();
        Frame();
        keys = &engine::input::ScriptedInputBackend::Install();
    }

    Device& DeviceAt(int index) { return *manager->GetDevice(index); }

    MapScreen& OpenMap(MapNodeID node, int device = 0)
    {
        ScreensOf(DeviceAt(device)).GoToMap(node);
        auto* map = dynamic_cast<MapScreen*>(Shown(DeviceAt(device)));
        EXPECT_NE(map, nullptr) << "the authored map did not open";
        return *map;
    }

    void Press(Key key)
    {
        // The key is held for one frame and up for the next, so a following press of the same key
        // counts as a new one.
        keys->KeyDown(key);
        Frame();
        keys->KeyUp(key);
        Frame();
    }

    // Frames until the map stands still again (at most `limit` frames).
    void WaitForIdle(const MapScreen& map, int limit = 300)
    {
        for (int i = 0; i < limit && map.CurrentState() != MapScreen::State::Idle; ++i)
            Frame();
        // Ends only this helper when it fails; the calling test goes on.
        ASSERT_EQ(map.CurrentState(), MapScreen::State::Idle);
    }

    // The current place is centred when this is minus its node's x, so a node at 60 gives -60.
    static float ContainerX(MapScreen& map) { return map.transform().Find("NodeContainer")->localPosition().x; }
    static bool ArrowShown(MapScreen& map, const char* name) { return map.transform().Find(name)->gameObject().activeSelf(); }
    static float PanelAlpha(MapScreen& map, const char* name)
    {
        return map.transform().Find(name)->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha();
    }
    // Null when no node has the ID.
    static AbstractMapScreenNode* NodeWith(MapScreen& map, MapNodeID id)
    {
        for (AbstractMapScreenNode* node : map.Nodes())
            if (node->ID() == id)
                return node;
        return nullptr;
    }

    int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    DeviceManager* manager = nullptr;
    engine::input::ScriptedInputBackend* keys = nullptr;
};

} // namespace

TEST_F(MapScreenTest, TheMapStandsAtTheNodeItWasOpenedFor)
{
    struct StartCase {
        MapNodeID start;
        int index;
    };
    // The expected index follows the authored order; an ID without a node must fall back to 0.
    const StartCase cases[] = {
        { MapNodeID::Home, 0 },
        { MapNodeID::Diner, 1 },
        { MapNodeID::Hospital, 2 },
        { MapNodeID::School, 3 },
        { MapNodeID::Graveyard, 4 },
        { MapNodeID::Arcade, 5 },
        { MapNodeID::Gym, 6 },
        // No node has these: the leftmost.
        { MapNodeID::None, 0 },
        { static_cast<MapNodeID>(7000), 0 },
    };
    for (const StartCase& start : cases) {
        SCOPED_TRACE(EnumName(start.start));
        MapScreen& map = OpenMap(start.start);
        Frame();
        ASSERT_EQ(map.Nodes().size(), std::size(AUTHORED_ORDER));
        EXPECT_EQ(map.CurrentNodeIndex(), start.index);
        AbstractMapScreenNode* current = map.CurrentNode();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->ID(), AUTHORED_ORDER[start.index]);
        EXPECT_TRUE(current->IsFocused());
        // Exactly one node may have the focus, so all the others are checked as well.
        for (AbstractMapScreenNode* node : map.Nodes())
            EXPECT_EQ(node->IsFocused(), node == current) << EnumName(node->ID());
        EXPECT_FLOAT_EQ(ContainerX(map), -current->transform().localPosition().x);
        // An arrow shows only where there is a place to walk to: none to the left at index 0, none
        // to the right at index 6.
        EXPECT_EQ(ArrowShown(map, "ArrowLeft"), start.index > 0);
        EXPECT_EQ(ArrowShown(map, "ArrowRight"), start.index < 6);
        EXPECT_FLOAT_EQ(PanelAlpha(map, "PanelUnlocked"), 1);
        EXPECT_FLOAT_EQ(PanelAlpha(map, "PanelLocked"), 0);
        EXPECT_FALSE(DeviceAt(0).CreatureDisplay()->Visible()) << "the creature shows on the map";
    }
}

TEST_F(MapScreenTest, NodesAreOrderedByTheirPlaceLeftToRight)
{
    MapScreen& map = OpenMap(MapNodeID::Home);
    // Move the places about: the authored hierarchy order no longer matches the left-to-right order.
    const std::map<MapNodeID, float> placed = { { MapNodeID::Gym, -300 }, { MapNodeID::Home, -100 }, { MapNodeID::Graveyard, 20 },
        { MapNodeID::Diner, 60 }, { MapNodeID::Arcade, 61 }, { MapNodeID::School, 200 }, { MapNodeID::Hospital, 900 } };
    // Each node needs an entry in the table, since at() throws for a missing one.
    for (AbstractMapScreenNode* node : map.Nodes())
        node->transform().SetLocalPosition({ placed.at(node->ID()), 0, 0 });
    // Setup has to run again after the move: it sorts the nodes anew and centres the one asked
    // for. The diner at 60 is now the fourth from the left, so index 3 and a container at -60.
    map.Setup(MapNodeID::Diner);

    std::vector<MapNodeID> order;
    for (AbstractMapScreenNode* node : map.Nodes())
        order.push_back(node->ID());
    const std::vector<MapNodeID> expected = { MapNodeID::Gym, MapNodeID::Home, MapNodeID::Graveyard, MapNodeID::Diner, MapNodeID::Arcade,
        MapNodeID::School, MapNodeID::Hospital };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(map.CurrentNodeIndex(), 3);
    EXPECT_FLOAT_EQ(ContainerX(map), -60);
    for (AbstractMapScreenNode* node : map.Nodes())
        EXPECT_EQ(node->IsFocused(), node->ID() == MapNodeID::Diner) << EnumName(node->ID());
}

TEST_F(MapScreenTest, AWalkMovesInTenthsOfASecondWithOneStepSoundEach)
{
    struct WalkCase {
        const char* name;
        // 0 keeps the authored distance.
        float distance;
        // One position for each started tenth of a second. 40 units take 0.3125 s and give 4, 256
        // units take 2 s and give 20, 12.8 units take 0.1 s and give 1.
        int steps; // positions shown, the last one the target
    };
    const WalkCase cases[] = {
        { "two neighbours of the town", 0, 4 }, // the authored distance, 40 units: 0.3125 s
        { "256 units apart", 256, 20 },
        { "exactly one step's way apart", 12.8f, 1 },
    };
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(walk.name);
        MapScreen& map = OpenMap(MapNodeID::Home);
        AbstractMapScreenNode* home = NodeWith(map, MapNodeID::Home);
        AbstractMapScreenNode* diner = NodeWith(map, MapNodeID::Diner);
        const float homeX = home->transform().localPosition().x;
        // The other places are pushed 1000 units to the right, so that none comes to lie between
        // Home and a diner 256 units away.
        if (walk.distance > 0) {
            // The diner stays Home's right-hand neighbour, at the distance asked for.
            for (AbstractMapScreenNode* node : map.Nodes())
                if (node != home && node != diner)
                    node->transform().SetLocalPosition(node->transform().localPosition() + glm::vec3(1000, 0, 0));
            diner->transform().SetLocalPosition({ homeX + walk.distance, 0, 0 });
            // Makes the map take in the new positions before the walk.
            map.Setup(MapNodeID::Home);
        }
        const float distance = diner->transform().localPosition().x - homeX;
        Frame();
        sounds.clear();

        std::vector<float> shown;
        keys->KeyDown(Key::RightArrow);
        Frame();
        keys->KeyUp(Key::RightArrow);
        EXPECT_EQ(map.CurrentState(), MapScreen::State::Animating);
        EXPECT_FALSE(home->IsFocused());
        EXPECT_FALSE(ArrowShown(map, "ArrowLeft"));
        EXPECT_FALSE(ArrowShown(map, "ArrowRight"));
        EXPECT_FLOAT_EQ(PanelAlpha(map, "PanelUnlocked"), 0);
        // Starts at the position before the walk, so only positions the walk itself shows are
        // collected.
        float last = -homeX;
        for (int i = 0; i < 400 && map.CurrentState() != MapScreen::State::Idle; ++i) {
            // The container rests between two steps, so a position is noted only when it differs
            // from the last one.
            if (ContainerX(map) != last) {
                last = ContainerX(map);
                shown.push_back(last);
            }
            // Presses during the walk are not read.
            if (i == 5)
                keys->KeyDown(Key::RightArrow);
            if (i == 7)
                keys->KeyUp(Key::RightArrow);
            Frame();
        }
        ASSERT_EQ(map.CurrentState(), MapScreen::State::Idle);
        EXPECT_EQ(map.CurrentNode(), diner);
        EXPECT_TRUE(diner->IsFocused());
        // A fatal check, because the lines below index into the list and read its last entry.
        ASSERT_EQ(static_cast<int>(shown.size()), walk.steps);
        EXPECT_FLOAT_EQ(shown.back(), -(homeX + distance));
        // Each intermediate position is the linear blend at k tenths of the walk's time.
        const float duration = distance / MapScreen::WALK_SPEED;
        // For 40 units the first step covers 0.1 / 0.3125 = 0.32 of the way, 12.8 units, and the
        // third 38.4. The fourth would overshoot, so it is the target itself, checked above and
        // left out here.
        for (int k = 1; k < walk.steps; ++k)
            EXPECT_NEAR(shown[static_cast<std::size_t>(k - 1)], -homeX - distance * (0.1f * k / duration), 1e-3f) << k;

        std::vector<std::string> steps;
        // Other sounds may play during the walk; only the footsteps are compared.
        for (const std::string& sound : sounds)
            if (sound.starts_with("map_walk_"))
                steps.push_back(sound);
        ASSERT_EQ(static_cast<int>(steps.size()), walk.steps);
        // The two footstep sounds alternate, beginning with the b one.
        for (std::size_t k = 0; k < steps.size(); ++k)
            EXPECT_EQ(steps[k], k % 2 == 0 ? "map_walk_b" : "map_walk_a") << k;
        // One further than the start, although the key was pressed again on the way.
        EXPECT_EQ(map.CurrentNodeIndex(), 1) << "a press during the walk walked on";
    }
}

TEST_F(MapScreenTest, EdgesRefuseAndTheBackKeyWalksTowardsTheFirstNode)
{
    MapScreen& map = OpenMap(MapNodeID::Home);
    Frame();
    sounds.clear();
    // At the left end the arrow key is refused aloud, unlike the back key further down, which
    // stays silent there.
    Press(Key::LeftArrow);
    EXPECT_EQ(Count("ui_unable"), 1);
    EXPECT_EQ(map.CurrentState(), MapScreen::State::Idle);
    EXPECT_EQ(map.CurrentNodeIndex(), 0);

    MapScreen& right = OpenMap(MapNodeID::Gym);
    Frame();
    sounds.clear();
    Press(Key::RightArrow);
    EXPECT_EQ(Count("ui_unable"), 1);
    EXPECT_EQ(right.CurrentNodeIndex(), 6);

    MapScreen& back = OpenMap(MapNodeID::Hospital);
    Frame();
    // From the hospital at index 2 each back key walks one place to the left.
    for (int expected : { 1, 0 }) {
        Press(Key::Escape);
        WaitForIdle(back);
        EXPECT_EQ(back.CurrentNodeIndex(), expected);
    }
    sounds.clear();
    Press(Key::Escape);
    // Time for a late reaction, so that the silence checked below means something.
    Frames(10);
    EXPECT_EQ(back.CurrentNodeIndex(), 0);
    EXPECT_EQ(back.CurrentState(), MapScreen::State::Idle);
    EXPECT_TRUE(sounds.empty()) << "the back key at the first node did something";
}

TEST_F(MapScreenTest, CenterEntersThePlaceAndRecordsTheVisit)
{
    struct EnterCase {
        MapNodeID node;
        Screens opened;
    };
    // School, arcade and gym share one screen, so the opened screen alone does not tell which
    // place was entered; the recorded visit does.
    const EnterCase cases[] = {
        { MapNodeID::Home, Screens::Home },
        { MapNodeID::Diner, Screens::Food },
        { MapNodeID::Hospital, Screens::Hospital },
        { MapNodeID::School, Screens::GameSelect },
        { MapNodeID::Graveyard, Screens::Graveyard },
        { MapNodeID::Arcade, Screens::GameSelect },
        { MapNodeID::Gym, Screens::GameSelect },
    };
    for (const EnterCase& enter : cases) {
        SCOPED_TRACE(EnumName(enter.node));
        OpenMap(enter.node);
        Frame();
        // The place must be unvisited before the press, or the check after it would prove nothing.
        ASSERT_FALSE(Saved().HasMapScreenBeenVisited(enter.node));
        sounds.clear();
        // The up arrow stands for the centre button.
        Press(Key::UpArrow);
        EXPECT_EQ(ScreensOf(DeviceAt(0)).CurrentScreenID(), enter.opened);
        EXPECT_EQ(Count("ui_confirm"), 1);
        EXPECT_TRUE(Saved().HasMapScreenBeenVisited(enter.node));
    }
}

TEST_F(MapScreenTest, EveryMapScreenCountsTheVisitGoalOnce)
{
    const std::int32_t before = PlayerData::Data().GetGoalValue(GoalType::Tutorial_Map_Screen_Visited);
    MapScreen& map = OpenMap(MapNodeID::Home);
    // Walking to another place stays on the same map screen and must not count as a further visit.
    Press(Key::RightArrow);
    WaitForIdle(map);
    EXPECT_EQ(PlayerData::Data().GetGoalValue(GoalType::Tutorial_Map_Screen_Visited), before + 1);
    // A map on the second device is a new screen and counts once more.
    OpenMap(MapNodeID::Gym, 1);
    EXPECT_EQ(PlayerData::Data().GetGoalValue(GoalType::Tutorial_Map_Screen_Visited), before + 2);
}

TEST_F(MapScreenTest, AnUnfocusedMapReadsNoButtons)
{
    // Both maps stand at the diner, so only the focus can explain why one walks to index 2 and the
    // other stays at 1.
    MapScreen& other = OpenMap(MapNodeID::Diner, 1);
    MapScreen& focused = OpenMap(MapNodeID::Diner, 0);
    Frame();
    Press(Key::RightArrow);
    WaitForIdle(focused);
    EXPECT_EQ(focused.CurrentNodeIndex(), 2);
    EXPECT_EQ(other.CurrentNodeIndex(), 1);
    EXPECT_EQ(other.CurrentState(), MapScreen::State::Idle);
}

namespace {

class MapGhostTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        // Counts the eggs announced to the HUD and ignores other items, so the tests can tell a
        // single showing from a repeated one.
        Messenger::UI_ShowItemInHUD.Join([this](const ItemReceipt& item) {
            if (item.ItemType() == ItemReceipt::Type::Egg)
                ++eggsShown;
        });
    }

    // Frames with the phone's acceleration jumping to and fro, so that every frame detects a shake.
    void Shake(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // The reading flips between 6 and -6, a jump of 12 from one frame to the next.
            keys->SetAcceleration(i % 2 == 0 ? glm::vec3(6, 0, 0) : glm::vec3(-6, 0, 0));
            Frame();
        }
        // Back to rest, so that the frames after the call count as a pause.
        keys->SetAcceleration(glm::vec3(0));
    }

    static MapScreenGraveyardNode& GraveyardOf(MapScreen& map)
    {
        // Needs a map whose graveyard node is of this type; a null result is not handled.
        return *dynamic_cast<MapScreenGraveyardNode*>(NodeWith(map, MapNodeID::Graveyard));
    }
    static glm::vec3 Local(MapScreenGraveyardNode& node, const char* child) { return node.transform().Find(child)->localPosition(); }

    // Frames in a second of game time.
    static constexpr int SECOND = 30;

    int eggsShown = 0;
};

} // namespace

TEST_F(MapGhostTest, TwentyThreeSecondsOfShakingFreeTheGhostOnce)
{
    MapScreen& map = OpenMap(MapNodeID::Graveyard);
    MapScreenGraveyardNode& graveyard = GraveyardOf(map);
    // Until any shaking is gathered, the ghost is at its hidden place.
    EXPECT_EQ(Local(graveyard, "Ghost"), Local(graveyard, "PositionLockedOut"));
    Frame();
    sounds.clear();
    // Not quite enough; the two seconds further down carry it over the goal.
    Shake(22 * SECOND);
    EXPECT_FALSE(graveyard.IsGhostUnlocked());
    EXPECT_FALSE(Saved().IsEggUnlocked(EggID::Ghost));
    // On the way in: a whole-unit point between the hidden place and the risen one.
    const glm::vec3 out = Local(graveyard, "PositionLockedOut");
    const glm::vec3 in = Local(graveyard, "PositionLockedIn");
    // The share of the goal reached so far, which is also how far the ghost has risen from the
    // hidden place. Its height is rounded to a whole unit, so 7.6 would show as 8.
    const float t = graveyard.GhostShakeSeconds() / MapScreenGraveyardNode::GHOST_SHAKE_SECONDS;
    EXPECT_EQ(Local(graveyard, "Ghost").y, std::nearbyint(out.y + (in.y - out.y) * t));

    Shake(2 * SECOND);
    EXPECT_TRUE(graveyard.IsGhostUnlocked());
    EXPECT_TRUE(Saved().IsEggUnlocked(EggID::Ghost));
    EXPECT_EQ(eggsShown, 1);
    EXPECT_EQ(Count("map_graveyard_ghost_b"), 1);
    // On the map where it is freed the ghost stands at the end of its rise; a map opened later
    // puts it at PositionUnlocked instead.
    EXPECT_EQ(Local(graveyard, "Ghost"), in);
    // Shaking on after the release must bring neither a second egg nor a second sound.
    Shake(2 * SECOND);
    EXPECT_EQ(eggsShown, 1);
    EXPECT_EQ(Count("map_graveyard_ghost_b"), 1);

    // A new map finds the ghost freed.
    MapScreen& again = OpenMap(MapNodeID::Graveyard);
    EXPECT_TRUE(GraveyardOf(again).IsGhostUnlocked());
    EXPECT_EQ(Local(GraveyardOf(again), "Ghost"), Local(GraveyardOf(again), "PositionUnlocked"));
}

TEST_F(MapGhostTest, ShortPausesKeepTheTimeAndLongerOnesDrainIt)
{
    MapScreen& map = OpenMap(MapNodeID::Graveyard);
    MapScreenGraveyardNode& graveyard = GraveyardOf(map);
    Frame();
    Shake(10 * SECOND);
    const float gathered = graveyard.GhostShakeSeconds();
    EXPECT_NEAR(gathered, 10, 0.1f);
    // A pause of under a second loses nothing (the last shake still counts for a fifth of a second).
    Frames(27);
    // Not an equality, because the last shake can still add a little after the shaking stops.
    EXPECT_GE(graveyard.GhostShakeSeconds(), gathered);
    // Completes the ten seconds from before the pause; if the pause had drained time, the total
    // would fall short.
    Shake(13 * SECOND);
    EXPECT_TRUE(graveyard.IsGhostUnlocked()) << graveyard.GhostShakeSeconds();

    MapScreen& second = OpenMap(MapNodeID::Graveyard);
    EXPECT_FLOAT_EQ(GraveyardOf(second).GhostShakeSeconds(), 0) << "the gathered time outlived its map";
}

TEST_F(MapGhostTest, TimeDrainsAtTheRateOfGameTimeDownToNothing)
{
    MapScreen& map = OpenMap(MapNodeID::Graveyard);
    MapScreenGraveyardNode& graveyard = GraveyardOf(map);
    Frame();
    Shake(10 * SECOND);
    const float gathered = graveyard.GhostShakeSeconds();
    Frames(3 * SECOND);
    // 0.2 s more while the last shake counts, then 1 s of grace, then 1.8 s of draining.
    EXPECT_NEAR(graveyard.GhostShakeSeconds(), gathered + 0.2f - 1.8f, 0.1f);
    const glm::vec3 out = Local(graveyard, "PositionLockedOut");
    const glm::vec3 in = Local(graveyard, "PositionLockedIn");
    const float t = graveyard.GhostShakeSeconds() / MapScreenGraveyardNode::GHOST_SHAKE_SECONDS;
    // The ghost sinks by the same rule it rises by, so its height follows the time that is left.
    EXPECT_EQ(Local(graveyard, "Ghost").y, std::nearbyint(out.y + (in.y - out.y) * t));
    // Far longer than the time left needs to drain, which shows that it stops at zero and does not
    // go below.
    Frames(20 * SECOND);
    EXPECT_FLOAT_EQ(graveyard.GhostShakeSeconds(), 0);
    EXPECT_EQ(Local(graveyard, "Ghost"), out);
}

TEST_F(MapGhostTest, OnlyTheFocusedDeviceStandingAtTheGraveyardGathersShakes)
{
    struct GatherCase {
        const char* name;
        int device;
        MapNodeID node;
    };
    const GatherCase cases[] = {
        { "an unfocused device at the graveyard", 1, MapNodeID::Graveyard },
        { "the focused device elsewhere on the map", 0, MapNodeID::Arcade },
    };
    for (const GatherCase& gather : cases) {
        SCOPED_TRACE(gather.name);
        MapScreen& map = OpenMap(gather.node, gather.device);
        Frame();
        // Longer than the goal, so the ghost would be freed if either case gathered time.
        Shake(24 * SECOND);
        // The node exists on every authored map, so it can be asked even while the map stands at
        // the arcade.
        EXPECT_FLOAT_EQ(GraveyardOf(map).GhostShakeSeconds(), 0);
        EXPECT_FALSE(GraveyardOf(map).IsGhostUnlocked());
        EXPECT_FALSE(Saved().IsEggUnlocked(EggID::Ghost));
        EXPECT_EQ(eggsShown, 0);
    }
}

TEST_F(MapGhostTest, AGhostEggAlreadyOwnedIsNeitherGatheredForNorShownAgain)
{
    // Owned before the map opened: the ghost floats at its freed place and shaking does nothing.
    PlayerData::Data().ProcessItemReceipt(ItemReceipt::Egg(EggID::Ghost));
    MapScreen& map = OpenMap(MapNodeID::Graveyard);
    MapScreenGraveyardNode& graveyard = GraveyardOf(map);
    EXPECT_TRUE(graveyard.IsGhostUnlocked());
    EXPECT_EQ(Local(graveyard, "Ghost"), Local(graveyard, "PositionUnlocked"));
    Shake(24 * SECOND);
    EXPECT_FLOAT_EQ(graveyard.GhostShakeSeconds(), 0);
    // The grant above goes straight to the player's data and is not announced to the HUD, so the
    // count stays at zero throughout.
    EXPECT_EQ(eggsShown, 0);
}

TEST_F(MapGhostTest, AnEggGrantedElsewhereWhileShakingIsNotShownASecondTime)
{
    MapScreen& map = OpenMap(MapNodeID::Graveyard);
    MapScreenGraveyardNode& graveyard = GraveyardOf(map);
    Frame();
    Shake(10 * SECOND);
    PlayerData::Data().ProcessItemReceipt(ItemReceipt::Egg(EggID::Ghost));
    // Taken after the grant, so only what the shaking itself shows is compared.
    const int receiptsBefore = eggsShown;
    // Ten and fourteen seconds together pass the goal, so the node does reach the point of freeing
    // the ghost while the egg is already owned.
    Shake(14 * SECOND);
    EXPECT_TRUE(graveyard.IsGhostUnlocked());
    EXPECT_EQ(eggsShown, receiptsBefore) << "the HUD showed the ghost egg a second time";
}
